// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "curves/cubicbeziereasing.h"

#include "curves/unitinterval.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

double clampedY(double y) {
  return std::isnan(y) ? 0.0 : std::clamp(y, CubicBezierEasing::lowestY, CubicBezierEasing::highestY);
}

}  // namespace

CubicBezierEasing::Cubic::Cubic(double p1, double p2)
    : a(1.0 + 3.0 * (p1 - p2)), b(3.0 * (p2 - 2.0 * p1)), c(3.0 * p1) {}

double CubicBezierEasing::Cubic::at(double s) const { return ((a * s + b) * s + c) * s; }

double CubicBezierEasing::Cubic::derivative(int k, double s) const {
  switch (k) {
  case 1:
    return (3.0 * a * s + 2.0 * b) * s + c;
  case 2:
    return 6.0 * a * s + 2.0 * b;
  default:
    return 6.0 * a;
  }
}

CubicBezierEasing::CubicBezierEasing(double x1, double y1, double x2, double y2)
    : x1_(clampedToUnit(x1)), y1_(clampedY(y1)), x2_(clampedToUnit(x2)), y2_(clampedY(y2)),
      x_(x1_, x2_), y_(y1_, y2_), mirroredX_(1.0 - x2_, 1.0 - x1_), mirroredY_(1.0 - y2_, 1.0 - y1_) {}

double CubicBezierEasing::value(double u) const {
  u = clampedToUnit(u);
  if (u <= 0.5)
    return y_.at(parameterFor(x_, u));
  return 1.0 - mirroredY_.at(parameterFor(mirroredX_, 1.0 - u));
}

// On the mirror image t = 1 - Y(r) where 1 - u = X(r), so dt/du is Y'/X'
// there too.
double CubicBezierEasing::slope(double u) const {
  u = clampedToUnit(u);
  if (u <= 0.5)
    return slopeAt(x_, y_, parameterFor(x_, u));
  return slopeAt(mirroredX_, mirroredY_, parameterFor(mirroredX_, 1.0 - u));
}

// On the mirror image dt/du = Y'/X' with dr/du = -1/X': the rate turns over.
double CubicBezierEasing::secondDerivative(double u) const {
  u = clampedToUnit(u);
  if (u <= 0.5)
    return secondDerivativeAt(x_, y_, parameterFor(x_, u));
  return -secondDerivativeAt(mirroredX_, mirroredY_, parameterFor(mirroredX_, 1.0 - u));
}

// Newton's method inside a bracket that every evaluation narrows. A step
// that would leave the bracket, or that shrinks less than half as fast as
// the one before it (near a flat x, where Newton crawls), is replaced by
// bisection, so the bracket at least halves every two steps.
double CubicBezierEasing::parameterFor(const Cubic &x, double u) {
  constexpr double tolerance = 1e-15;
  constexpr int maximumSteps = 200;
  double low = 0.0;
  double high = 1.0;
  double s = u;
  double step = 1.0;
  double previousStep = 1.0;
  for (int i = 0; i < maximumSteps; ++i) {
    const double miss = x.at(s) - u;
    if (miss == 0.0)
      break;
    (miss < 0.0 ? low : high) = s;
    const double newton = s - miss / x.derivative(1, s);
    const double newtonStep = std::abs(newton - s);
    previousStep = step;
    if (newton > low && newton < high && 2.0 * newtonStep <= previousStep) {
      step = newtonStep;
      s = newton;
    } else {
      step = 0.5 * (high - low);
      s = low + step;
    }
    if (step <= tolerance)
      break;
  }
  return s;
}

// x' >= 0, and where x' and x'' are both zero x''' > 0, so the loop always
// ends at a derivative of x that is positive. Near the flat point in the
// middle, x' may come out a rounding below zero: that counts as flat too,
// so the slope keeps its sign.
double CubicBezierEasing::slopeAt(const Cubic &x, const Cubic &y, double s) {
  for (int k = 1; k < 3; ++k) {
    const double dx = x.derivative(k, s);
    const double dy = y.derivative(k, s);
    if (dx > 0.0)
      return dy / dx;
    if (dy != 0.0)
      return std::copysign(std::numeric_limits<double>::infinity(), dy);
  }
  return y.derivative(3, s) / x.derivative(3, s);
}

// d/du (y'/x') = n / x'^3 with n = y'' x' - y' x''. n is at most quadratic
// in s (its third derivative cancels), while x'^3 vanishes to at least the
// third order where x' = 0: there the rate has no bound unless n is zero
// all along, and its sign is that of n's first Taylor term that is not zero.
double CubicBezierEasing::secondDerivativeAt(const Cubic &x, const Cubic &y, double s) {
  const double dx = x.derivative(1, s);
  const double n = y.derivative(2, s) * dx - y.derivative(1, s) * x.derivative(2, s);
  if (dx > 0.0)
    return n / (dx * dx * dx);
  const double dn = y.derivative(3, s) * dx - y.derivative(1, s) * x.derivative(3, s);
  const double ddn = y.derivative(3, s) * x.derivative(2, s) - y.derivative(2, s) * x.derivative(3, s);
  for (const double term : {n, dn, ddn})
    if (term != 0.0)
      return std::copysign(std::numeric_limits<double>::infinity(), term);
  return 0.0;
}
