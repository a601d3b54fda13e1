// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The Lab's geometry without a window: the formula parameterizations, the
// Lab's curves against exact mathematics, the constant-speed table and
// its inverse, and the strips' layout across the curve.
#include "tests/geometry/labcurvereference.h"

#include "curves/arclengthtable.h"
#include "curves/curvegeometry.h"
#include "curves/easing.h"
#include "curves/labcurve.h"
#include "curves/striplayout.h"

#include <QTest>

#include <cmath>
#include <limits>
#include <vector>

namespace {

constexpr double infinity = std::numeric_limits<double>::infinity();
constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();

enum class Formula { Uniform, EaseIn, EaseOut, EaseInOut };

double valueOf(Formula formula, double u, double exponent) {
  switch (formula) {
  case Formula::Uniform:
    return Easing::uniform(u);
  case Formula::EaseIn:
    return Easing::easeIn(u, exponent);
  case Formula::EaseOut:
    return Easing::easeOut(u, exponent);
  case Formula::EaseInOut:
    break;
  }
  return Easing::easeInOut(u);
}

double slopeOf(Formula formula, double u, double exponent) {
  switch (formula) {
  case Formula::Uniform:
    return Easing::uniformSlope(u);
  case Formula::EaseIn:
    return Easing::easeInSlope(u, exponent);
  case Formula::EaseOut:
    return Easing::easeOutSlope(u, exponent);
  case Formula::EaseInOut:
    break;
  }
  return Easing::easeInOutSlope(u);
}

bool same(double actual, double expected, double tolerance) {
  if (std::isinf(expected))
    return actual == expected;
  return std::abs(actual - expected) <= tolerance;
}

double distance(const Vec3f &a, const Vec3f &b) { return (Vec3d(a) - Vec3d(b)).norm(); }
double distance(const Vec3f &a, const Vec3d &b) { return (Vec3d(a) - b).norm(); }

QByteArray text(const Vec3d &v) {
  return QStringLiteral("(%1, %2, %3)").arg(v.x, 0, 'g', 9).arg(v.y, 0, 'g', 9).arg(v.z, 0, 'g', 9).toLatin1();
}

QByteArray at(double t) { return QByteArray("at t = ") + QByteArray::number(t, 'g', 9); }

ArcLengthTable tableOf(const LabCurve &curve) {
  ArcLengthTable table;
  table.rebuild(curve.sampledEvenly(ArcLengthTable::defaultSamples));
  return table;
}

// The classic window's curve for the Lab's points: the classic families
// run from their second point to their first, and the classic helix is
// moved to start on its point by its own start offset.
Vec3f classicAt(const CurveCase &c, double t) {
  const float tf = static_cast<float>(t);
  if (c.kind == CurveKind::Line)
    return CurveGeometry::lineAt(c.end, c.start, tf);
  if (c.kind == CurveKind::Loop)
    return CurveGeometry::loopAt(c.end, c.start, tf);
  const Vec3f offset = CurveGeometry::helixAroundLoop(c.end, c.start, 0.0f) - c.start;
  return CurveGeometry::helixAroundLoop(c.end, c.start, tf) - offset;
}

// The classic helix's frame comes from differences of single-precision
// points (see tst_curves): its jitter grows with the coordinates.
double classicTolerance(const CurveCase &c) {
  if (c.kind != CurveKind::Helix)
    return c.roundingTolerance();
  return 3e-4 + 2e-3 * c.scale();
}

}  // namespace

Q_DECLARE_METATYPE(Formula)
Q_DECLARE_METATYPE(std::vector<Vec3d>)

class TestLabGeometry : public QObject {
  Q_OBJECT

private Q_SLOTS:
  void formulasAtEndsAndInside_data();
  void formulasAtEndsAndInside();
  void formulasRiseAndTheirSlopesMatch_data();
  void formulasRiseAndTheirSlopesMatch();
  void curvesFollowTheirFormulasSmoothly_data() { LabCurveCases::addRows(LabCurveCases::allKinds, true); }
  void curvesFollowTheirFormulasSmoothly();
  void acrossIsUnitPerpendicularAndContinuous_data() { LabCurveCases::addRows(LabCurveCases::allKinds, true); }
  void acrossIsUnitPerpendicularAndContinuous();
  void constantSpeedOnTheLineIsUniform_data() { LabCurveCases::addRows({CurveKind::Line}); }
  void constantSpeedOnTheLineIsUniform();
  void equalUSamplesAreEqualArcLengthsApart_data() { LabCurveCases::addRows({CurveKind::Loop, CurveKind::Helix}); }
  void equalUSamplesAreEqualArcLengthsApart();
  void inverseIsMonotoneAndRoundTrips_data() { LabCurveCases::addRows(LabCurveCases::allKinds); }
  void inverseIsMonotoneAndRoundTrips();
  void aCurveStandingStillIsSteppedOver();
  void zeroLengthFallsBack_data();
  void zeroLengthFallsBack();
  void relativeSpeedFollowsTheCurve_data() { LabCurveCases::addRows(LabCurveCases::allKinds); }
  void relativeSpeedFollowsTheCurve();
  void stripRuleHoldsAtEveryVertex_data() { LabCurveCases::addRows(LabCurveCases::allKinds, true); }
  void stripRuleHoldsAtEveryVertex();
};

void TestLabGeometry::formulasAtEndsAndInside_data() {
  QTest::addColumn<Formula>("formula");
  QTest::addColumn<double>("exponent");
  QTest::addColumn<double>("u");
  QTest::addColumn<double>("t");
  QTest::addColumn<double>("slope");
  QTest::newRow("uniform at 0") << Formula::Uniform << 1.0 << 0.0 << 0.0 << 1.0;
  QTest::newRow("uniform at 1") << Formula::Uniform << 1.0 << 1.0 << 1.0 << 1.0;
  QTest::newRow("uniform inside") << Formula::Uniform << 1.0 << 0.3 << 0.3 << 1.0;
  QTest::newRow("ease-in a=2 at 0") << Formula::EaseIn << 2.0 << 0.0 << 0.0 << 0.0;
  QTest::newRow("ease-in a=2 at 1") << Formula::EaseIn << 2.0 << 1.0 << 1.0 << 2.0;
  QTest::newRow("ease-in a=2 inside") << Formula::EaseIn << 2.0 << 0.5 << 0.25 << 1.0;
  QTest::newRow("ease-in a=5 inside") << Formula::EaseIn << 5.0 << 0.5 << 0.03125 << 0.3125;
  QTest::newRow("ease-in a=1 at 0") << Formula::EaseIn << 1.0 << 0.0 << 0.0 << 1.0;
  QTest::newRow("ease-in a=0.5 inside") << Formula::EaseIn << 0.5 << 0.25 << 0.5 << 1.0;
  QTest::newRow("ease-in a=0.7 at 0, unbounded") << Formula::EaseIn << 0.7 << 0.0 << 0.0 << infinity;
  QTest::newRow("ease-in a=0.7 at 1") << Formula::EaseIn << 0.7 << 1.0 << 1.0 << 0.7;
  QTest::newRow("ease-out b=2 at 0") << Formula::EaseOut << 2.0 << 0.0 << 0.0 << 2.0;
  QTest::newRow("ease-out b=2 at 1") << Formula::EaseOut << 2.0 << 1.0 << 1.0 << 0.0;
  QTest::newRow("ease-out b=2 inside") << Formula::EaseOut << 2.0 << 0.5 << 0.75 << 1.0;
  QTest::newRow("ease-out b=3 inside") << Formula::EaseOut << 3.0 << 0.5 << 0.875 << 0.75;
  QTest::newRow("ease-out b=0.5 inside") << Formula::EaseOut << 0.5 << 0.75 << 0.5 << 1.0;
  QTest::newRow("ease-out b=0.5 at 1, unbounded") << Formula::EaseOut << 0.5 << 1.0 << 1.0 << infinity;
  QTest::newRow("ease-out b=0.5 at 0") << Formula::EaseOut << 0.5 << 0.0 << 0.0 << 0.5;
  QTest::newRow("ease-in-out at 0") << Formula::EaseInOut << 1.0 << 0.0 << 0.0 << 0.0;
  QTest::newRow("ease-in-out at 1") << Formula::EaseInOut << 1.0 << 1.0 << 1.0 << 0.0;
  QTest::newRow("ease-in-out at the middle") << Formula::EaseInOut << 1.0 << 0.5 << 0.5 << 1.5;
  QTest::newRow("ease-in-out at a quarter") << Formula::EaseInOut << 1.0 << 0.25 << 0.15625 << 1.125;
  QTest::newRow("ease-in-out at three quarters") << Formula::EaseInOut << 1.0 << 0.75 << 0.84375 << 1.125;
}

void TestLabGeometry::formulasAtEndsAndInside() {
  QFETCH(Formula, formula);
  QFETCH(double, exponent);
  QFETCH(double, u);
  QFETCH(double, t);
  QFETCH(double, slope);
  const double value = valueOf(formula, u, exponent);
  QVERIFY2(same(value, t, 1e-15), QByteArray::number(value, 'g', 17).constData());
  const double actualSlope = slopeOf(formula, u, exponent);
  QVERIFY2(same(actualSlope, slope, 1e-15), QByteArray::number(actualSlope, 'g', 17).constData());
}

void TestLabGeometry::formulasRiseAndTheirSlopesMatch_data() {
  QTest::addColumn<Formula>("formula");
  QTest::addColumn<double>("exponent");
  QTest::newRow("uniform") << Formula::Uniform << 1.0;
  QTest::newRow("ease-in-out") << Formula::EaseInOut << 1.0;
  for (double exponent : {0.1, 0.7, 1.0, 2.0, 5.0}) {
    QTest::newRow(("ease-in a=" + QByteArray::number(exponent)).constData()) << Formula::EaseIn << exponent;
    QTest::newRow(("ease-out b=" + QByteArray::number(exponent)).constData()) << Formula::EaseOut << exponent;
  }
}

// From 0 to 1 without falling back, and each slope the formula's own
// (against a central difference), at every inner point of a fine grid.
void TestLabGeometry::formulasRiseAndTheirSlopesMatch() {
  QFETCH(Formula, formula);
  QFETCH(double, exponent);
  QCOMPARE(valueOf(formula, 0.0, exponent), 0.0);
  QCOMPARE(valueOf(formula, 1.0, exponent), 1.0);
  const int steps = 2000;
  const double h = 1e-6;
  double previous = 0.0;
  for (int k = 1; k <= steps; ++k) {
    const double u = static_cast<double>(k) / steps;
    const double value = valueOf(formula, u, exponent);
    QVERIFY2(value >= previous && value <= 1.0, at(u).constData());
    previous = value;
    if (k == steps)
      break;
    const double slope = slopeOf(formula, u, exponent);
    const double difference = (valueOf(formula, u + h, exponent) - valueOf(formula, u - h, exponent)) / (2 * h);
    QVERIFY2(slope >= 0.0 && std::abs(slope - difference) <= 1e-5 * slope + 1e-8,
             (at(u) + ": slope " + QByteArray::number(slope, 'g', 12) + ", difference " +
              QByteArray::number(difference, 'g', 12))
                 .constData());
  }
}

// Against the exact curve everywhere, to the rounding of single precision:
// far closer than the classic helix's jitter. The evenly spaced samples
// the table is built from are the same points. And the classic window's
// curve for the same points, within its own precision.
void TestLabGeometry::curvesFollowTheirFormulasSmoothly() {
  QFETCH(CurveCase, curve);
  const LabCurve lab = curve.curve();
  const LabCurveReference exact = curve.reference();
  const double tolerance = curve.roundingTolerance();
  const Vec3f start = lab.at(0.0);
  QVERIFY2(start.x == curve.start.x && start.y == curve.start.y && start.z == curve.start.z,
           text(Vec3d(start)).constData());
  const int steps = 5000;
  double worstExact = 0.0, worstClassic = 0.0, worstAt = -1.0;
  for (int k = 0; k <= steps; ++k) {
    const double t = static_cast<double>(k) / steps;
    const double d = distance(lab.at(t), exact.at(t));
    if (d > worstExact) {
      worstExact = d;
      worstAt = t;
    }
    worstClassic = std::max(worstClassic, distance(lab.at(t), classicAt(curve, t)));
  }
  QVERIFY2(worstExact <= tolerance,
           ("off the exact curve by " + QByteArray::number(worstExact) + " " + at(worstAt)).constData());
  QVERIFY2(worstClassic <= classicTolerance(curve),
           ("off the classic curve by " + QByteArray::number(worstClassic)).constData());

  const int segments = ArcLengthTable::defaultSamples;
  const std::vector<Vec3d> samples = lab.sampledEvenly(segments);
  QCOMPARE(samples.size(), size_t(segments) + 1);
  for (int k = 0; k <= segments; ++k) {
    const double t = static_cast<double>(k) / segments;
    QVERIFY2((samples[size_t(k)] - exact.at(t)).norm() <= 1e-12 * curve.scale(), ("sample " + at(t)).constData());
  }
  QCOMPARE(lab.sampledEvenly(0).size(), size_t(2));  // at least one segment
}

// Unit, perpendicular to the exact tangent wherever the curve moves,
// turning only a little between close parameters; on the line and the
// loop flat and to the right of the travel seen from +z (the line running
// along z excepted), on the helix pointing away from the loop. frameAt
// gives the same point and direction.
void TestLabGeometry::acrossIsUnitPerpendicularAndContinuous() {
  QFETCH(CurveCase, curve);
  const LabCurve lab = curve.curve();
  const LabCurveReference exact = curve.reference();
  const int steps = 20000;
  Vec3f previous = lab.across(0.0);
  for (int k = 0; k <= steps; ++k) {
    const double t = static_cast<double>(k) / steps;
    const Vec3f across = lab.across(t);
    const QByteArray where = at(t) + ": " + text(Vec3d(across));
    QVERIFY2(std::abs(across.norm() - 1.0f) <= 1e-6f, where.constData());
    QVERIFY2(distance(across, previous) <= 0.05, where.constData());
    previous = across;
    const LabCurve::Frame frame = lab.frameAt(t);
    QVERIFY2(distance(frame.point, lab.at(t)) == 0.0 && distance(frame.across, across) == 0.0, where.constData());

    const Vec3d velocity = exact.velocity(t);
    const double speed = velocity.norm();
    if (speed < 1e-9)
      continue;  // no direction: any unit vector does
    QVERIFY2(std::abs(dot(Vec3d(across), velocity)) <= 1e-5 * speed, where.constData());
    if (curve.kind == CurveKind::Helix) {
      const Vec3d away = exact.awayFromLoop(t);
      QVERIFY2(dot(Vec3d(across), away) >= 0.5 * away.norm(), where.constData());
    } else if (std::hypot(velocity.x, velocity.y) > 1e-9 * speed) {
      QVERIFY2(across.z == 0.0f && cross(velocity, Vec3d(across)).z < 0.0, where.constData());
    }
  }
}

// The chords of a line are its length: constant speed is t = u, to the
// rounding of the samples' coordinates against the line's length.
void TestLabGeometry::constantSpeedOnTheLineIsUniform() {
  QFETCH(CurveCase, curve);
  const ArcLengthTable table = tableOf(curve.curve());
  const double tolerance = 4.0 * curve.roundingTolerance() / distance(curve.start, curve.end);
  double worst = 0.0;
  for (int k = 0; k <= 1000; ++k) {
    const double u = k / 1000.0;
    worst = std::max({worst, std::abs(table.parameterAt(u) - u), std::abs(table.fractionAt(u) - u)});
  }
  QVERIFY2(worst <= tolerance, QByteArray::number(worst).constData());
}

// The arc lengths between the curve's points at consecutive equal-u
// samples of constant speed, measured on the exact curve with a polyline
// far denser than the table's, are all one share of the whole.
void TestLabGeometry::equalUSamplesAreEqualArcLengthsApart() {
  QFETCH(CurveCase, curve);
  const ArcLengthTable table = tableOf(curve.curve());
  const LabCurveReference exact = curve.reference();
  for (int count : {11, 200}) {
    std::vector<double> pieces;
    double whole = 0.0;
    for (int k = 0; k + 1 < count; ++k) {
      const double from = table.parameterAt(static_cast<double>(k) / (count - 1));
      const double to = table.parameterAt(static_cast<double>(k + 1) / (count - 1));
      pieces.push_back(exact.arcLength(from, to));
      whole += pieces.back();
    }
    for (size_t k = 0; k < pieces.size(); ++k) {
      const double share = pieces[k] * (count - 1) / whole;
      QVERIFY2(std::abs(share - 1.0) <= 0.005,
               QStringLiteral("N = %1: piece %2 is %3 of an equal share").arg(count).arg(k).arg(share).toLatin1().constData());
    }
  }
}

// Never falls back as the fraction grows, 0 and 1 at the ends (and
// beyond them), slopes finite and positive, and the way back gives the
// fraction again; the table's length is the exact curve's.
void TestLabGeometry::inverseIsMonotoneAndRoundTrips() {
  QFETCH(CurveCase, curve);
  const ArcLengthTable table = tableOf(curve.curve());
  QVERIFY(!table.isDegenerate());
  const double exactLength = curve.reference().arcLength(0.0, 1.0);
  QVERIFY2(std::abs(table.length() / exactLength - 1.0) <= 1e-3,
           (QByteArray::number(table.length()) + " against " + QByteArray::number(exactLength)).constData());
  QCOMPARE(table.parameterAt(0.0), 0.0);
  QCOMPARE(table.parameterAt(1.0), 1.0);
  QCOMPARE(table.parameterAt(-0.5), 0.0);
  QCOMPARE(table.parameterAt(1.5), 1.0);
  QCOMPARE(table.parameterAt(notANumber), 0.0);
  QCOMPARE(table.fractionAt(notANumber), 0.0);
  QVERIFY(std::isfinite(table.relativeSpeedAt(notANumber)));
  QVERIFY(std::isfinite(table.parameterSlopeAt(notANumber)));
  const int steps = 8 * ArcLengthTable::defaultSamples;  // eight a segment
  double previous = 0.0, worstRoundTrip = 0.0;
  for (int k = 0; k <= steps; ++k) {
    const double fraction = static_cast<double>(k) / steps;
    const double t = table.parameterAt(fraction);
    QVERIFY2(t >= previous && t <= 1.0, at(fraction).constData());
    previous = t;
    worstRoundTrip = std::max(worstRoundTrip, std::abs(table.fractionAt(t) - fraction));
    const double slope = table.parameterSlopeAt(fraction);
    QVERIFY2(std::isfinite(slope) && slope > 0.0, at(fraction).constData());
  }
  // The two ways are cubics of their own, each far within a segment
  // (1 / 4096) of the exact map.
  QVERIFY2(worstRoundTrip <= 1e-8, QByteArray::number(worstRoundTrip).constData());
}

// A curve that stands still over the middle half: the inverse jumps over
// it without dividing by its zero steps, and the speed there is zero.
void TestLabGeometry::aCurveStandingStillIsSteppedOver() {
  const Vec3d still(1.0, 0.0, 0.0);
  ArcLengthTable table;
  table.rebuild({Vec3d(), still, still, still, Vec3d(2.0, 0.0, 0.0)});
  QVERIFY(!table.isDegenerate());
  QCOMPARE(table.length(), 2.0);
  QCOMPARE(table.fractionAt(0.5), 0.5);
  QCOMPARE(table.relativeSpeedAt(0.5), 0.0);
  double previous = 0.0;
  for (int k = 0; k <= 1000; ++k) {
    const double fraction = k / 1000.0;
    const double t = table.parameterAt(fraction);
    QVERIFY2(t >= previous, at(fraction).constData());
    QVERIFY2(fraction == 0.5 || (fraction < 0.5 ? t < 0.25 : t > 0.75), at(fraction).constData());
    previous = t;
    const double slope = table.parameterSlopeAt(fraction);
    QVERIFY2(std::isfinite(slope) && slope >= 0.0, at(fraction).constData());
  }
  const double middle = table.parameterAt(0.5);
  QVERIFY2(middle >= 0.25 && middle <= 0.75, QByteArray::number(middle).constData());
}

void TestLabGeometry::zeroLengthFallsBack_data() {
  QTest::addColumn<std::vector<Vec3d>>("samples");
  const Vec3f place(0.2f, -0.1f, 0.4f);
  QTest::newRow("line with both points at one place")
      << LabCurve(CurveKind::Line, place, place).sampledEvenly(ArcLengthTable::defaultSamples);
  QTest::newRow("line with both points at the origin")
      << LabCurve(CurveKind::Line, Vec3f(), Vec3f()).sampledEvenly(ArcLengthTable::defaultSamples);
  QTest::newRow("one sample") << std::vector<Vec3d>{Vec3d(place)};
  QTest::newRow("no samples") << std::vector<Vec3d>{};
  QTest::newRow("a sample that is not a number")
      << std::vector<Vec3d>{Vec3d(), Vec3d(notANumber, 0.0, 0.0), Vec3d(place)};
  QTest::newRow("a sample at infinity") << std::vector<Vec3d>{Vec3d(), Vec3d(0.0, infinity, 0.0)};
}

// Every lookup is the identity (clamped to 0..1), after a table that was
// whole, and the table is whole again after the next rebuild.
void TestLabGeometry::zeroLengthFallsBack() {
  QFETCH(std::vector<Vec3d>, samples);
  const LabCurve loop(CurveKind::Loop, Vec3f(0.0f, 0.6f, 0.0f), Vec3f());
  ArcLengthTable table = tableOf(loop);
  QVERIFY(!table.isDegenerate());
  table.rebuild(samples);
  QVERIFY(table.isDegenerate());
  QCOMPARE(table.length(), 0.0);
  for (double u : {-0.5, 0.0, 0.3, 0.8, 1.0, 1.5, notANumber}) {
    const double expected = u > 1.0 ? 1.0 : u > 0.0 ? u : 0.0;
    QCOMPARE(table.parameterAt(u), expected);
    QCOMPARE(table.fractionAt(u), expected);
    QCOMPARE(table.parameterSlopeAt(u), 1.0);
    QCOMPARE(table.relativeSpeedAt(u), 1.0);
  }
  table.rebuild(loop.sampledEvenly(ArcLengthTable::defaultSamples));
  QVERIFY(!table.isDegenerate());
  QVERIFY(table.parameterAt(0.3) != 0.3);
}

// |dC/dt| over the length, from the table's samples, against the exact
// curve's derivative: what the speed plot shows for t = u.
void TestLabGeometry::relativeSpeedFollowsTheCurve() {
  QFETCH(CurveCase, curve);
  const ArcLengthTable table = tableOf(curve.curve());
  const LabCurveReference exact = curve.reference();
  const double exactLength = exact.arcLength(0.0, 1.0);
  double worst = 0.0, worstAt = -1.0;
  for (int k = 0; k <= 1000; ++k) {
    const double t = k / 1000.0;
    const double expected = exact.velocity(t).norm() / exactLength;
    const double error = std::abs(table.relativeSpeedAt(t) / expected - 1.0);
    if (error > worst) {
      worst = error;
      worstAt = t;
    }
  }
  QVERIFY2(worst <= 0.005, ("off by " + QByteArray::number(worst) + " " + at(worstAt)).constData());
}

// Per vertex: at every curve parameter t that the strips share, every two
// strips' points are at least w/2 apart, and no strip's point is more
// than 3w from the curve's; neighbours are w apart and the band is centred
// on the curve. The helix of radius 0.05 folds over itself wherever the
// loop it winds around bends tighter than 0.05, so that there no layout
// across the curve can keep strips of one turn or pass apart from those
// of another: points of different t are not compared.
void TestLabGeometry::stripRuleHoldsAtEveryVertex() {
  QFETCH(CurveCase, curve);
  const LabCurve lab = curve.curve();
  const double w = StripLayout::defaultSpacing;
  const double tolerance = curve.roundingTolerance();
  const int steps = 4000;
  for (int count = 1; count <= 5; ++count) {  // the Lab's five parameterizations
    for (int k = 0; k <= steps; ++k) {
      const double t = static_cast<double>(k) / steps;
      const Vec3f onCurve = lab.at(t);
      std::vector<Vec3f> strips;
      Vec3d centre;
      for (int slot = 0; slot < count; ++slot) {
        strips.push_back(StripLayout::point(lab, t, slot, count));
        centre = centre + (1.0 / count) * Vec3d(strips.back());
      }
      const QByteArray where = QByteArray::number(count) + " strips " + at(t);
      QVERIFY2(distance(onCurve, centre) <= tolerance, where.constData());
      for (int i = 0; i < count; ++i) {
        QVERIFY2(distance(strips[size_t(i)], onCurve) <= 3 * w, where.constData());
        if (i + 1 < count)
          QVERIFY2(std::abs(distance(strips[size_t(i)], strips[size_t(i) + 1]) - w) <= tolerance, where.constData());
        for (int j = i + 1; j < count; ++j)
          QVERIFY2(distance(strips[size_t(i)], strips[size_t(j)]) >= w / 2, where.constData());
      }
    }
  }
}

QTEST_APPLESS_MAIN(TestLabGeometry)
#include "tst_labgeometry.moc"
