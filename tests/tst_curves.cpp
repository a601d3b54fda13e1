// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The three curve families, against values worked out independently.
#include "tests/shownwindow.h"
#include "tests/vecchecks.h"

#include "points/selectablething.h"

#include <QTest>

#include <algorithm>
#include <cmath>

namespace {

using VecChecks::near;
using VecChecks::text;

constexpr double pi = 3.14159265358979323846;

QByteArray describe(const qglviewer::Vec &actual, const qglviewer::Vec &expected) {
  return "got " + text(actual) + ", expected " + text(expected);
}

#define COMPARE_NEAR(actual, expected, tolerance)                                      \
  do {                                                                                 \
    const qglviewer::Vec a_ = (actual), e_ = (expected);                               \
    QVERIFY2(near(a_, e_, tolerance), describe(a_, e_).constData());                   \
  } while (false)

// Exact mathematics in double: the line from p1 to p0, the loop around it,
// and the helix around the loop from the loop's analytic Frenet frame.
struct Reference {
  qglviewer::Vec p0, p1;

  qglviewer::Vec line(double t) const { return (1 - t) * p1 + t * p0; }
  qglviewer::Vec loop(double t) const {
    const double a = 4 * pi * t;
    return line(t) + qglviewer::Vec(0.1 * (std::cos(a) - 1), 0.1 * std::sin(a), 0);
  }
  qglviewer::Vec helix(double t) const {
    const double a = 4 * pi * t, w = 4 * pi;
    const qglviewer::Vec velocity = (p0 - p1) + qglviewer::Vec(-0.1 * w * std::sin(a), 0.1 * w * std::cos(a), 0);
    const qglviewer::Vec acceleration(-0.1 * w * w * std::cos(a), -0.1 * w * w * std::sin(a), 0);
    qglviewer::Vec n = acceleration, b = cross(velocity, acceleration);
    n.normalize();
    b.normalize();
    const double angle = 100 * pi * t;
    return loop(t) + 0.05 * std::cos(angle) * n + 0.05 * std::sin(angle) * b +
           qglviewer::Vec(0.05, 0, 0);
  }
};

// The helix's normal comes from a second difference of size 1.6e-5 taken
// between single-precision points: its direction carries a relative error
// of a few float epsilons of the coordinates over 1.6e-5, times the radius.
double helixTolerance(const qglviewer::Vec &p0, const qglviewer::Vec &p1) {
  return 3e-4 + 2e-3 * std::max(p0.norm(), p1.norm());
}

}  // namespace

Q_DECLARE_METATYPE(qglviewer::Vec)

class CurvesTest : public QObject {
  Q_OBJECT

private Q_SLOTS:
  void initTestCase();
  void cleanupTestCase();
  void init();
  void startPositionValues();
  void helixStartsOnControlPointOne();
  void curvesFollowMovedPoints_data();
  void curvesFollowMovedPoints();
  void helixWindsAroundTheLoop();
  void coincidentControlPoints();
  void parametersOutsideTheUnitRangeExtrapolate();
  void evaluatorsChangeNothing();

private:
  void place(const qglviewer::Vec &p0, const qglviewer::Vec &p1);
  ShownWindow *shown = nullptr;
  JViewer *viewer = nullptr;
};

void CurvesTest::initTestCase() {
  shown = new ShownWindow();
  viewer = shown->viewer;
  viewer->S_SetAlpha(0);
  viewer->S_ToggleCurve1(true);  // repaints evaluate the line only
}

void CurvesTest::cleanupTestCase() { delete shown; }

void CurvesTest::init() { place(qglviewer::Vec(0, 0, 0), qglviewer::Vec(0, 0.6, 0)); }

void CurvesTest::place(const qglviewer::Vec &p0, const qglviewer::Vec &p1) {
  viewer->things[0]->frame.setPosition(p0);
  viewer->things[1]->frame.setPosition(p1);
}

void CurvesTest::startPositionValues() {
  const double f = 1e-6;  // single-precision rounding
  COMPARE_NEAR(viewer->lineAt(0), qglviewer::Vec(0, 0.6, 0), f);
  COMPARE_NEAR(viewer->lineAt(0.5), qglviewer::Vec(0, 0.3, 0), f);
  COMPARE_NEAR(viewer->lineAt(1), qglviewer::Vec(0, 0, 0), f);
  COMPARE_NEAR(viewer->loopAt(0), qglviewer::Vec(0, 0.6, 0), f);
  COMPARE_NEAR(viewer->loopAt(0.125), qglviewer::Vec(-0.1, 0.625, 0), f);
  COMPARE_NEAR(viewer->loopAt(0.25), qglviewer::Vec(-0.2, 0.45, 0), f);
  COMPARE_NEAR(viewer->loopAt(0.5), qglviewer::Vec(0, 0.3, 0), f);
  COMPARE_NEAR(viewer->loopAt(1), qglviewer::Vec(0, 0, 0), f);
  // The line's single-precision factor: 1 - 0.1f formed in double, then
  // rounded once; the loop's sums rounded once into the component.
  QCOMPARE(viewer->lineAt(0.1f).y, double(float(1.0 - double(0.1f)) * 0.6f));
  const double a = 12.56637061436 * double(0.3f);
  const float lx = viewer->lineAt(0.3f).x, ly = viewer->lineAt(0.3f).y;
  QCOMPARE(viewer->loopAt(0.3f).x, double(float(lx + 0.1 * std::cos(a) - double(0.1f))));
  QCOMPARE(viewer->loopAt(0.3f).y, double(float(ly + 0.1 * std::sin(a))));
  // At t = 0 the loop's x is the line's less a rounding residue only.
  QVERIFY(std::abs(viewer->loopAt(0).x) < 2e-9);
}

void CurvesTest::helixStartsOnControlPointOne() {
  COMPARE_NEAR(viewer->helixAt(0), qglviewer::Vec(0, 0.6, 0), 1e-6);
  // b = 12.5 pi: a quarter turn, 0.05 along the binormal +z; the start
  // offset carries the rounding of the normal at t = 0.
  const double tolerance = helixTolerance(qglviewer::Vec(0, 0, 0), qglviewer::Vec(0, 0.6, 0));
  COMPARE_NEAR(viewer->helixAt(0.125), qglviewer::Vec(-0.05, 0.625, 0.05), tolerance);
  QCOMPARE(viewer->helixAt(0.125).z, double(0.05f));
  COMPARE_NEAR(viewer->helixAt(1), qglviewer::Vec(0, 0, 0), 1e-3);
}

void CurvesTest::curvesFollowMovedPoints_data() {
  QTest::addColumn<qglviewer::Vec>("p0");
  QTest::addColumn<qglviewer::Vec>("p1");
  QTest::newRow("start") << qglviewer::Vec(0, 0, 0) << qglviewer::Vec(0, 0.6, 0);
  QTest::newRow("along x") << qglviewer::Vec(0.8, 0, 0) << qglviewer::Vec(-0.4, 0, 0);
  QTest::newRow("slanted in z") << qglviewer::Vec(1, 2, 3) << qglviewer::Vec(-1, 0.5, 2);
  QTest::newRow("short") << qglviewer::Vec(0.01, 0.02, -0.3) << qglviewer::Vec(0, 0, -0.3);
}

void CurvesTest::curvesFollowMovedPoints() {
  QFETCH(qglviewer::Vec, p0);
  QFETCH(qglviewer::Vec, p1);
  place(p0, p1);
  const Reference exact{p0, p1};
  const double scale = 1e-6 * (1 + p0.norm() + p1.norm());
  for (int i = 0; i <= 40; ++i) {
    const float t = static_cast<float>(i) / 40.0f;
    COMPARE_NEAR(viewer->lineAt(t), exact.line(t), scale);
    COMPARE_NEAR(viewer->loopAt(t), exact.loop(t), scale);
    // Finite differences of step 0.001 against the analytic frame.
    COMPARE_NEAR(viewer->helixAt(t), exact.helix(t), helixTolerance(p0, p1));
  }
  // The start offset was fixed by the first evaluation, at other points.
  COMPARE_NEAR(viewer->helixAt(0), p1, helixTolerance(p0, p1));
  COMPARE_NEAR(viewer->helixAt(1), p0, 1e-3 + helixTolerance(p0, p1));
  COMPARE_NEAR(viewer->loopAt(0.25), exact.line(0.25) - qglviewer::Vec(0.2, 0, 0), scale);
  COMPARE_NEAR(viewer->loopAt(0.75), exact.line(0.75) - qglviewer::Vec(0.2, 0, 0), scale);
}

void CurvesTest::helixWindsAroundTheLoop() {
  const qglviewer::Vec p0(0.3, -0.2, 0.5), p1(-0.2, 0.4, 0.1);
  place(p0, p1);
  const double tolerance = helixTolerance(p0, p1);
  // Shifted back by the offset (-0.05, 0, 0), every helix point is 0.05
  // from the loop point of the same t.
  for (int i = 0; i < 200; ++i) {
    const float t = 0.0005f + static_cast<float>(i) / 200.0f;
    const qglviewer::Vec around = viewer->helixAt(t) - qglviewer::Vec(0.05, 0, 0) - viewer->loopAt(t);
    QVERIFY(std::abs(around.norm() - 0.05) < tolerance);
  }
}

void CurvesTest::coincidentControlPoints() {
  const qglviewer::Vec p(0.2, -0.1, 0.4);
  place(p, p);
  for (int i = 0; i <= 16; ++i) {
    const float t = static_cast<float>(i) / 16.0f;
    COMPARE_NEAR(viewer->lineAt(t), p, 1e-6);
    const qglviewer::Vec fromCentre = viewer->loopAt(t) - (p - qglviewer::Vec(0.1, 0, 0));
    QVERIFY(std::abs(fromCentre.norm() - 0.1) < 1e-6);
    QCOMPARE(viewer->loopAt(t).z, viewer->lineAt(t).z);
    const qglviewer::Vec h = viewer->helixAt(t);
    QVERIFY(std::isfinite(h.x) && std::isfinite(h.y) && std::isfinite(h.z));
  }
  // Two turns: the loop passes the same places at t and t + 0.5.
  COMPARE_NEAR(viewer->loopAt(0.1f), viewer->loopAt(0.6f), 1e-6);
}

void CurvesTest::parametersOutsideTheUnitRangeExtrapolate() {
  COMPARE_NEAR(viewer->lineAt(2), qglviewer::Vec(0, -0.6, 0), 1e-6);
  COMPARE_NEAR(viewer->lineAt(-1), qglviewer::Vec(0, 1.2, 0), 1e-6);
  // The circle keeps turning: its part repeats every half unit of t.
  const qglviewer::Vec circleLate = viewer->loopAt(1.125f) - viewer->lineAt(1.125f);
  const qglviewer::Vec circleEarly = viewer->loopAt(0.125f) - viewer->lineAt(0.125f);
  COMPARE_NEAR(circleLate, circleEarly, 1e-5);
  const Reference exact{qglviewer::Vec(0, 0, 0), qglviewer::Vec(0, 0.6, 0)};
  const double tolerance = helixTolerance(exact.p0, exact.p1);
  COMPARE_NEAR(viewer->helixAt(-0.3f), exact.helix(double(-0.3f)), tolerance);
  COMPARE_NEAR(viewer->helixAt(1.7f), exact.helix(double(1.7f)), tolerance);
}

void CurvesTest::evaluatorsChangeNothing() {
  place(qglviewer::Vec(0.1, 0.2, 0.3), qglviewer::Vec(-0.3, 0.2, 0.1));
  viewer->helixAt(0.4f);
  viewer->loopAt(0.4f);
  viewer->lineAt(0.4f);
  QCOMPARE(viewer->things[0]->position(), qglviewer::Vec(0.1, 0.2, 0.3));
  QCOMPARE(viewer->things[1]->position(), qglviewer::Vec(-0.3, 0.2, 0.1));
  QCOMPARE(viewer->curve, 1);
  QCOMPARE(viewer->alpha, 0.0f);
}

QTEST_MAIN(CurvesTest)
#include "tst_curves.moc"
