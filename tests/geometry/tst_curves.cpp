// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The three curve families as pure functions of the control points, against
// values worked out independently in double precision. No window.
#include "curves/curvegeometry.h"
#include "curves/helixrun.h"
#include "curves/parameterwalk.h"
#include "curves/vec3d.h"
#include "tests/geometry/labcurvereference.h"

#include <QByteArray>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

QByteArray text(const Vec3d &v) {
  return "(" + QByteArray::number(v.x, 'g', 9) + ", " + QByteArray::number(v.y, 'g', 9) + ", " +
         QByteArray::number(v.z, 'g', 9) + ")";
}

#define COMPARE_NEAR(actual, expected, tolerance)                                      \
  do {                                                                                 \
    const Vec3d a_(actual), e_(expected);                                              \
    QVERIFY2((a_ - e_).norm() <= (tolerance),                                          \
             ("got " + text(a_) + ", expected " + text(e_)).constData());              \
  } while (false)

// Exact mathematics in double: the classic curves run from p1 to p0, as
// the Lab's do from their start to their end; the classic helix's start
// offset (0.05, 0, 0) is the one that puts the Lab's helix on its start
// point, since the loop's normal there is -x whatever the points.
struct Reference {
  Vec3d p0, p1;

  Vec3d line(double t) const { return LabCurveReference(CurveKind::Line, p1, p0).at(t); }
  Vec3d loop(double t) const { return LabCurveReference(CurveKind::Loop, p1, p0).at(t); }
  Vec3d helix(double t) const { return LabCurveReference(CurveKind::Helix, p1, p0).at(t); }
};

const Vec3d startP0(0, 0, 0), startP1(0, 0.6, 0);

// The curves of two control points. The helix is shifted by the offset that
// a first Helix evaluation at the start positions gives, and keeps it
// whatever the points, as the program's one offset does.
struct Curves {
  Vec3f p0, p1;

  Curves(const Vec3d &q0, const Vec3d &q1) : p0(q0.rounded()), p1(q1.rounded()) {}

  static const Vec3f &startOffset() {
    static const Vec3f offset = CurveGeometry::helixStartOffset(startP0.rounded(), startP1.rounded());
    return offset;
  }
  Vec3f line(float t) const { return CurveGeometry::lineAt(p0, p1, t); }
  Vec3f loop(float t) const { return CurveGeometry::loopAt(p0, p1, t); }
  Vec3f helix(float t) const { return CurveGeometry::helixAt(p0, p1, t, startOffset()); }
};

// The helix's normal comes from a second difference of size 1.6e-5 taken
// between single-precision points: its direction carries a relative error
// of a few float epsilons of the coordinates over 1.6e-5, times the radius.
double helixTolerance(const Vec3d &p0, const Vec3d &p1) {
  return 3e-4 + 2e-3 * std::max(p0.norm(), p1.norm());
}

}  // namespace

Q_DECLARE_METATYPE(Vec3d)

class CurvesTest : public QObject {
  Q_OBJECT

private Q_SLOTS:
  void startPositionValues();
  void helixStartsOnControlPointOne();
  void curvesFollowMovedPoints_data();
  void curvesFollowMovedPoints();
  void helixWindsAroundTheLoop();
  void coincidentControlPoints();
  void parametersOutsideTheUnitRangeExtrapolate();
  void helixRunGivesHelixAtsBits_data();
  void helixRunGivesHelixAtsBits();
};

void CurvesTest::startPositionValues() {
  const Curves c(startP0, startP1);
  const double f = 1e-6;  // single-precision rounding
  COMPARE_NEAR(c.line(0), Vec3d(0, 0.6, 0), f);
  COMPARE_NEAR(c.line(0.5), Vec3d(0, 0.3, 0), f);
  COMPARE_NEAR(c.line(1), Vec3d(0, 0, 0), f);
  COMPARE_NEAR(c.loop(0), Vec3d(0, 0.6, 0), f);
  COMPARE_NEAR(c.loop(0.125), Vec3d(-0.1, 0.625, 0), f);
  COMPARE_NEAR(c.loop(0.25), Vec3d(-0.2, 0.45, 0), f);
  COMPARE_NEAR(c.loop(0.5), Vec3d(0, 0.3, 0), f);
  COMPARE_NEAR(c.loop(1), Vec3d(0, 0, 0), f);
  // The line's single-precision factor: 1 - 0.1f formed in double, then
  // rounded once; the loop's sums rounded once into the component.
  QCOMPARE(double(c.line(0.1f).y), double(float(1.0 - double(0.1f)) * 0.6f));
  const double a = 12.56637061436 * double(0.3f);
  const float lx = c.line(0.3f).x, ly = c.line(0.3f).y;
  QCOMPARE(double(c.loop(0.3f).x), double(float(lx + 0.1 * std::cos(a) - double(0.1f))));
  QCOMPARE(double(c.loop(0.3f).y), double(float(ly + 0.1 * std::sin(a))));
  // At t = 0 the loop's x is the line's less a rounding residue only.
  QVERIFY(std::abs(c.loop(0).x) < 2e-9);
}

void CurvesTest::helixStartsOnControlPointOne() {
  const Curves c(startP0, startP1);
  COMPARE_NEAR(c.helix(0), Vec3d(0, 0.6, 0), 1e-6);
  // b = 12.5 pi: a quarter turn, 0.05 along the binormal +z; the start
  // offset carries the rounding of the normal at t = 0.
  const double tolerance = helixTolerance(startP0, startP1);
  COMPARE_NEAR(c.helix(0.125), Vec3d(-0.05, 0.625, 0.05), tolerance);
  QCOMPARE(double(c.helix(0.125).z), double(0.05f));
  COMPARE_NEAR(c.helix(1), Vec3d(0, 0, 0), 1e-3);
}

void CurvesTest::curvesFollowMovedPoints_data() {
  QTest::addColumn<Vec3d>("p0");
  QTest::addColumn<Vec3d>("p1");
  QTest::newRow("start") << startP0 << startP1;
  QTest::newRow("along x") << Vec3d(0.8, 0, 0) << Vec3d(-0.4, 0, 0);
  QTest::newRow("slanted in z") << Vec3d(1, 2, 3) << Vec3d(-1, 0.5, 2);
  QTest::newRow("short") << Vec3d(0.01, 0.02, -0.3) << Vec3d(0, 0, -0.3);
}

void CurvesTest::curvesFollowMovedPoints() {
  QFETCH(Vec3d, p0);
  QFETCH(Vec3d, p1);
  const Curves c(p0, p1);
  const Reference exact{p0, p1};
  const double scale = 1e-6 * (1 + p0.norm() + p1.norm());
  for (int i = 0; i <= 40; ++i) {
    const float t = static_cast<float>(i) / 40.0f;
    COMPARE_NEAR(c.line(t), exact.line(t), scale);
    COMPARE_NEAR(c.loop(t), exact.loop(t), scale);
    // Finite differences of step 0.001 against the analytic frame.
    COMPARE_NEAR(c.helix(t), exact.helix(t), helixTolerance(p0, p1));
  }
  // The start offset was fixed at other points.
  COMPARE_NEAR(c.helix(0), p1, helixTolerance(p0, p1));
  COMPARE_NEAR(c.helix(1), p0, 1e-3 + helixTolerance(p0, p1));
  COMPARE_NEAR(c.loop(0.25), exact.line(0.25) - Vec3d(0.2, 0, 0), scale);
  COMPARE_NEAR(c.loop(0.75), exact.line(0.75) - Vec3d(0.2, 0, 0), scale);
  // Taken at these points, the offset is the same (-0.05, 0, 0) up to the
  // normal's rounding, and the helix then starts on p1 up to one rounding.
  const Vec3f ownOffset = CurveGeometry::helixStartOffset(c.p0, c.p1);
  COMPARE_NEAR(ownOffset, Vec3d(-0.05, 0, 0), helixTolerance(p0, p1));
  COMPARE_NEAR(CurveGeometry::helixAt(c.p0, c.p1, 0, ownOffset), Vec3d(c.p1), scale);
}

void CurvesTest::helixWindsAroundTheLoop() {
  const Vec3d p0(0.3, -0.2, 0.5), p1(-0.2, 0.4, 0.1);
  const Curves c(p0, p1);
  const double tolerance = helixTolerance(p0, p1);
  // Shifted back by the offset (-0.05, 0, 0), every helix point is 0.05
  // from the loop point of the same t.
  for (int i = 0; i < 200; ++i) {
    const float t = 0.0005f + static_cast<float>(i) / 200.0f;
    const Vec3d around = Vec3d(c.helix(t)) - Vec3d(0.05, 0, 0) - Vec3d(c.loop(t));
    QVERIFY(std::abs(around.norm() - 0.05) < tolerance);
  }
}

void CurvesTest::coincidentControlPoints() {
  const Vec3d p(0.2, -0.1, 0.4);
  const Curves c(p, p);
  for (int i = 0; i <= 16; ++i) {
    const float t = static_cast<float>(i) / 16.0f;
    COMPARE_NEAR(c.line(t), p, 1e-6);
    const Vec3d fromCentre = Vec3d(c.loop(t)) - (p - Vec3d(0.1, 0, 0));
    QVERIFY(std::abs(fromCentre.norm() - 0.1) < 1e-6);
    QCOMPARE(c.loop(t).z, c.line(t).z);
    const Vec3f h = c.helix(t);
    QVERIFY(std::isfinite(h.x) && std::isfinite(h.y) && std::isfinite(h.z));
  }
  // Two turns: the loop passes the same places at t and t + 0.5.
  COMPARE_NEAR(c.loop(0.1f), Vec3d(c.loop(0.6f)), 1e-6);
}

void CurvesTest::parametersOutsideTheUnitRangeExtrapolate() {
  const Curves c(startP0, startP1);
  COMPARE_NEAR(c.line(2), Vec3d(0, -0.6, 0), 1e-6);
  COMPARE_NEAR(c.line(-1), Vec3d(0, 1.2, 0), 1e-6);
  // The circle keeps turning: its part repeats every half unit of t.
  const Vec3d circleLate = Vec3d(c.loop(1.125f)) - Vec3d(c.line(1.125f));
  const Vec3d circleEarly = Vec3d(c.loop(0.125f)) - Vec3d(c.line(0.125f));
  COMPARE_NEAR(circleLate, circleEarly, 1e-5);
  const Reference exact{startP0, startP1};
  const double tolerance = helixTolerance(exact.p0, exact.p1);
  COMPARE_NEAR(c.helix(-0.3f), exact.helix(double(-0.3f)), tolerance);
  COMPARE_NEAR(c.helix(1.7f), exact.helix(double(1.7f)), tolerance);
}

// The runs a frame draws: the walk itself, the walk through u^2 and u^0.7,
// and parameters that go back, repeat, change sign at zero or leave [0, 1].
void CurvesTest::helixRunGivesHelixAtsBits_data() {
  QTest::addColumn<Vec3d>("p0");
  QTest::addColumn<Vec3d>("p1");
  QTest::newRow("start") << startP0 << startP1;
  QTest::newRow("moved") << Vec3d(0.37, -0.21, 0.45) << Vec3d(-0.6, 0.8, -0.15);
  QTest::newRow("coincident") << Vec3d(0.2, -0.1, 0.4) << Vec3d(0.2, -0.1, 0.4);
}

void CurvesTest::helixRunGivesHelixAtsBits() {
  QFETCH(Vec3d, p0);
  QFETCH(Vec3d, p1);
  const Vec3f a = p0.rounded(), b = p1.rounded();
  const Vec3f offset = CurveGeometry::helixStartOffset(a, b);
  std::vector<float> run;
  for (const float u : ParameterWalk(0.0f, 1.0))
    run.push_back(u);
  for (const float u : ParameterWalk(0.0f, 1.0))
    run.push_back(static_cast<float>(std::pow(double(u), 2.0)));
  for (const float u : ParameterWalk(0.0f, 1.0))
    run.push_back(static_cast<float>(std::pow(double(u), 0.7)));
  for (const float t : {0.5f, 0.499f, 0.5f, 0.5f, 0.001f, -0.0f, 0.0f, -0.001f, 0.0f,
                        1.001f, 1.0f, 0.999f, -0.3f, 1.7f})
    run.push_back(t);
  HelixRun helix(a, b, offset);
  for (const float t : run) {
    const Vec3f expected = CurveGeometry::helixAt(a, b, t, offset);
    const Vec3f got = helix(t);
    QVERIFY2(std::memcmp(&got, &expected, sizeof got) == 0,
             ("t = " + QByteArray::number(double(t), 'g', 9) + ": got " + text(Vec3d(got)) +
              ", helixAt gives " + text(Vec3d(expected))).constData());
  }
}

QTEST_APPLESS_MAIN(CurvesTest)
#include "tst_curves.moc"
