// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "curves/namedeasing.h"

#include "curves/unitinterval.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double pi = 3.14159265358979323846;
constexpr double ln2 = 0.69314718055994530942;

// The cheat sheets' constants: Back's overshoot (c1, and c2 for in-out),
// Elastic's angular frequencies (c4 and, for in-out, c5), Bounce's
// parabolas (n1) and their spacing (d1).
constexpr double c1 = 1.70158;
constexpr double c2 = c1 * 1.525;
constexpr double c4 = 2.0 * pi / 3.0;
constexpr double c5 = 2.0 * pi / 4.5;
constexpr double n1 = 7.5625;
constexpr double d1 = 2.75;

// A family's "in" shape on [0, 1], its slope and the slope's rate.
struct Shape {
  double (*value)(double);
  double (*slope)(double);
  double (*secondDerivative)(double);
};

template <int exponent> constexpr Shape power{
    [](double x) { return std::pow(x, exponent); },
    [](double x) { return exponent * std::pow(x, exponent - 1); },
    [](double x) { return exponent * (exponent - 1) * std::pow(x, exponent - 2); }};

// (c + 1) x^3 - c x^2: dips below 0 before rising, the deeper the larger c.
double back(double x, double c) { return x * x * ((c + 1.0) * x - c); }
double backSlope(double x, double c) { return x * (3.0 * (c + 1.0) * x - 2.0 * c); }
double backSecondDerivative(double x, double c) { return 6.0 * (c + 1.0) * x - 2.0 * c; }

// -2^(10 x - 10) sin((10 x - shift) w): a growing oscillation that ends at
// 1 for x = 1.
double elastic(double x, double w, double shift) {
  return -std::exp2(10.0 * x - 10.0) * std::sin((10.0 * x - shift) * w);
}
double elasticSlope(double x, double w, double shift) {
  const double angle = (10.0 * x - shift) * w;
  return -std::exp2(10.0 * x - 10.0) * 10.0 * (ln2 * std::sin(angle) + w * std::cos(angle));
}
double elasticSecondDerivative(double x, double w, double shift) {
  const double angle = (10.0 * x - shift) * w;
  return -std::exp2(10.0 * x - 10.0) * 100.0 *
         ((ln2 * ln2 - w * w) * std::sin(angle) + 2.0 * ln2 * w * std::cos(angle));
}

// Bounce is written as its "out" shape: parabolas n1 (x - centre)^2 + floor
// that land on 1 at x = 1/d1, 2/d1 and 2.5/d1, each bounce lower.
struct Parabola {
  double centre;
  double floor;
};
Parabola bounceParabola(double x) {
  if (x < 1.0 / d1)
    return {0.0, 0.0};
  if (x < 2.0 / d1)
    return {1.5 / d1, 0.75};
  if (x < 2.5 / d1)
    return {2.25 / d1, 0.9375};
  return {2.625 / d1, 0.984375};
}
double bounceOut(double x) {
  const Parabola parabola = bounceParabola(x);
  return n1 * (x - parabola.centre) * (x - parabola.centre) + parabola.floor;
}
double bounceOutSlope(double x) { return 2.0 * n1 * (x - bounceParabola(x).centre); }

constexpr Shape sine{[](double x) { return 1.0 - std::cos(x * pi / 2.0); },
                     [](double x) { return pi / 2.0 * std::sin(x * pi / 2.0); },
                     [](double x) { return pi * pi / 4.0 * std::cos(x * pi / 2.0); }};
constexpr Shape expo{[](double x) { return std::exp2(10.0 * x - 10.0); },
                     [](double x) { return 10.0 * ln2 * std::exp2(10.0 * x - 10.0); },
                     [](double x) { return 100.0 * ln2 * ln2 * std::exp2(10.0 * x - 10.0); }};
constexpr Shape circ{[](double x) { return 1.0 - std::sqrt(1.0 - x * x); },
                     [](double x) { return x / std::sqrt(1.0 - x * x); },
                     [](double x) { return 1.0 / std::pow(1.0 - x * x, 1.5); }};
constexpr Shape backIn{[](double x) { return back(x, c1); }, [](double x) { return backSlope(x, c1); },
                       [](double x) { return backSecondDerivative(x, c1); }};
constexpr Shape backInOut{[](double x) { return back(x, c2); }, [](double x) { return backSlope(x, c2); },
                          [](double x) { return backSecondDerivative(x, c2); }};
constexpr Shape elasticIn{[](double x) { return elastic(x, c4, 10.75); },
                          [](double x) { return elasticSlope(x, c4, 10.75); },
                          [](double x) { return elasticSecondDerivative(x, c4, 10.75); }};
constexpr Shape elasticInOut{[](double x) { return elastic(x, c5, 11.125); },
                             [](double x) { return elasticSlope(x, c5, 11.125); },
                             [](double x) { return elasticSecondDerivative(x, c5, 11.125); }};
// Every bounce is a parabola of the same width.
constexpr Shape bounce{[](double x) { return 1.0 - bounceOut(1.0 - x); },
                       [](double x) { return bounceOutSlope(1.0 - x); },
                       [](double) { return -2.0 * n1; }};

// Back and Elastic ease in and out with a shape of their own: less
// overshoot, a longer period.
const Shape &shapeOf(NamedEasing::Family family, NamedEasing::Phase phase) {
  const bool inOut = phase == NamedEasing::Phase::InOut;
  switch (family) {
  case NamedEasing::Family::Sine:
    return sine;
  case NamedEasing::Family::Quad:
    return power<2>;
  case NamedEasing::Family::Cubic:
    return power<3>;
  case NamedEasing::Family::Quart:
    return power<4>;
  case NamedEasing::Family::Quint:
    return power<5>;
  case NamedEasing::Family::Expo:
    return expo;
  case NamedEasing::Family::Circ:
    return circ;
  case NamedEasing::Family::Back:
    return inOut ? backInOut : backIn;
  case NamedEasing::Family::Elastic:
    return inOut ? elasticInOut : elasticIn;
  case NamedEasing::Family::Bounce:
    break;
  }
  return bounce;
}

}  // namespace

double NamedEasing::value(double u) const {
  u = clampedToUnit(u);
  if (u == 0.0 || u == 1.0)
    return u;
  const Shape &shape = shapeOf(family_, phase_);
  switch (phase_) {
  case Phase::In:
    return shape.value(u);
  case Phase::Out:
    return 1.0 - shape.value(1.0 - u);
  case Phase::InOut:
    break;
  }
  return u < 0.5 ? shape.value(2.0 * u) / 2.0 : 1.0 - shape.value(2.0 - 2.0 * u) / 2.0;
}

// The mirror images keep the slope: d/du (1 - f(1 - u)) = f'(1 - u), and
// each half of in-out runs f at double speed and half height.
double NamedEasing::slope(double u) const {
  u = clampedToUnit(u);
  const Shape &shape = shapeOf(family_, phase_);
  switch (phase_) {
  case Phase::In:
    return shape.slope(u);
  case Phase::Out:
    return shape.slope(1.0 - u);
  case Phase::InOut:
    break;
  }
  return shape.slope(u < 0.5 ? 2.0 * u : 2.0 - 2.0 * u);
}

// The mirror image turns the rate over, and double speed doubles it.
double NamedEasing::secondDerivative(double u) const {
  u = clampedToUnit(u);
  const Shape &shape = shapeOf(family_, phase_);
  switch (phase_) {
  case Phase::In:
    return shape.secondDerivative(u);
  case Phase::Out:
    return -shape.secondDerivative(1.0 - u);
  case Phase::InOut:
    break;
  }
  return u < 0.5 ? 2.0 * shape.secondDerivative(2.0 * u) : -2.0 * shape.secondDerivative(2.0 - 2.0 * u);
}

namespace {

using Family = NamedEasing::Family;
using Phase = NamedEasing::Phase;

}  // namespace

const std::array<NamedEasing, 30> namedEasings{{
    {"easeInSine", Family::Sine, Phase::In},         {"easeOutSine", Family::Sine, Phase::Out},
    {"easeInOutSine", Family::Sine, Phase::InOut},   {"easeInQuad", Family::Quad, Phase::In},
    {"easeOutQuad", Family::Quad, Phase::Out},       {"easeInOutQuad", Family::Quad, Phase::InOut},
    {"easeInCubic", Family::Cubic, Phase::In},       {"easeOutCubic", Family::Cubic, Phase::Out},
    {"easeInOutCubic", Family::Cubic, Phase::InOut}, {"easeInQuart", Family::Quart, Phase::In},
    {"easeOutQuart", Family::Quart, Phase::Out},     {"easeInOutQuart", Family::Quart, Phase::InOut},
    {"easeInQuint", Family::Quint, Phase::In},       {"easeOutQuint", Family::Quint, Phase::Out},
    {"easeInOutQuint", Family::Quint, Phase::InOut}, {"easeInExpo", Family::Expo, Phase::In},
    {"easeOutExpo", Family::Expo, Phase::Out},       {"easeInOutExpo", Family::Expo, Phase::InOut},
    {"easeInCirc", Family::Circ, Phase::In},         {"easeOutCirc", Family::Circ, Phase::Out},
    {"easeInOutCirc", Family::Circ, Phase::InOut},   {"easeInBack", Family::Back, Phase::In},
    {"easeOutBack", Family::Back, Phase::Out},       {"easeInOutBack", Family::Back, Phase::InOut},
    {"easeInElastic", Family::Elastic, Phase::In},   {"easeOutElastic", Family::Elastic, Phase::Out},
    {"easeInOutElastic", Family::Elastic, Phase::InOut}, {"easeInBounce", Family::Bounce, Phase::In},
    {"easeOutBounce", Family::Bounce, Phase::Out},   {"easeInOutBounce", Family::Bounce, Phase::InOut},
}};

const NamedEasing *findNamedEasing(std::string_view name) {
  const auto found = std::find_if(namedEasings.begin(), namedEasings.end(),
                                  [name](const NamedEasing &easing) { return easing.name() == name; });
  return found == namedEasings.end() ? nullptr : &*found;
}
