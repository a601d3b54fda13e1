// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The scene's geometry, without a window: rebuilt at once when the curve
// or a point changes, and each parameterization's t, arc fraction and
// speed along u on it, against the exact curve.
#include "tests/geometry/labcurvereference.h"
#include "tests/lab/model/scenereference.h"

#include "curves/easing.h"
#include "labmodel/labscene.h"
#include "labmodel/scenegeometry.h"

#include <QSignalSpy>
#include <QTest>

#include <cmath>
#include <functional>
#include <utility>
#include <limits>

// Puts a SceneGeometry on a LabScene and checks what it answers for a position u: the curve
// parameter t, the fraction of the length reached and the speed along u. Speeds are divided by the
// curve's length, so constant speed is 1 on any curve that has a length. The expected values come
// from a reference curve, from the easing formulas, from numbers worked out by hand or from a fine
// polyline. Some tests build the geometry before they change the scene and so depend on it
// following the scene's changes; others set up the scene first.
Q_DECLARE_METATYPE(std::function<void(LabScene &)>)
Q_DECLARE_METATYPE(SceneState)

namespace {

using SceneChange = std::function<void(LabScene &)>;
constexpr double infinity = std::numeric_limits<double>::infinity();

// Exact on purpose: the curve has to pass through the float the scene holds, not merely near it.
// Zeros of either sign count as equal.
bool samePoint(const Vec3f &a, const Vec3f &b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

QByteArray at(double u) { return QByteArray("at u = ") + QByteArray::number(u, 'g', 9); }

}  // namespace

// The rows of both tests on constant speed differ in origin: the first takes the shared
// LabCurveCases, the second builds whole scene states with shapes of its own.
class TestSceneGeometry : public QObject {
  Q_OBJECT

private Q_SLOTS:
  void followsAMovedPointAndAChangedCurveAtOnce();
  void constantSpeedIsFlat_data() { LabCurveCases::addRows(LabCurveCases::allKinds); }
  void constantSpeedIsFlat();
  void speedAndFractionFollowTheCurve_data();
  void speedAndFractionFollowTheCurve();
  void exponentsChangeTheParameterization_data();
  void exponentsChangeTheParameterization();
  void unboundedSpeedsStayInfinite_data();
  void unboundedSpeedsStayInfinite();
  void zeroLengthFallsBack();
  void argumentsBeyondTheEndsCountAsTheEnds_data();
  void argumentsBeyondTheEndsCountAsTheEnds();
  void constantSpeedHoldsOnEveryCurveKind_data();
  void constantSpeedHoldsOnEveryCurveKind();
};

void TestSceneGeometry::followsAMovedPointAndAChangedCurveAtOnce() {
  LabScene scene;
  SceneGeometry geometry(&scene);
  // Has to be in place before the first change. Its count is never cleared, so the numbers below
  // add up over the test: end, loop, helix, start.
  QSignalSpy rebuilt(&geometry, &SceneGeometry::geometryChanged);
  QCOMPARE(geometry.curve().kind(), scene.curve());
  // The default line runs over a distance of 0.6.
  QVERIFY(std::abs(geometry.arcLengthTable().length() - 0.6) <= 1e-6);

  const Vec3f end(0.4f, -0.3f, 0.2f);
  scene.setPoint(LabScene::End, end);
  QCOMPARE(rebuilt.count(), 1);
  QVERIFY(samePoint(geometry.curve().at(1.0), end));
  // Constant speed reaches half the length of the scene's curve as it is
  // now at u = 1/2, its whole length matching that curve's.
  auto followsTheCurve = [&](CurveKind kind) {
    // Built anew on each call from the points the scene has at that moment, so the same check
    // serves after each change.
    const LabCurveReference exact(kind, scene.point(LabScene::Start), scene.point(LabScene::End));
    const double length = exact.arcLength(0.0, 1.0);
    // The table's answer for half the length is put back into the reference curve, which measures
    // independently how far along that t really is.
    const double half = geometry.parameterAt(Parameterization::ConstantSpeed, 0.5);
    return std::abs(geometry.arcLengthTable().length() / length - 1.0) <= 1e-3 &&
           std::abs(exact.arcLength(0.0, half) / length - 0.5) <= 1e-3;
  };
  // Subtracts in double so that no float rounding enters a check to 1e-9. From (0, 0.6, 0) to
  // (0.4, -0.3, 0.2) this is the root of 0.16 + 0.81 + 0.04, about 1.005.
  const double lineLength = (Vec3d(end) - Vec3d(scene.point(LabScene::Start))).norm();
  QVERIFY(std::abs(geometry.arcLengthTable().length() - lineLength) <= 1e-9);

  scene.setCurve(CurveKind::Loop);
  QCOMPARE(rebuilt.count(), 2);
  QCOMPARE(geometry.curve().kind(), CurveKind::Loop);
  QVERIFY(followsTheCurve(CurveKind::Loop));

  // The helix starts on its point wherever that goes.
  scene.setCurve(CurveKind::Helix);
  const Vec3f start(-0.7f, 0.25f, 0.3f);
  scene.setPoint(LabScene::Start, start);
  // Two more than before: one for the change to the helix and one for its new start.
  QCOMPARE(rebuilt.count(), 4);
  QVERIFY(samePoint(geometry.curve().at(0.0), start));
  QVERIFY(samePoint(geometry.curve().end(), end));
  QVERIFY(followsTheCurve(CurveKind::Helix));

  // Nothing else rebuilds the table.
  scene.setPoint(LabScene::Start, start);
  scene.setU(0.4);
  scene.setExponent(Parameterization::EaseIn, 3.0);
  scene.setSampleCount(50);
  // Still 4. The setPoint above repeats the start the scene already has, and u, the exponents and
  // the sample count do not enter the curve or its length.
  QCOMPARE(rebuilt.count(), 4);
}

// What the speed plot shows for constant speed, and the exact curve's
// speed along u under the table's t(u): both the flat line 1.
void TestSceneGeometry::constantSpeedIsFlat() {
  QFETCH(CurveCase, curve);
  LabScene scene;
  placeCurve(scene, curve);
  SceneGeometry geometry(&scene);
  const LabCurveReference exact = curve.reference();
  const double exactLength = exact.arcLength(0.0, 1.0);
  // Refers to the table inside the geometry, so the scene is left unchanged while it is in use.
  const ArcLengthTable &table = geometry.arcLengthTable();
  double worstShown = 0.0, worstExact = 0.0, worstFraction = 0.0;
  const int steps = 5000;
  for (int k = 0; k <= steps; ++k) {
    // Runs from exactly 0 to exactly 1, so both ends are checked along with the 4999 places
    // between them.
    const double u = static_cast<double>(k) / steps;
    worstShown = std::max(worstShown, std::abs(geometry.speedAt(Parameterization::ConstantSpeed, u) - 1.0));
    const double t = geometry.parameterAt(Parameterization::ConstantSpeed, u);
    // The chain rule: the speed along t times dt/du is the speed along u. Dividing by the exact
    // length makes it comparable with 1, and only the slope comes from the table under test.
    const double exactSpeed = exact.velocity(t).norm() * table.parameterSlopeAt(u) / exactLength;
    worstExact = std::max(worstExact, std::abs(exactSpeed - 1.0));
    // At constant speed the fraction of the length reached is u itself.
    worstFraction = std::max(worstFraction, std::abs(geometry.fractionAt(Parameterization::ConstantSpeed, u) - u));
  }
  // The largest deviation is collected over the whole loop, so a failure tells how far off the
  // worst place is and not just the first one.
  QVERIFY2(worstShown <= 0.005, ("shown speed off by " + QByteArray::number(worstShown)).constData());
  QVERIFY2(worstExact <= 0.005, ("exact speed off by " + QByteArray::number(worstExact)).constData());
  QVERIFY2(worstFraction <= 1e-8, ("fraction off by " + QByteArray::number(worstFraction)).constData());
}

void TestSceneGeometry::speedAndFractionFollowTheCurve_data() {
  QTest::addColumn<CurveCase>("curve");
  QTest::addColumn<Parameterization>("parameterization");
  QTest::addColumn<SceneChange>("exponents");
  // One way of running along the curve, with the change to the scene's exponents it needs; an
  // empty change keeps the defaults.
  struct Variant {
    const char *name;
    Parameterization p;
    SceneChange exponents;
  };
  const std::vector<Variant> variants{
      {"uniform", Parameterization::Uniform, [](LabScene &) {}},
      {"ease-in a=2", Parameterization::EaseIn, [](LabScene &) {}},
      {"ease-in a=0.7", Parameterization::EaseIn, [](LabScene &s) { s.setExponent(Parameterization::EaseIn, 0.7); }},
      {"ease-out b=3", Parameterization::EaseOut, [](LabScene &s) { s.setExponent(Parameterization::EaseOut, 3.0); }},
      {"ease-in-out", Parameterization::EaseInOut, [](LabScene &) {}},
  };
  // Two curves, two placements and five variants make 20 rows.
  for (CurveKind kind : {CurveKind::Loop, CurveKind::Helix}) {
    for (const LabCurveCases::Placement &placement : {LabCurveCases::placements()[0], LabCurveCases::placements()[1]}) {
      for (const Variant &v : variants) {
        QTest::newRow(QStringLiteral("%1, %2, %3").arg(LabCurveCases::name(kind), placement.name, v.name).toLatin1().constData())
            << CurveCase{kind, placement.start, placement.end} << v.p << v.exponents;
      }
    }
  }
}

// |dC/du| over the length and the fraction of the length reached, both
// measured on the exact curve at the formula's t = f(u).
void TestSceneGeometry::speedAndFractionFollowTheCurve() {
  QFETCH(CurveCase, curve);
  QFETCH(Parameterization, parameterization);
  QFETCH(SceneChange, exponents);
  LabScene scene;
  placeCurve(scene, curve);
  exponents(scene);
  SceneGeometry geometry(&scene);
  const LabCurveReference exact = curve.reference();
  const double exactLength = exact.arcLength(0.0, 1.0);
  double previousT = 0.0, reached = 0.0;
  const int steps = 200;
  // Leaves out both ends. At u = 0 the slope of ease-in is 0 for a = 2 and infinite for a = 0.7,
  // and neither can stand in the ratio of speeds checked below.
  for (int k = 1; k < steps; ++k) {
    const double u = static_cast<double>(k) / steps;
    const double t = formulaAt(scene, parameterization, u);
    QCOMPARE(geometry.parameterAt(parameterization, u), t);
    // Speed along t times the formula's slope dt/du, over the length: the same chain rule as for
    // constant speed, with the formula in place of the table.
    const double expectedSpeed = exact.velocity(t).norm() * formulaSlopeAt(scene, parameterization, u) / exactLength;
    const double speed = geometry.speedAt(parameterization, u);
    QVERIFY2(std::abs(speed / expectedSpeed - 1.0) <= 0.005,
             (at(u) + ": " + QByteArray::number(speed) + " against " + QByteArray::number(expectedSpeed)).constData());
    // Adds the piece since the last t, so each stretch of the curve is measured once. This needs u
    // to rise from step to step and previousT to start at 0.
    reached += exact.arcLength(previousT, t);
    previousT = t;
    const double fraction = geometry.fractionAt(parameterization, u);
    QVERIFY2(std::abs(fraction - reached / exactLength) <= 1e-4,
             (at(u) + ": " + QByteArray::number(fraction) + " against " + QByteArray::number(reached / exactLength)).constData());
  }
}

void TestSceneGeometry::exponentsChangeTheParameterization_data() {
  QTest::addColumn<SceneChange>("change");
  QTest::addColumn<Parameterization>("parameterization");
  QTest::addColumn<double>("u");
  QTest::addColumn<double>("t");
  QTest::addColumn<double>("speed");
  // Ease-in is u^a with slope a·u^(a-1): 0.5³ = 0.125 and 3·0.5² = 0.75.
  QTest::newRow("ease-in a=3") << SceneChange([](LabScene &s) { s.setExponent(Parameterization::EaseIn, 3.0); })
                               << Parameterization::EaseIn << 0.5 << 0.125 << 0.75;
  // Below 1 the exponent turns the start steep: 0.25^0.5 = 0.5, and the slope is 0.5 / 0.5 = 1.
  QTest::newRow("ease-in a=0.5") << SceneChange([](LabScene &s) { s.setExponent(Parameterization::EaseIn, 0.5); })
                                 << Parameterization::EaseIn << 0.25 << 0.5 << 1.0;
  // The scene holds the exponent to 5, so 9 gives 0.5⁵ = 0.03125 and a slope of 5·0.5⁴ = 0.3125.
  QTest::newRow("ease-in beyond 5 is 5") << SceneChange([](LabScene &s) { s.setExponent(Parameterization::EaseIn, 9.0); })
                                         << Parameterization::EaseIn << 0.5 << 0.03125 << 0.3125;
  // Ease-out is 1 - (1 - u)^b with slope b·(1 - u)^(b-1): 1 - 0.25^0.5 = 0.5 and 0.5 / 0.5 = 1.
  QTest::newRow("ease-out b=0.5") << SceneChange([](LabScene &s) { s.setExponent(Parameterization::EaseOut, 0.5); })
                                  << Parameterization::EaseOut << 0.75 << 0.5 << 1.0;
  // 1 - 0.5⁴ = 0.9375, with a slope of 4·0.5³ = 0.5.
  QTest::newRow("ease-out b=4") << SceneChange([](LabScene &s) { s.setExponent(Parameterization::EaseOut, 4.0); })
                                << Parameterization::EaseOut << 0.5 << 0.9375 << 0.5;
  // The other exponent keeps its default of 2, so ease-out gives 1 - 0.5² = 0.75 with a slope of
  // 1; the next row checks the same the other way round.
  QTest::newRow("ease-in's exponent leaves ease-out")
      << SceneChange([](LabScene &s) { s.setExponent(Parameterization::EaseIn, 4.0); }) << Parameterization::EaseOut << 0.5 << 0.75 << 1.0;
  QTest::newRow("ease-out's exponent leaves ease-in")
      << SceneChange([](LabScene &s) { s.setExponent(Parameterization::EaseOut, 4.0); }) << Parameterization::EaseIn << 0.5 << 0.25 << 1.0;
}

// On the default line, whose speed along t is 1, the speed along u is the
// formula's slope.
void TestSceneGeometry::exponentsChangeTheParameterization() {
  QFETCH(SceneChange, change);
  QFETCH(Parameterization, parameterization);
  QFETCH(double, u);
  QFETCH(double, t);
  QFETCH(double, speed);
  LabScene scene;
  // Built before the change, so the new exponent has to reach a geometry that already exists.
  SceneGeometry geometry(&scene);
  change(scene);
  QVERIFY(std::abs(geometry.parameterAt(parameterization, u) - t) <= 1e-12);
  // On a straight line run at even speed along t, the fraction of the length is t.
  QVERIFY(std::abs(geometry.fractionAt(parameterization, u) - t) <= 1e-9);
  QVERIFY2(std::abs(geometry.speedAt(parameterization, u) - speed) <= 1e-9,
           QByteArray::number(geometry.speedAt(parameterization, u), 'g', 12).constData());
}

void TestSceneGeometry::unboundedSpeedsStayInfinite_data() {
  QTest::addColumn<CurveCase>("curve");
  QTest::addColumn<SceneChange>("exponents");
  QTest::addColumn<Parameterization>("parameterization");
  QTest::addColumn<double>("u");
  QTest::addColumn<double>("speed");
  const Vec3f start(0.0f, 0.6f, 0.0f), end;
  const Vec3f place(0.2f, -0.1f, 0.4f);
  // At 0.5 the slope of ease-in is 0.5 / √u, which grows without bound towards u = 0; ease-out
  // does the same towards u = 1.
  const SceneChange below1([](LabScene &s) {
    s.setExponent(Parameterization::EaseIn, 0.5);
    s.setExponent(Parameterization::EaseOut, 0.5);
  });
  // At 1 both formulas are t = u with slope 1 throughout, so on a line the speed at the ends is 1.
  const SceneChange exactly1([](LabScene &s) {
    s.setExponent(Parameterization::EaseIn, 1.0);
    s.setExponent(Parameterization::EaseOut, 1.0);
  });
  QTest::newRow("ease-in a=0.5 at 0, loop") << CurveCase{CurveKind::Loop, start, end} << below1
                                            << Parameterization::EaseIn << 0.0 << infinity;
  // A u below 0 counts as 0 and so meets the same infinite slope.
  QTest::newRow("ease-in a=0.5 below 0, loop") << CurveCase{CurveKind::Loop, start, end} << below1
                                               << Parameterization::EaseIn << -0.5 << infinity;
  QTest::newRow("ease-out b=0.5 at 1, helix") << CurveCase{CurveKind::Helix, start, end} << below1
                                              << Parameterization::EaseOut << 1.0 << infinity;
  // Start and end are the same point, so there is no length to divide by, and the infinity has to
  // survive that case too.
  QTest::newRow("ease-in a=0.5 at 0, line of no length") << CurveCase{CurveKind::Line, place, place} << below1
                                                         << Parameterization::EaseIn << 0.0 << infinity;
  QTest::newRow("ease-in a=1 at 0, line") << CurveCase{CurveKind::Line, start, end} << exactly1
                                          << Parameterization::EaseIn << 0.0 << 1.0;
  QTest::newRow("ease-out b=1 at 1, line") << CurveCase{CurveKind::Line, start, end} << exactly1
                                           << Parameterization::EaseOut << 1.0 << 1.0;
}

// Where a formula's slope has no bound the speed has none either, even
// on a curve of no length; at an exponent of 1 it is bounded again.
void TestSceneGeometry::unboundedSpeedsStayInfinite() {
  QFETCH(CurveCase, curve);
  QFETCH(SceneChange, exponents);
  QFETCH(Parameterization, parameterization);
  QFETCH(double, u);
  QFETCH(double, speed);
  LabScene scene;
  placeCurve(scene, curve);
  exponents(scene);
  SceneGeometry geometry(&scene);
  const double actual = geometry.speedAt(parameterization, u);
  // Infinity minus infinity is not a number and would fail any tolerance, so an infinite speed is
  // compared for equality and a finite one by its difference.
  QVERIFY2(std::isinf(speed) ? actual == speed : std::abs(actual - speed) <= 1e-9,
           QByteArray::number(actual, 'g', 12).constData());
}

// Both points at one place on the line: constant speed is t = u, every
// fraction is t, every speed the formula's slope; the loop through that
// place has a length again.
void TestSceneGeometry::zeroLengthFallsBack() {
  LabScene scene;
  const Vec3f place(0.2f, -0.1f, 0.4f);
  // Moves both ends in one call; the line between them then has length 0.
  scene.setPoints(place, place);
  SceneGeometry geometry(&scene);
  QVERIFY(geometry.arcLengthTable().isDegenerate());
  // Covers both ends as well as places between them, as the fallback must hold at 0 and 1 too.
  for (double u : {0.0, 0.3, 0.5, 1.0}) {
    QCOMPARE(geometry.parameterAt(Parameterization::ConstantSpeed, u), u);
    QCOMPARE(geometry.fractionAt(Parameterization::ConstantSpeed, u), u);
    QCOMPARE(geometry.speedAt(Parameterization::ConstantSpeed, u), 1.0);
    QCOMPARE(geometry.fractionAt(Parameterization::EaseInOut, u), Easing::easeInOut(u));
    QCOMPARE(geometry.speedAt(Parameterization::EaseInOut, u), Easing::easeInOutSlope(u));
  }
  // Changes the curve on the same geometry, so the table has to leave its degenerate state when a
  // length returns.
  scene.setCurve(CurveKind::Loop);
  QVERIFY(!geometry.arcLengthTable().isDegenerate());
  // 0.4π is about 1.2566, the way round a circle 0.4 across.
  QVERIFY(std::abs(geometry.arcLengthTable().length() - 0.4 * 3.14159265358979) <= 1e-3);
}

void TestSceneGeometry::argumentsBeyondTheEndsCountAsTheEnds_data() {
  QTest::addColumn<Parameterization>("parameterization");
  QTest::addColumn<double>("u");
  QTest::addColumn<double>("end");
  const std::pair<const char *, Parameterization> parameterizations[] = {
      {"uniform", Parameterization::Uniform},
      {"ease-in", Parameterization::EaseIn},
      {"ease-out", Parameterization::EaseOut},
      {"ease-in-out", Parameterization::EaseInOut},
      {"constant speed", Parameterization::ConstantSpeed}};
  const std::pair<const char *, double> arguments[] = {
      {"-0.5", -0.5}, {"-infinity", -infinity}, {"not a number", std::numeric_limits<double>::quiet_NaN()},
      {"1.5", 1.5}, {"+infinity", infinity}};
  for (const auto &[name, p] : parameterizations) {
    for (const auto &[argument, u] : arguments) {
      // Makes 25 rows. Not a number fails the comparison u > 1.0, so it gets the end 0 like the
      // negative arguments.
      QTest::newRow(QStringLiteral("%1 at %2").arg(name, argument).toLatin1().constData())
          << p << u << (u > 1.0 ? 1.0 : 0.0);
    }
  }
}

// Before 0 (or not a number) each parameterization, its fraction and its
// speed are those at 0, beyond 1 those at 1: the formulas would give
// values of their own there (u^3 below 0, the square root of a negative
// number beyond 1, ease-in-out falling back to 0).
void TestSceneGeometry::argumentsBeyondTheEndsCountAsTheEnds() {
  QFETCH(Parameterization, parameterization);
  QFETCH(double, u);
  QFETCH(double, end);
  LabScene scene;
  placeCurve(scene, CurveCase{CurveKind::Helix, Vec3f(0.0f, 0.6f, 0.0f), Vec3f()});
  // With these exponents the bare formulas go astray outside the range: ease-in would give (-0.5)³
  // = -0.125, and ease-out at 1.5 would need the root of -0.5.
  scene.setExponent(Parameterization::EaseIn, 3.0);
  scene.setExponent(Parameterization::EaseOut, 0.5);
  SceneGeometry geometry(&scene);
  QCOMPARE(geometry.parameterAt(parameterization, u), end);
  QCOMPARE(geometry.fractionAt(parameterization, u), end);
  // Ease-out with b = 0.5 has an infinite speed at 1, so its rows beyond 1 compare two infinities.
  QCOMPARE(geometry.speedAt(parameterization, u), geometry.speedAt(parameterization, end));
}

// The bodies of the last two slots follow below. They are declared in the class above, and the moc
// file at the very end ties them to the test.
QTEST_GUILESS_MAIN(TestSceneGeometry)
// Constant speed measured against the curve's length worked out apart
// from the table: the arc length along a polyline of 400000 chords of the
// curve, on every curve kind, where a spline's speed jumps at its joins
// and where a Bézier stands still at a handle on its end point.
void TestSceneGeometry::constantSpeedHoldsOnEveryCurveKind_data() {
  QTest::addColumn<SceneState>("state");
  // Builds a whole state, so that a shape goes in with its curve and points; without a shape
  // argument the curve gets an empty one.
  const auto scene = [](CurveKind curve, Vec3f start, Vec3f end, CurveShape shape = {}) {
    SceneState s;
    s.curve = curve;
    s.start = start;
    s.end = end;
    s.shape = std::move(shape);
    return s;
  };
  const Vec3f top(0.0f, 0.6f, 0.0f), origin, aside(0.5f, -0.2f, 0.3f);
  QTest::newRow("line") << scene(CurveKind::Line, top, aside);
  QTest::newRow("loop") << scene(CurveKind::Loop, top, origin);
  QTest::newRow("helix") << scene(CurveKind::Helix, top, aside);
  QTest::newRow("bezier") << scene(CurveKind::Bezier, top, origin,
                                   {{Vec3f(0.3f, 0.5f, 0.0f), Vec3f(-0.4f, 0.1f, 0.2f)}, {}});
  // A cubic Bézier leaves its start with a velocity of three times the way to its first handle.
  // That is 0 here, so t has to run infinitely fast in u at the start to keep the speed at 1.
  QTest::newRow("bezier, handle on its start") << scene(CurveKind::Bezier, top, origin,
                                                        {{top, Vec3f(0.4f, 0.1f, 0.0f)}, {}});
  QTest::newRow("bezier, both handles on their ends") << scene(CurveKind::Bezier, top, aside,
                                                               {{top, aside}, {}});
  CurveShape uneven;
  // 62 inner points, crowded and sparse by turns, so that the speed jumps
  // at most joins.
  for (int k = 1; k <= 62; ++k) {
    // Even steps are 1/63, about 0.0159. Shifting each third point by 0.006 makes the step into it
    // about 0.0219 and the step after it about 0.0099.
    const float along = static_cast<float>(k) / 63.0f + (k % 3 == 0 ? 0.006f : 0.0f);
    uneven.through.emplace_back(0.8f * along, 0.3f * std::sin(9.0f * along), (k % 2) * 0.05f);
  }
  QTest::newRow("spline of 64 points") << scene(CurveKind::Spline, Vec3f(), Vec3f(0.8f, 0.1f, 0.0f), uneven);
  // The first two inner points coincide, so two neighbours on the spline are at distance 0.
  QTest::newRow("spline, two points at one place")
      << scene(CurveKind::Spline, top, origin,
               {{}, {Vec3f(0.2f, 0.4f, 0.0f), Vec3f(0.2f, 0.4f, 0.0f), Vec3f(-0.1f, 0.1f, 0.1f)}});
  // The first two chords are 0.4 and 0.9 long, a ratio of 2.25, which is 1.5 squared. Start and
  // end are one point, so the curve also closes.
  QTest::newRow("spline, speed 1.5 times across a join")
      << scene(CurveKind::Spline, Vec3f(), Vec3f(0.0f, 0.0f, 0.0f),
               {{}, {Vec3f(0.4f, 0.0f, 0.0f), Vec3f(0.4f, 0.9f, 0.0f)}});
}

void TestSceneGeometry::constantSpeedHoldsOnEveryCurveKind() {
  QFETCH(SceneState, state);
  LabScene scene;
  // Sets curve, points and shape together before the geometry is built, so its table starts from
  // the finished scene.
  scene.setState(state);
  SceneGeometry geometry(&scene);
  const std::vector<Vec3d> polyline = scene.labCurve().sampledEvenly(400000);
  // reached[k] is the length up to vertex k, starting from 0 at the first vertex, so it has as
  // many entries as the polyline and its last one is the whole length.
  std::vector<double> reached{0.0};
  for (std::size_t k = 1; k < polyline.size(); ++k)
    reached.push_back(reached.back() + (polyline[k] - polyline[k - 1]).norm());
  const double length = reached.back();
  // The length divides in fractionAt below, so a curve without one must stop the test here.
  QVERIFY(length > 0.0);
  // Turns t into a fraction of the length by interpolating between two vertices; t has to lie in
  // [0, 1]. With 5 vertices, t = 0.6 gives 2.4, which is 0.4 of the way from vertex 2 to vertex 3.
  const auto fractionAt = [&](double t) {
    const double at = t * (polyline.size() - 1);
    // At t = 1 the position is the last vertex, which has no successor. Taking the vertex before
    // it keeps k + 1 in range, and at - k is then 1, which gives the full length.
    const auto k = std::min(static_cast<std::size_t>(at), polyline.size() - 2);
    return (reached[k] + (at - k) * (reached[k + 1] - reached[k])) / length;
  };
  const Parameterization p = Parameterization::ConstantSpeed;
  double worstFraction = 0.0, worstSpeed = 0.0, worstShown = 0.0;
  // Where t runs as fast as u, a step of 1e-5 spans four of the polyline's chords, so the quotient
  // below does not rest on a single one.
  const double h = 1e-5;
  for (int k = 0; k <= 2000; ++k) {
    const double u = k / 2000.0;
    worstFraction = std::max(worstFraction, std::abs(fractionAt(geometry.parameterAt(p, u)) - u));
    // The distance covered per u beside u, one-sided at the ends.
    const double before = std::max(u - h, 0.0), after = std::min(u + h, 1.0);
    // Divides by the distance really used, which is 2e-5 inside and 1e-5 at u = 0 and u = 1, where
    // one side is cut off.
    const double measured =
        (fractionAt(geometry.parameterAt(p, after)) - fractionAt(geometry.parameterAt(p, before))) /
        (after - before);
    worstSpeed = std::max(worstSpeed, std::abs(measured - 1.0));
    // Checks what speedAt itself reports, apart from the speed measured through parameterAt, so an
    // error in either one shows under its own name.
    worstShown = std::max(worstShown, std::abs(geometry.speedAt(p, u) - 1.0));
  }
  QVERIFY2(worstFraction <= 1e-4, ("arc fraction off by " + QByteArray::number(worstFraction)).constData());
  QVERIFY2(worstSpeed <= 1e-3, ("measured speed off by " + QByteArray::number(worstSpeed)).constData());
  QVERIFY2(worstShown <= 1e-3, ("shown speed off by " + QByteArray::number(worstShown)).constData());
}

#include "tst_scenegeometry.moc"
