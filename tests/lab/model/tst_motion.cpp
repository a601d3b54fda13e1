// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The motion at a marker without a window: the frame, curvature and
// osculating circle against closed forms and against the curve's points,
// the velocity and tangential acceleration against differences along u,
// and the u at which every parameterization reaches one point.
#include "tests/geometry/labcurvereference.h"

#include "labmodel/labscene.h"
#include "tests/lab/model/everyparameterization.h"
#include "labmodel/scenegeometry.h"

#include <QTest>

#include <cmath>

Q_DECLARE_METATYPE(SceneState)

namespace {

constexpr double pi = 3.14159265358979323846;

double distance(const Vec3d &a, const Vec3d &b) { return (a - b).norm(); }

// Every kind of curve in a shape that bends, for the checks that hold on
// any curve.
void addBendingCurves() {
  QTest::addColumn<SceneState>("scene");
  QTest::newRow("loop") << sceneOf(CurveKind::Loop);
  QTest::newRow("helix") << sceneOf(CurveKind::Helix);
  QTest::newRow("bezier") << sceneOf(CurveKind::Bezier);
  QTest::newRow("spline") << sceneOf(CurveKind::Spline);
}

}  // namespace

class MotionTest : public QObject {
  Q_OBJECT

private Q_SLOTS:
  void lineIsStraight();
  void circleHasItsRadiusAndCentre();
  void loopAlongZIsAHelixOfConstantCurvature();
  void helixCurvatureFollowsItsPoints();
  void bezierEndsMatchTheirClosedForm();
  void osculatingCircleTouchesToSecondOrder_data() { addBendingCurves(); }
  void osculatingCircleTouchesToSecondOrder();
  void velocityAndAccelerationFollowTheMotion_data() { addBendingCurves(); }
  void velocityAndAccelerationFollowTheMotion();
  void everyParameterizationReachesOnePoint_data() { addBendingCurves(); }
  void everyParameterizationReachesOnePoint();
};

void MotionTest::lineIsStraight() {
  const SceneState s = sceneOf(CurveKind::Line);
  const LabCurve curve = curveOf(s);
  const ArcLengthTable table = curve.arcLengthTableFromSpeeds();
  const Vec3d direction = (1.0 / (Vec3d(s.end) - Vec3d(s.start)).norm()) * (Vec3d(s.end) - Vec3d(s.start));
  EasingValues easeIn = s.easingOf(Parameterization::EaseIn);
  easeIn.exponent = 2.5;
  for (double u : {0.0, 0.3, 1.0}) {
    const Motion m = Motion::at(curve, table, Parameterizations::row(Parameterization::EaseIn), easeIn, u);
    QCOMPARE(m.frame.curvature, 0.0);
    QVERIFY(!m.frame.hasNormal);
    QVERIFY(m.frame.hasTangent);
    QVERIFY(distance(m.frame.tangent, direction) < 1e-12);
  }
}

void MotionTest::circleHasItsRadiusAndCentre() {
  // Both points at one place: the loop is two turns of a circle of radius
  // 0.1 in a plane parallel to XY, counter-clockwise seen from +z, starting
  // on the point, so its centre lies 0.1 towards -x.
  const Vec3f place(0.2f, -0.1f, 0.4f);
  const SceneState s = sceneOf(CurveKind::Loop, place, place);
  const LabCurve curve = curveOf(s);
  const Vec3d centre = Vec3d(place) - Vec3d(0.1, 0.0, 0.0);
  for (double t : {0.0, 0.125, 0.3, 0.5}) {
    const FrenetFrame f = FrenetFrame::at(curve.derivativesAt(t), t, 4.0 * pi * 0.1);
    QVERIFY2(std::abs(f.curvature - 10.0) < 1e-9, qPrintable(QString::number(f.curvature, 'g', 17)));
    QVERIFY(f.hasNormal);
    QVERIFY(std::abs(f.radius - 0.1) < 1e-10);
    QVERIFY(distance(f.centre, centre) < 1e-7);
    QVERIFY(distance(f.binormal, Vec3d(0.0, 0.0, 1.0)) < 1e-12);
    const double a = 4.0 * pi * t;
    QVERIFY(distance(f.normal, Vec3d(-std::cos(a), -std::sin(a), 0.0)) < 1e-12);
    QVERIFY(distance(f.tangent, Vec3d(-std::sin(a), std::cos(a), 0.0)) < 1e-12);
  }
}

void MotionTest::loopAlongZIsAHelixOfConstantCurvature() {
  // A line along z under a circle parallel to XY: a circular helix of
  // radius r = 0.1, turning at w = 4 pi, rising at h = 1.2 per unit of t,
  // whose curvature is r w^2 / (r^2 w^2 + h^2) everywhere.
  const SceneState s = sceneOf(CurveKind::Loop, {0.1f, 0.1f, -0.5f}, {0.1f, 0.1f, 0.7f});
  const LabCurve curve = curveOf(s);
  const double r = 0.1, w = 4.0 * pi, h = double(0.7f) - double(-0.5f);
  const double want = r * w * w / (r * r * w * w + h * h);
  for (double t : {0.0, 0.2, 0.5, 0.77, 1.0}) {
    const FrenetFrame f = FrenetFrame::at(curve.derivativesAt(t), t, 1.0);
    QVERIFY2(std::abs(f.curvature - want) < 1e-12 * want, qPrintable(QString::number(t)));
    // The normal points at the helix's axis, level.
    const double a = w * t;
    QVERIFY(distance(f.normal, Vec3d(-std::cos(a), -std::sin(a), 0.0)) < 1e-12);
  }
}

void MotionTest::helixCurvatureFollowsItsPoints() {
  // The curvature of the exact helix, |C' x C''| / |C'|^3 with C' and C''
  // from central differences of its points.
  for (const LabCurveCases::Placement &placement : LabCurveCases::placements()) {
    const LabCurve curve(CurveKind::Helix, placement.start, placement.end);
    const LabCurveReference reference(CurveKind::Helix, placement.start, placement.end);
    for (double t : {0.1, 0.333, 0.5, 0.9}) {
      const double step = 1e-5;
      const Vec3d before = reference.at(t - step), here = reference.at(t), after = reference.at(t + step);
      const Vec3d velocity = (1.0 / (2.0 * step)) * (after - before);
      const Vec3d acceleration = (1.0 / (step * step)) * (after - 2.0 * here + before);
      const double want = cross(velocity, acceleration).norm() / std::pow(velocity.norm(), 3);
      const FrenetFrame f = FrenetFrame::at(curve.derivativesAt(t), t, 1.0);
      QVERIFY2(std::abs(f.curvature - want) < 1e-4 * want,
               qPrintable(QStringLiteral("%1 at t = %2: %3, not %4")
                              .arg(placement.name).arg(t).arg(f.curvature).arg(want)));
    }
  }
}

void MotionTest::bezierEndsMatchTheirClosedForm() {
  // At its ends a cubic Bézier's curvature is 2/3 |(P1 - P0) x (P2 - P1)|
  // / |P1 - P0|^3, and the same with the points taken from the end.
  const SceneState s = sceneOf(CurveKind::Bezier);
  const Vec3d p0(s.start), p1(s.shape.handles[0]), p2(s.shape.handles[1]), p3(s.end);
  const LabCurve curve = curveOf(s);
  const double atStart = 2.0 / 3.0 * cross(p1 - p0, p2 - p1).norm() / std::pow((p1 - p0).norm(), 3);
  const double atEnd = 2.0 / 3.0 * cross(p3 - p2, p2 - p1).norm() / std::pow((p3 - p2).norm(), 3);
  QVERIFY(atStart > 0.0 && atEnd > 0.0);
  const FrenetFrame start = FrenetFrame::at(curve.derivativesAt(0.0), 0.0, 1.0);
  const FrenetFrame end = FrenetFrame::at(curve.derivativesAt(1.0), 1.0, 1.0);
  QVERIFY(std::abs(start.curvature - atStart) < 1e-12 * atStart);
  QVERIFY(std::abs(end.curvature - atEnd) < 1e-12 * atEnd);
  // The normal at the start lies in the plane of the three first points,
  // on the side of P2.
  QVERIFY(std::abs(dot(start.binormal, p1 - p0)) < 1e-9);
  QVERIFY(dot(start.normal, p2 - p1) > 0.0);
}

void MotionTest::osculatingCircleTouchesToSecondOrder() {
  // Of all circles, the osculating one follows the curve the longest: its
  // distance from the curve's points near t shrinks as the step cubed,
  // and the frame is right-handed and unit.
  QFETCH(SceneState, scene);
  const LabCurve curve = curveOf(scene);
  const double length = curve.arcLengthTableFromSpeeds().length();
  for (double t : {0.15, 0.4, 0.62, 0.85}) {
    const FrenetFrame f = FrenetFrame::at(curve.derivativesAt(t), t, length);
    QVERIFY(f.hasNormal);
    QVERIFY(std::abs(f.normal.norm() - 1.0) < 1e-12);
    QVERIFY(std::abs(dot(f.tangent, f.normal)) < 1e-12);
    QVERIFY(distance(cross(f.tangent, f.normal), f.binormal) < 1e-12);
    QVERIFY(std::abs(distance(curve.derivativesAt(t).point, f.centre) - f.radius) < 1e-12 * (1.0 + f.radius));
    const double speed = curve.derivativesAt(t).velocity.norm();
    // Steps along the curve of a hundredth and a two-hundredth of the radius.
    const auto offCircle = [&](double arc) {
      const double dt = arc / speed;
      const double off = std::abs(distance(curve.derivativesAt(t + dt).point, f.centre) - f.radius);
      const double offBehind = std::abs(distance(curve.derivativesAt(t - dt).point, f.centre) - f.radius);
      return std::max(off, offBehind);
    };
    const double coarse = offCircle(0.01 * f.radius), fine = offCircle(0.005 * f.radius);
    // Halving the step: a third order leaves an eighth, a second a quarter.
    QVERIFY2(fine < coarse / 6.0 || fine < 1e-13,
             qPrintable(QStringLiteral("t = %1: %2 then %3").arg(t).arg(coarse).arg(fine)));
  }
}

void MotionTest::velocityAndAccelerationFollowTheMotion() {
  // The velocity is dC(f(u))/du: the central difference of the marker's
  // points along u; the tangential acceleration is that of the speed.
  QFETCH(SceneState, scene);
  const LabCurve curve = curveOf(scene);
  const ArcLengthTable table = curve.arcLengthTableFromSpeeds();
  for (int k = 0; k < parameterizationCount; ++k) {
    const ParameterizationRow &row = Parameterizations::row(Parameterizations::at(k));
    const EasingValues values = scene.easingOf(Parameterizations::at(k));
    const auto at = [&](double u) { return Motion::at(curve, table, row, values, u); };
    for (double u : {0.2, 0.45, 0.7}) {
      const double h = 1e-6;
      const Motion m = at(u), before = at(u - h), after = at(u + h);
      const Vec3d velocity = (1.0 / (2.0 * h)) * (after.point - before.point);
      const QByteArray where = QByteArray(row.key) + " at u = " + QByteArray::number(u);
      QVERIFY2(distance(m.velocity, velocity) < 1e-5 * (1.0 + velocity.norm()), where);
      QVERIFY2(std::abs(m.speed - m.velocity.norm() / table.length()) < 1e-12 * (1.0 + m.speed), where);
      const double rate = (after.speed - before.speed) / (2.0 * h);
      QVERIFY2(std::abs(m.tangentialAcceleration - rate) < 1e-4 * (1.0 + std::abs(rate)), where);
      // Along the curve, never across it: forward, or back where the
      // easing turns back (a bounce).
      QVERIFY2(std::abs(std::abs(dot((1.0 / m.velocity.norm()) * m.velocity, m.frame.tangent)) - 1.0) < 1e-9,
               where);
    }
  }
}

void MotionTest::everyParameterizationReachesOnePoint() {
  // Where ease-in's marker stands, every other parameterization gets there
  // at a u of its own: the same point, the same frame, another speed.
  QFETCH(SceneState, scene);
  LabScene labScene;
  labScene.setState(scene);
  const SceneGeometry geometry(&labScene);
  for (double u : {0.0, 0.35, 0.8, 1.0}) {
    const Motion chosen = geometry.motionAt(Parameterization::EaseIn, u);
    for (int k = 0; k < parameterizationCount; ++k) {
      const Parameterization p = Parameterizations::at(k);
      const double reaching = geometry.firstUReaching(p, chosen.t);
      const Motion there = geometry.motionAt(p, reaching);
      const QByteArray where = Parameterizations::key(p).toLatin1() + " for u = " + QByteArray::number(u);
      QVERIFY2(distance(there.point, chosen.point) < 1e-9, where);
      QVERIFY2(std::abs(there.frame.curvature - chosen.frame.curvature) < 1e-6 * chosen.frame.curvature, where);
      // The smallest such u: before it the strip has not got there (a
      // thousandth back, where double precision still tells t from 1).
      for (double before = reaching - 1e-3; before > 0.0; before -= 0.01)
        QVERIFY2(geometry.parameterAt(p, before) < chosen.t, where);
    }
  }
  // Ease-in at u = 0.5 is at t = 0.5^2.5; for uniform, u = t.
  const double t = std::pow(0.5, 2.5);
  QVERIFY(std::abs(geometry.firstUReaching(Parameterization::Uniform, t) - t) < 1e-11);
  QVERIFY(std::isnan(geometry.firstUReaching(Parameterization::Uniform, 1.5)));
}

QTEST_APPLESS_MAIN(MotionTest)
#include "tst_motion.moc"
