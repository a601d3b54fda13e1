// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The easing designer's curves without a window: the cubic-bezier easing
// against a solver of the test's own, and the thirty named easings against
// values worked out by hand, their symmetries and their extremes.
#include "curves/cubicbeziereasing.h"
#include "curves/namedeasing.h"
#include "tests/support/bezierreference.h"

#include <QTest>

#include <algorithm>
#include <cmath>
#include <deque>
#include <functional>
#include <limits>
#include <vector>

Q_DECLARE_METATYPE(const CubicBezierEasing *)

namespace {

constexpr double infinity = std::numeric_limits<double>::infinity();
constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();

// Row data holds the easings by address: the presets where they are, the
// others here.
const CubicBezierEasing *kept(double x1, double y1, double x2, double y2) {
  static std::deque<CubicBezierEasing> easings;
  return &easings.emplace_back(x1, y1, x2, y2);
}

using BezierReference::Handles;
using BezierReference::referenceT;

// Within tolerance relative to the size of the expected slope, which runs
// high near a flat x.
bool closeSlope(double actual, double expected, double tolerance) {
  return std::abs(actual - expected) <= tolerance * std::max(1.0, std::abs(expected));
}

bool sameSlope(double actual, double expected) {
  if (std::isinf(expected))
    return actual == expected;
  return std::abs(actual - expected) <= 1e-12 * std::max(1.0, std::abs(expected));
}

QByteArray at(double u) { return QByteArray("at u = ") + QByteArray::number(u, 'g', 17); }

const NamedEasing &named(const char *name) {
  const NamedEasing *easing = findNamedEasing(name);
  if (!easing)
    qFatal("no easing called %s", name);
  return *easing;
}

// The easing of the same family in the given phase: "easeOutBack" -> "easeInBack".
const NamedEasing &partner(const NamedEasing &easing, NamedEasing::Phase phase) {
  for (const NamedEasing &other : namedEasings)
    if (other.family() == easing.family() && other.phase() == phase)
      return other;
  qFatal("no partner");
}

// Rows of an easing's name, a u and the number expected there.
void addNamedColumns(const char *expected) {
  QTest::addColumn<QByteArray>("name");
  QTest::addColumn<double>("u");
  QTest::addColumn<double>(expected);
}

void addNamedRow(const char *name, double u, double expected) {
  QTest::addRow("%s at %g", name, u) << QByteArray(name) << u << expected;
}

struct Extremum {
  double u;
  double t;
};

// The largest of direction * f on [low, hi]: a dense scan, then golden
// section search around the best sample.
Extremum extremumOf(const std::function<double(double)> &f, double low, double high, double direction) {
  const int samples = 20000;
  const double spacing = (high - low) / samples;
  double best = low;
  for (int i = 1; i <= samples; ++i) {
    const double u = low + i * spacing;
    if (direction * f(u) > direction * f(best))
      best = u;
  }
  double a = std::max(low, best - spacing);
  double b = std::min(high, best + spacing);
  const double ratio = (std::sqrt(5.0) - 1.0) / 2.0;
  while (b - a > 1e-12) {
    const double c = b - ratio * (b - a);
    const double d = a + ratio * (b - a);
    if (direction * f(c) > direction * f(d))
      b = d;
    else
      a = c;
  }
  const double u = (a + b) / 2.0;
  return {u, f(u)};
}

}  // namespace

class TestEasingFamilies : public QObject {
  Q_OBJECT

private slots:
  void bezierValue_data();
  void bezierValue();
  void bezierSlope_data() { bezierValue_data(); }
  void bezierSlope();
  void bezierSecondDerivative_data() { bezierValue_data(); }
  void bezierSecondDerivative();
  void bezierSecondDerivativeLimits_data();
  void bezierSecondDerivativeLimits();
  void bezierFlatPoints_data();
  void bezierFlatPoints();
  void bezierSlopeLimits_data();
  void bezierSlopeLimits();
  void bezierClampsHandles_data();
  void bezierClampsHandles();
  void bezierClampsU();

  void namedTable();
  void namedEnds_data() { everyNamedEasing(); }
  void namedEnds();
  void namedSymmetry_data() { everyNamedEasing(); }
  void namedSymmetry();
  void namedSlope_data() { everyNamedEasing(); }
  void namedSlope();
  void namedSecondDerivative_data() { everyNamedEasing(); }
  void namedSecondDerivative();
  void namedValues_data();
  void namedValues();
  void namedExtremes_data();
  void namedExtremes();
  void namedSlopeLimits_data();
  void namedSlopeLimits();

private:
  static void everyNamedEasing();
};

void TestEasingFamilies::bezierValue_data() {
  QTest::addColumn<const CubicBezierEasing *>("bezier");
  QTest::addColumn<double>("x1");
  QTest::addColumn<double>("y1");
  QTest::addColumn<double>("x2");
  QTest::addColumn<double>("y2");
  const auto add = [](const char *name, const CubicBezierEasing *easing, Handles h) {
    QTest::newRow(name) << easing << h.x1 << h.y1 << h.x2 << h.y2;
  };
  const auto addHandles = [&add](const char *name, Handles h) { add(name, kept(h.x1, h.y1, h.x2, h.y2), h); };
  add("ease", &CubicBezierPresets::ease, {0.25, 0.1, 0.25, 1.0});
  add("ease-in", &CubicBezierPresets::easeIn, {0.42, 0.0, 1.0, 1.0});
  add("ease-out", &CubicBezierPresets::easeOut, {0.0, 0.0, 0.58, 1.0});
  add("ease-in-out", &CubicBezierPresets::easeInOut, {0.42, 0.0, 0.58, 1.0});
  add("linear", &CubicBezierPresets::linear, {0.0, 0.0, 1.0, 1.0});
  addHandles("overshoot at both ends", {0.68, -0.6, 0.32, 1.6});
  addHandles("y at its limits", {0.5, -2.0, 0.5, 3.0});
  addHandles("y at its limits, reversed", {0.2, 3.0, 0.8, -2.0});
  addHandles("x flat at 0", {0.0, 0.8, 0.0, -0.6});
  addHandles("x flat at 0, y at its limits", {0.0, -2.0, 0.0, 3.0});
  addHandles("x flat at 1", {1.0, 1.7, 1.0, -0.4});
  addHandles("x flat at 1, y at its limits", {1.0, 3.0, 1.0, -2.0});
  addHandles("x flat in the middle", {1.0, 0.3, 0.0, 0.7});
  addHandles("steep handles", {0.9, 0.05, 0.1, 0.95});
}

void TestEasingFamilies::bezierValue() {
  QFETCH(const CubicBezierEasing *, bezier);
  const CubicBezierEasing &easing = *bezier;
  QFETCH(double, x1);
  QFETCH(double, y1);
  QFETCH(double, x2);
  QFETCH(double, y2);
  const Handles handles{x1, y1, x2, y2};
  QCOMPARE(easing.value(0.0), 0.0);
  QCOMPARE(easing.value(1.0), 1.0);
  // Not u = 1/2, where the reference's bisection cannot say which s gives
  // x = 1/2 if x is flat there: bezierFlatPoints checks that.
  for (double u : {1e-300, 1e-20, 1e-9, 0.001, 0.01, 0.05, 0.1, 0.2, 0.3, 0.4, 0.499, 0.501, 0.6, 0.7, 0.8,
                   0.9, 0.95, 0.99, 0.999, 1.0 - 1e-9}) {
    const double expected = double(referenceT(handles, u));
    QVERIFY2(std::abs(easing.value(u) - expected) <= 1e-7,
             at(u) + ": " + QByteArray::number(easing.value(u), 'g', 17) + " for " +
                 QByteArray::number(expected, 'g', 17));
  }
}

void TestEasingFamilies::bezierSlope() {
  QFETCH(const CubicBezierEasing *, bezier);
  const CubicBezierEasing &easing = *bezier;
  QFETCH(double, x1);
  QFETCH(double, y1);
  QFETCH(double, x2);
  QFETCH(double, y2);
  const Handles handles{x1, y1, x2, y2};
  const long double h = 1e-6L;
  // Off u = 1/2, where x may be flat (x1 = 1, x2 = 0) and the slope has
  // no bound.
  for (int k = 0; k < 50; ++k) {
    const double u = (k + 0.5) / 50.0;
    const double expected = double((referenceT(handles, u + h) - referenceT(handles, u - h)) / (2.0L * h));
    QVERIFY2(closeSlope(easing.slope(u), expected, 1e-6),
             at(u) + ": " + QByteArray::number(easing.slope(u), 'g', 17) + " for " +
                 QByteArray::number(expected, 'g', 17));
  }
}

// The second difference of the reference, in extended precision, off u
// = 0, 1/2 and 1.
void TestEasingFamilies::bezierSecondDerivative() {
  QFETCH(const CubicBezierEasing *, bezier);
  QFETCH(double, x1);
  QFETCH(double, y1);
  QFETCH(double, x2);
  QFETCH(double, y2);
  const Handles handles{x1, y1, x2, y2};
  const long double h = 1e-5L;
  for (int k = 0; k < 50; ++k) {
    const double u = (k + 0.5) / 50.0;
    const double expected =
        double((referenceT(handles, u + h) - 2.0L * referenceT(handles, u) + referenceT(handles, u - h)) / (h * h));
    QVERIFY2(closeSlope(bezier->secondDerivative(u), expected, 1e-5),
             at(u) + ": " + QByteArray::number(bezier->secondDerivative(u), 'g', 17) + " for " +
                 QByteArray::number(expected, 'g', 17));
  }
}

// Worked out by hand from the expansions at the flat end: for ease-out
// (x1 = y1 = 0), x = 3 x2 s^2 + ..., t = (y2 / x2) u + c u^(3/2) + ... with
// c < 0, so t'' falls without bound as u -> 0; ease-in is its mirror image
// (t_in(u) = 1 - t_out(1 - u), t_in'' = -t_out''), and linear's t = u has
// no rate at all.
void TestEasingFamilies::bezierSecondDerivativeLimits_data() {
  QTest::addColumn<const CubicBezierEasing *>("bezier");
  QTest::addColumn<double>("u");
  QTest::addColumn<double>("rate");
  QTest::newRow("ease-out at 0") << &CubicBezierPresets::easeOut << 0.0 << -infinity;
  QTest::newRow("ease-in at 1") << &CubicBezierPresets::easeIn << 1.0 << infinity;
  QTest::newRow("linear at 0") << &CubicBezierPresets::linear << 0.0 << 0.0;
  QTest::newRow("linear at 1") << &CubicBezierPresets::linear << 1.0 << 0.0;
  // Not flat: ease-in-out at 0 has x'(0) = 3 x1 = 1.26, y'(0) = 3 y1 = 0
  // and y''(0) = 6 (y2 - 2 y1) = 6, so t'' = 6 * 1.26 / 1.26^3.
  QTest::newRow("ease-in-out at 0") << &CubicBezierPresets::easeInOut << 0.0 << 6.0 / (1.26 * 1.26);
}

void TestEasingFamilies::bezierSecondDerivativeLimits() {
  QFETCH(const CubicBezierEasing *, bezier);
  QFETCH(double, u);
  QFETCH(double, rate);
  if (std::isinf(rate))
    QCOMPARE(bezier->secondDerivative(u), rate);
  else
    QVERIFY2(std::abs(bezier->secondDerivative(u) - rate) < 1e-12,
             QByteArray::number(bezier->secondDerivative(u), 'g', 17).constData());
}

// Where x is flat, a u next to that point has its s far from it (s =
// cbrt(u) for x = s^3), and near 1 only 1 - u keeps the digits that say
// how far: closed forms give the exact s to check against. x1 = x2 = 0
// gives x = s^3, x1 = x2 = 1 gives x = 1 - (1 - s)^3, and x1 = 1, x2 = 0
// gives x = 1/2 + 4 (s - 1/2)^3.
enum class FlatPoint { AtZero, AtOne, InTheMiddle };
Q_DECLARE_METATYPE(FlatPoint)

void TestEasingFamilies::bezierFlatPoints_data() {
  QTest::addColumn<FlatPoint>("flatPoint");
  QTest::addColumn<double>("y1");
  QTest::addColumn<double>("y2");
  QTest::addColumn<double>("u");
  const double belowOne = std::nextafter(1.0, 0.0);
  const struct {
    FlatPoint flatPoint;
    const char *name;
    std::vector<double> us;
  } cases[] = {
      {FlatPoint::AtZero, "x flat at 0", {5e-324, 1e-300, 1e-18, 0.3, 0.7, 1.0 - 1e-15, belowOne}},
      {FlatPoint::AtOne, "x flat at 1", {5e-324, 1e-300, 1e-18, 0.3, 0.7, 1.0 - 1e-15, belowOne}},
      {FlatPoint::InTheMiddle, "x flat in the middle", {1e-300, 0.3, 0.5 - 1e-12, 0.5, 0.5 + 1e-12, 0.7, belowOne}},
  };
  for (const auto &c : cases) {
    for (double u : c.us) {
      QTest::addRow("%s, y out of range, u = %.17g", c.name, u) << c.flatPoint << -2.0 << 3.0 << u;
      QTest::addRow("%s, y reversed, u = %.17g", c.name, u) << c.flatPoint << 3.0 << -2.0 << u;
      QTest::addRow("%s, y inside, u = %.17g", c.name, u) << c.flatPoint << 0.4 << 0.9 << u;
    }
  }
}

void TestEasingFamilies::bezierFlatPoints() {
  QFETCH(FlatPoint, flatPoint);
  QFETCH(double, y1);
  QFETCH(double, y2);
  QFETCH(double, u);
  const long double exactU = u;
  long double s = 0.0L;
  double x1 = 0.0;
  double x2 = 0.0;
  switch (flatPoint) {
  case FlatPoint::AtZero:
    s = std::cbrt(exactU);
    break;
  case FlatPoint::AtOne:
    x1 = x2 = 1.0;
    s = 1.0L - std::cbrt(1.0L - exactU);
    break;
  case FlatPoint::InTheMiddle:
    x1 = 1.0;
    s = 0.5L + std::cbrt((exactU - 0.5L) / 4.0L);
    break;
  }
  const CubicBezierEasing easing(x1, y1, x2, y2);
  const double expected = double(BezierReference::bernstein(y1, y2, s));
  QVERIFY2(std::abs(easing.value(u) - expected) <= 1e-7,
           QByteArray::number(easing.value(u), 'g', 17) + " for " + QByteArray::number(expected, 'g', 17));
}

// The slope where x' = 0, worked out by hand as the limit of y'/x': the
// ratio of the first derivatives that are not both zero, with
// B'(0) = 3 p1, B'(1) = 3 (1 - p2), B''(0) = 6 (p2 - 2 p1),
// B''(1) = 6 (p1 - 2 p2 + 1) for the handle coordinates p1 and p2.
void TestEasingFamilies::bezierSlopeLimits_data() {
  QTest::addColumn<const CubicBezierEasing *>("bezier");
  QTest::addColumn<double>("u");
  QTest::addColumn<double>("slope");
  const auto add = [](const char *name, const CubicBezierEasing *easing, double u, double slope) {
    QTest::addRow("%s at %g", name, u) << easing << u << slope;
  };
  add("ease", &CubicBezierPresets::ease, 0.0, 0.4);
  add("ease", &CubicBezierPresets::ease, 1.0, 0.0);
  add("ease-in", &CubicBezierPresets::easeIn, 0.0, 0.0);
  add("ease-in", &CubicBezierPresets::easeIn, 1.0, 1.0 / 0.58);
  add("ease-out", &CubicBezierPresets::easeOut, 0.0, 1.0 / 0.58);
  add("ease-out", &CubicBezierPresets::easeOut, 1.0, 0.0);
  add("ease-in-out", &CubicBezierPresets::easeInOut, 0.0, 0.0);
  add("ease-in-out", &CubicBezierPresets::easeInOut, 1.0, 0.0);
  add("linear", &CubicBezierPresets::linear, 0.0, 1.0);
  add("linear", &CubicBezierPresets::linear, 1.0, 1.0);
  add("x flat at 0, rising", kept(0.0, 0.8, 0.0, -0.6), 0.0, infinity);
  add("x flat at 0, rising", kept(0.0, 0.8, 0.0, -0.6), 1.0, 1.6);
  add("x flat at 0, falling", kept(0.0, -2.0, 0.0, 3.0), 0.0, -infinity);
  add("x flat at 0, falling", kept(0.0, -2.0, 0.0, 3.0), 1.0, -2.0);
  add("x flat at 0, y'(0) = 0", kept(0.0, 0.0, 0.0, 0.5), 0.0, infinity);
  add("x and y both s^3", kept(0.0, 0.0, 0.0, 0.0), 0.0, 1.0);
  add("x flat at 1, rising", kept(1.0, 1.7, 1.0, -0.4), 0.0, 1.7);
  add("x flat at 1, rising", kept(1.0, 1.7, 1.0, -0.4), 1.0, infinity);
  add("x flat at 1, falling", kept(1.0, 3.0, 1.0, 3.0), 1.0, -infinity);
  add("x flat in the middle", kept(1.0, 0.0, 0.0, 1.0), 0.5, infinity);
  add("x flat in the middle", kept(1.0, 0.0, 0.0, 1.0), 0.0, 0.0);
}

void TestEasingFamilies::bezierSlopeLimits() {
  QFETCH(const CubicBezierEasing *, bezier);
  const CubicBezierEasing &easing = *bezier;
  QFETCH(double, u);
  QFETCH(double, slope);
  QVERIFY2(sameSlope(easing.slope(u), slope), QByteArray::number(easing.slope(u), 'g', 17));
}

void TestEasingFamilies::bezierClampsHandles_data() {
  QTest::addColumn<double>("x1");
  QTest::addColumn<double>("y1");
  QTest::addColumn<double>("x2");
  QTest::addColumn<double>("y2");
  QTest::addColumn<double>("keptX1");
  QTest::addColumn<double>("keptY1");
  QTest::addColumn<double>("keptX2");
  QTest::addColumn<double>("keptY2");
  QTest::newRow("in range") << 0.3 << -1.5 << 0.9 << 2.5 << 0.3 << -1.5 << 0.9 << 2.5;
  QTest::newRow("below") << -0.5 << -7.0 << -0.1 << -2.5 << 0.0 << -2.0 << 0.0 << -2.0;
  QTest::newRow("above") << 1.5 << 3.5 << 4.0 << 9.0 << 1.0 << 3.0 << 1.0 << 3.0;
  QTest::newRow("infinite") << infinity << -infinity << -infinity << infinity << 1.0 << -2.0 << 0.0 << 3.0;
  QTest::newRow("not a number") << notANumber << notANumber << notANumber << notANumber << 0.0 << 0.0 << 0.0
                                << 0.0;
}

void TestEasingFamilies::bezierClampsHandles() {
  QFETCH(double, x1);
  QFETCH(double, y1);
  QFETCH(double, x2);
  QFETCH(double, y2);
  QFETCH(double, keptX1);
  QFETCH(double, keptY1);
  QFETCH(double, keptX2);
  QFETCH(double, keptY2);
  const CubicBezierEasing easing(x1, y1, x2, y2);
  QCOMPARE(easing.x1(), keptX1);
  QCOMPARE(easing.y1(), keptY1);
  QCOMPARE(easing.x2(), keptX2);
  QCOMPARE(easing.y2(), keptY2);
  // The curve is the one of the kept handles.
  const Handles keptHandles{keptX1, keptY1, keptX2, keptY2};
  for (double u : {0.2, 0.45, 0.8})
    QVERIFY2(std::abs(easing.value(u) - double(referenceT(keptHandles, u))) <= 1e-7, at(u));
}

void TestEasingFamilies::bezierClampsU() {
  const CubicBezierEasing easing(0.6, -0.8, 0.3, 1.9);
  QCOMPARE(easing.value(-0.5), 0.0);
  QCOMPARE(easing.value(-infinity), 0.0);
  QCOMPARE(easing.value(notANumber), 0.0);
  QCOMPARE(easing.value(1.5), 1.0);
  QCOMPARE(easing.value(infinity), 1.0);
  QCOMPARE(easing.slope(-0.5), easing.slope(0.0));
  QCOMPARE(easing.slope(notANumber), easing.slope(0.0));
  QCOMPARE(easing.slope(1.5), easing.slope(1.0));
}

void TestEasingFamilies::everyNamedEasing() {
  QTest::addColumn<QByteArray>("name");
  for (const NamedEasing &easing : namedEasings)
    QTest::newRow(std::string(easing.name()).c_str()) << QByteArray(easing.name().data(), int(easing.name().size()));
}

void TestEasingFamilies::namedTable() {
  const char *const families[] = {"Sine", "Quad", "Cubic", "Quart", "Quint",
                                  "Expo", "Circ", "Back",  "Elastic", "Bounce"};
  const char *const phases[] = {"easeIn", "easeOut", "easeInOut"};
  const NamedEasing::Phase phaseValues[] = {NamedEasing::Phase::In, NamedEasing::Phase::Out,
                                            NamedEasing::Phase::InOut};
  QCOMPARE(int(namedEasings.size()), 30);
  int row = 0;
  for (int family = 0; family < 10; ++family) {
    for (int phase = 0; phase < 3; ++phase, ++row) {
      const std::string name = std::string(phases[phase]) + families[family];
      const NamedEasing &easing = namedEasings[row];
      QCOMPARE(std::string(easing.name()), name);
      QCOMPARE(int(easing.family()), family);
      QVERIFY(easing.phase() == phaseValues[phase]);
      QCOMPARE(findNamedEasing(name), &easing);
    }
  }
  for (const char *unknown : {"", "easeinsine", "EaseInSine", "easeInSine ", "easeIn", "easeInOutBounces"})
    QVERIFY2(findNamedEasing(unknown) == nullptr, unknown);
}

void TestEasingFamilies::namedEnds() {
  QFETCH(QByteArray, name);
  const NamedEasing &easing = named(name);
  QCOMPARE(easing.value(0.0), 0.0);
  QCOMPARE(easing.value(1.0), 1.0);
  QCOMPARE(easing.value(-0.25), 0.0);
  QCOMPARE(easing.value(notANumber), 0.0);
  QCOMPARE(easing.value(1.25), 1.0);
  QCOMPARE(easing.slope(-0.25), easing.slope(0.0));
  QCOMPARE(easing.slope(1.25), easing.slope(1.0));
  if (easing.phase() == NamedEasing::Phase::InOut)
    QCOMPARE(easing.value(0.5), 0.5);
}

// Out is in turned about (1/2, 1/2); in-out is symmetric about that point
// itself and follows in, at double speed and half height, up to it.
void TestEasingFamilies::namedSymmetry() {
  QFETCH(QByteArray, name);
  const NamedEasing &easing = named(name);
  const NamedEasing &in = partner(easing, NamedEasing::Phase::In);
  for (int k = 1; k < 100; ++k) {
    const double u = k / 100.0;
    switch (easing.phase()) {
    case NamedEasing::Phase::In:
      break;
    case NamedEasing::Phase::Out:
      QVERIFY2(std::abs(easing.value(u) - (1.0 - in.value(1.0 - u))) <= 1e-12, at(u));
      break;
    case NamedEasing::Phase::InOut:
      QVERIFY2(std::abs(easing.value(u) - (1.0 - easing.value(1.0 - u))) <= 1e-12, at(u));
      // Back and Elastic ease in and out with an overshoot and a period of
      // their own.
      if (easing.family() != NamedEasing::Family::Back && easing.family() != NamedEasing::Family::Elastic &&
          u < 0.5)
        QVERIFY2(std::abs(easing.value(u) - in.value(2.0 * u) / 2.0) <= 1e-12, at(u));
      break;
    }
  }
}

// Bounce's slope jumps where it lands on 1 (at 1, 2 and 2.5 over 2.75 for
// out, mirrored for in, halved about 1/2 for in-out): the central
// difference keeps away from those, and from u = 1/2, where in-out's
// curvature jumps (namedSlopeLimits has the slope there).
namespace {

// Whether u lies within 2 h of a place where Bounce lands and its slope
// jumps, in any of its phases.
bool nearAJump(const NamedEasing &easing, double u, double h) {
  if (easing.family() != NamedEasing::Family::Bounce)
    return false;
  for (double landing : {1.0 / 2.75, 2.0 / 2.75, 2.5 / 2.75})
    for (double jump : {landing, 1.0 - landing, (1.0 - landing) / 2.0, (1.0 + landing) / 2.0})
      if (std::abs(u - jump) <= 2.0 * h)
        return true;
  return false;
}

// A derivative of the easing against the central differences of the one
// below it, off Bounce's landings.
void compareWithDifferences(const NamedEasing &easing, double (NamedEasing::*lower)(double) const,
                            double (NamedEasing::*derivative)(double) const, double tolerance) {
  const double h = 1e-6;
  for (int k = 0; k < 200; ++k) {
    const double u = (k + 0.5) / 200.0;
    if (nearAJump(easing, u, h))
      continue;
    const double expected = ((easing.*lower)(u + h) - (easing.*lower)(u - h)) / (2.0 * h);
    const double actual = (easing.*derivative)(u);
    QVERIFY2(closeSlope(actual, expected, tolerance),
             at(u) + ": " + QByteArray::number(actual, 'g', 17) + " for " + QByteArray::number(expected, 'g', 17));
  }
}

}  // namespace

void TestEasingFamilies::namedSlope() {
  QFETCH(QByteArray, name);
  compareWithDifferences(named(name), &NamedEasing::value, &NamedEasing::slope, 1e-6);
}

void TestEasingFamilies::namedSecondDerivative() {
  QFETCH(QByteArray, name);
  const NamedEasing &easing = named(name);
  compareWithDifferences(easing, &NamedEasing::slope, &NamedEasing::secondDerivative, 1e-5);
  if (QTest::currentTestFailed())
    return;
  // Circ's rate has no bound where its slope has none; every other is a
  // number at both ends.
  for (const double u : {0.0, 1.0}) {
    const double rate = easing.secondDerivative(u);
    QVERIFY2(!std::isnan(rate) && (std::isfinite(rate) || std::isinf(easing.slope(u))), at(u));
  }
}

// Worked out by hand: powers of 1/2, cos 45 degrees, sin 30 and 130
// degrees, c1 = 1.70158 and c2 = 2.5949095, and Bounce's parabola through
// u = 1/2, 7.5625 (1/2 - 1.5/2.75)^2 + 0.75 = 0.765625.
void TestEasingFamilies::namedValues_data() {
  addNamedColumns("t");
  addNamedRow("easeInSine", 0.5, 0.29289321881345248);
  addNamedRow("easeOutSine", 0.5, 0.70710678118654752);
  addNamedRow("easeInOutSine", 0.25, 0.14644660940672624);
  addNamedRow("easeInQuad", 0.5, 0.25);
  addNamedRow("easeOutQuad", 0.25, 0.4375);
  addNamedRow("easeInOutQuad", 0.25, 0.125);
  addNamedRow("easeInCubic", 0.5, 0.125);
  addNamedRow("easeOutCubic", 0.5, 0.875);
  addNamedRow("easeInOutCubic", 0.25, 0.0625);
  addNamedRow("easeInQuart", 0.5, 0.0625);
  addNamedRow("easeInOutQuart", 0.25, 0.03125);
  addNamedRow("easeInQuint", 0.5, 0.03125);
  addNamedRow("easeInOutQuint", 0.25, 0.015625);
  addNamedRow("easeInExpo", 0.5, 0.03125);
  addNamedRow("easeOutExpo", 0.5, 0.96875);
  addNamedRow("easeInOutExpo", 0.25, 0.015625);
  addNamedRow("easeInCirc", 0.5, 0.13397459621556135);
  addNamedRow("easeOutCirc", 0.5, 0.86602540378443865);
  addNamedRow("easeInOutCirc", 0.25, 0.066987298107780677);
  addNamedRow("easeInBack", 0.5, -0.0876975);
  addNamedRow("easeInOutBack", 0.25, -0.09968184375);
  addNamedRow("easeInOutBack", 0.5, 0.5);
  addNamedRow("easeInElastic", 0.5, -0.015625);
  addNamedRow("easeOutElastic", 0.1, 1.25);
  addNamedRow("easeInOutElastic", 0.25, 0.011969444423734);
  addNamedRow("easeInBounce", 0.5, 0.234375);
  addNamedRow("easeOutBounce", 0.5, 0.765625);
  addNamedRow("easeInOutBounce", 0.25, 0.1171875);
  addNamedRow("easeInOutBounce", 0.75, 0.8828125);
  addNamedRow("easeOutBounce", 1.0 / 2.75, 1.0);
  addNamedRow("easeOutBounce", 2.0 / 2.75, 1.0);
  addNamedRow("easeOutBounce", 2.5 / 2.75, 1.0);
}

void TestEasingFamilies::namedValues() {
  QFETCH(QByteArray, name);
  QFETCH(double, u);
  QFETCH(double, t);
  const double value = named(name).value(u);
  QVERIFY2(std::abs(value - t) <= 1e-12, QByteArray::number(value, 'g', 17));
}

// The overshoots, found by search: easeInBack's dip lies where
// 3 c3 u^2 = 2 c1 u.
void TestEasingFamilies::namedExtremes_data() {
  QTest::addColumn<QByteArray>("name");
  QTest::addColumn<double>("direction");
  QTest::addColumn<double>("u");
  QTest::addColumn<double>("t");
  QTest::newRow("easeInBack's minimum") << QByteArray("easeInBack") << -1.0 << 0.4199 << -0.1000;
  QTest::newRow("easeOutBack's maximum") << QByteArray("easeOutBack") << 1.0 << 0.5801 << 1.1000;
  QTest::newRow("easeInOutBack's minimum") << QByteArray("easeInOutBack") << -1.0 << 0.2406 << -0.1002;
  QTest::newRow("easeInOutBack's maximum") << QByteArray("easeInOutBack") << 1.0 << 0.7594 << 1.1002;
  QTest::newRow("easeOutElastic's maximum") << QByteArray("easeOutElastic") << 1.0 << 0.1347 << 1.3731;
  QTest::newRow("easeInElastic's minimum") << QByteArray("easeInElastic") << -1.0 << 0.8653 << -0.3731;
}

void TestEasingFamilies::namedExtremes() {
  QFETCH(QByteArray, name);
  QFETCH(double, direction);
  QFETCH(double, u);
  QFETCH(double, t);
  const NamedEasing &easing = named(name);
  const Extremum found = extremumOf([&easing](double v) { return easing.value(v); }, 0.0, 1.0, direction);
  // Four decimals, as the values are quoted.
  QVERIFY2(std::abs(found.u - u) <= 6e-5, QByteArray::number(found.u, 'g', 9));
  QVERIFY2(std::abs(found.t - t) <= 6e-5, QByteArray::number(found.t, 'g', 9));
  QVERIFY2(std::abs(easing.slope(found.u)) <= 1e-6, QByteArray::number(easing.slope(found.u), 'g', 9));
}

// Slopes at the ends and the middle, by hand: n u^(n - 1) for the powers,
// u / sqrt(1 - u^2) for Circ, 10 ln 2 where Expo and Elastic ease in and
// out meet, and Bounce's parabolas 2 n1 (u - centre): the first lands at
// 1/2.75 with 2 n1 / 2.75 = 5.5, and the second, centred 0.5 / 2.75 further
// on, leaves with -2.75.
void TestEasingFamilies::namedSlopeLimits_data() {
  addNamedColumns("slope");
  addNamedRow("easeInQuad", 0.0, 0.0);
  addNamedRow("easeInQuad", 1.0, 2.0);
  addNamedRow("easeOutQuad", 0.0, 2.0);
  addNamedRow("easeOutQuad", 1.0, 0.0);
  addNamedRow("easeInOutCubic", 0.5, 3.0);
  addNamedRow("easeInOutQuint", 0.5, 5.0);
  addNamedRow("easeInOutExpo", 0.5, 10.0 * std::log(2.0));
  addNamedRow("easeInOutElastic", 0.5, 10.0 * std::log(2.0));
  addNamedRow("easeInOutBounce", 0.5, 0.0);
  addNamedRow("easeInSine", 1.0, std::acos(-1.0) / 2.0);
  addNamedRow("easeOutSine", 0.0, std::acos(-1.0) / 2.0);
  addNamedRow("easeInCirc", 1.0, infinity);
  addNamedRow("easeOutCirc", 0.0, infinity);
  addNamedRow("easeInOutCirc", 0.5, infinity);
  addNamedRow("easeInCirc", 0.0, 0.0);
  addNamedRow("easeInBack", 0.0, 0.0);
  addNamedRow("easeOutBounce", 0.0, 0.0);
  addNamedRow("easeOutBounce", 0.25, 2.0 * 7.5625 * 0.25);
  addNamedRow("easeOutBounce", 1.0 / 2.75, -2.75);
  addNamedRow("easeOutBounce", std::nextafter(1.0 / 2.75, 0.0), 5.5);
  addNamedRow("easeInBounce", 1.0, 0.0);
}

void TestEasingFamilies::namedSlopeLimits() {
  QFETCH(QByteArray, name);
  QFETCH(double, u);
  QFETCH(double, slope);
  const double actual = named(name).slope(u);
  QVERIFY2(sameSlope(actual, slope), QByteArray::number(actual, 'g', 17));
}

QTEST_APPLESS_MAIN(TestEasingFamilies)
#include "tst_easingfamilies.moc"
