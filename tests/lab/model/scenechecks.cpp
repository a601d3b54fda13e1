// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tests/lab/model/scenechecks.h"

#include <QTest>

#include <cmath>
#include <cstring>
#include <vector>

namespace SceneChecks {

namespace {

// Comparing bits is stricter than == on floats: 0.0f (0x00000000) and -0.0f (0x80000000) differ,
// while a NaN equals one with the same bits. Copying with memcpy avoids the undefined behavior of
// a pointer cast.
quint32 bitsOf(float value) {
  quint32 bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

// Flattens the view in a fixed order: position, pivot point, scene center, orientation, then the
// four single numbers. The index in compareNear()'s failure message counts along this list, so a
// change of order changes its meaning.
std::vector<double> valuesOf(const CameraView &view) {
  std::vector<double> values;
  for (const auto *part : {&view.position, &view.pivotPoint, &view.sceneCenter})
    values.insert(values.end(), part->begin(), part->end());
  values.insert(values.end(), view.orientation.begin(), view.orientation.end());
  values.insert(values.end(), {view.sceneRadius, view.fieldOfView, view.zNearCoefficient,
                               view.zClippingCoefficient});
  return values;
}

// C0 and C1 controls, DEL, the line and paragraph separators, and the
// bidirectional embeddings, overrides and isolates.
bool isUnprintable(char16_t c) {
  // Tab and line feed (0x09, 0x0a) are below 0x20 and so count as unprintable too, which holds a
  // message to one line. The neighbors 0x7e and 0xa0 pass.
  return c < 0x20 || (c >= 0x7f && c <= 0x9f) || c == 0x2028 || c == 0x2029 || (c >= 0x202a && c <= 0x202e) ||
         (c >= 0x2066 && c <= 0x2069);
}

}  // namespace

// Stops at the first bad UTF-16 unit: a line feed at index 3 is reported as "U+000a at 3 of the
// message".
void checkPrintable(const QString &message) {
  // Where, not the message itself: printed, it would do what it is checked for.
  for (int k = 0; k < message.size(); ++k)
    QVERIFY2(!isUnprintable(message[k].unicode()),
             qPrintable(QStringLiteral("U+%1 at %2 of the message")
                            .arg(message[k].unicode(), 4, 16, QLatin1Char('0'))
                            .arg(k)));
}

// The tolerance is absolute and applies to each number by itself, whatever its size. A NaN on
// either side fails, since its comparison is false.
void compareNear(const CameraView &got, const CameraView &want, double tolerance) {
  const std::vector<double> g = valuesOf(got), w = valuesOf(want);
  for (std::size_t k = 0; k < g.size(); ++k)
    QVERIFY2(std::abs(g[k] - w[k]) <= tolerance,
             qPrintable(QStringLiteral("camera value %1: %2, expected %3")
                            .arg(k)
                            .arg(g[k], 0, 'g', 17)
                            .arg(w[k], 0, 'g', 17)));
}

// The coordinates of the curve's points: its ends, then what shapes it
// (a file keeps only the shape of its own kind of curve).
std::vector<float> coordinatesOf(const SceneState &s) {
  // A curve that is neither Bezier nor Spline yields just its two ends, six numbers.
  std::vector<Vec3f> points{s.start, s.end};
  if (s.curve == CurveKind::Bezier)
    points.insert(points.end(), s.shape.handles.begin(), s.shape.handles.end());
  if (s.curve == CurveKind::Spline)
    points.insert(points.end(), s.shape.through.begin(), s.shape.through.end());
  std::vector<float> coordinates;
  for (const Vec3f &p : points)
    coordinates.insert(coordinates.end(), {p.x, p.y, p.z});
  return coordinates;
}

void compare(const SceneFileContents &got, const SceneFileContents &want) {
  const SceneState &g = got.state, &w = want.state;
  // Checked before the points because coordinatesOf() chooses what to list by the kind of curve.
  QCOMPARE(g.curve, w.curve);
  const std::vector<float> gotPoints = coordinatesOf(g), wantPoints = coordinatesOf(w);
  // The loop below indexes both lists by the size of the first, so a difference in length must end
  // the check here; QCOMPARE returns from the function when it fails.
  QCOMPARE(gotPoints.size(), wantPoints.size());
  for (std::size_t k = 0; k < gotPoints.size(); ++k)
    QVERIFY2(bitsOf(gotPoints[k]) == bitsOf(wantPoints[k]),
             qPrintable(QStringLiteral("coordinate %1: %2 read back as %3")
                            .arg(k)
                            .arg(double(wantPoints[k]), 0, 'g', 9)
                            .arg(double(gotPoints[k]), 0, 'g', 9)));
  QCOMPARE(g.enabled, w.enabled);
  // Only the ease-in and ease-out exponents are compared; a difference in another entry goes
  // unnoticed.
  QCOMPARE(g.exponents[int(Parameterization::EaseIn)], w.exponents[int(Parameterization::EaseIn)]);
  QCOMPARE(g.exponents[int(Parameterization::EaseOut)], w.exponents[int(Parameterization::EaseOut)]);
  QCOMPARE(g.u, w.u);
  QCOMPARE(g.sampleCount, w.sampleCount);
  QCOMPARE(g.passSeconds, w.passSeconds);
  QCOMPARE(g.playbackMode, w.playbackMode);
  // Once this passes, a wanted camera means that there is also one to dereference below. That
  // comparison uses == with no tolerance, unlike compareNear().
  QCOMPARE(got.camera.has_value(), want.camera.has_value());
  if (want.camera)
    QVERIFY(*got.camera == *want.camera);
}

}  // namespace SceneChecks
