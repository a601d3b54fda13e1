// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef CORVELIN_CURVES_CUBICBEZIEREASING_H
#define CORVELIN_CURVES_CUBICBEZIEREASING_H

// The easing of CSS's cubic-bezier(x1, y1, x2, y2): the cubic Bezier curve
// from (0, 0) to (1, 1) with the handles (x1, y1) and (x2, y2), read as
// t = y(s) where x(s) = u. With x1 and x2 in [0, 1], x rises monotonically
// from 0 to 1, so every u has exactly one s.
//
// Handles out of range are clamped, not rejected, so that a handle dragged
// past the edge stays on it: x1 and x2 into [0, 1] (outside, x could fold
// back and one u would have several t), y1 and y2 into [-2, 3]; a value
// that is not a number counts as 0. y outside [0, 1] overshoots: t then
// leaves [0, 1], and the true t is returned.
class CubicBezierEasing {
public:
  static constexpr double lowestY = -2.0;
  static constexpr double highestY = 3.0;

  CubicBezierEasing(double x1, double y1, double x2, double y2);

  double x1() const { return x1_; }
  double y1() const { return y1_; }
  double x2() const { return x2_; }
  double y2() const { return y2_; }

  // t for u, within 1e-7 of the exact value. u outside [0, 1] is clamped
  // (not a number counts as 0); 0 gives 0 and 1 gives 1 exactly. Only
  // where x is flat in the middle (x1 = 1, x2 = 0, x = 1/2 + 4 (s - 1/2)^3)
  // is a u within about 1e-14 of 1/2 too close for double precision to
  // tell its s: t is then that of a u a rounding away.
  double value(double u) const;

  // dt/du = y'(s) / x'(s), clamped in u as value() is. Where x'(s) = 0
  // (at u = 0 for x1 = 0, at u = 1 for x2 = 1, in the middle for x1 = 1
  // and x2 = 0) it is the slope's limit there: the ratio of the first
  // derivatives of y and x that are not both zero, or +-infinity (with the
  // sign of y's) where y's is of lower order and the slope has no bound.
  double slope(double u) const;

  // d2t/du2, clamped in u as value() is. Where x'(s) = 0 it has no bound
  // unless t is a straight line in u there: it is then +-infinity, with
  // the sign it has just beside that point, on the side of u nearer 1/2
  // (just above it for the flat point in the middle).
  double secondDerivative(double u) const;

private:
  // One coordinate of the curve, from 0 at s = 0 to 1 at s = 1 with the
  // handles' coordinates p1 and p2, as c s + b s^2 + a s^3.
  struct Cubic {
    Cubic(double p1, double p2);
    double at(double s) const;
    // The k-th derivative at s, k = 1, 2 or 3.
    double derivative(int k, double s) const;
    double a, b, c;
  };

  // The s with x(s) = u, for u in [0, 1].
  static double parameterFor(const Cubic &x, double u);
  static double slopeAt(const Cubic &x, const Cubic &y, double s);
  static double secondDerivativeAt(const Cubic &x, const Cubic &y, double s);

  // The upper half of u is worked out on the curve's mirror image through
  // (1/2, 1/2), with the handles (1 - x2, 1 - y2) and (1 - x1, 1 - y1):
  // there 1 - u is exact, so where x is flat at 1 the solver finds 1 - s
  // to full precision, as it finds s where x is flat at 0.
  double x1_, y1_, x2_, y2_;
  Cubic x_, y_, mirroredX_, mirroredY_;
};

// CSS's named timing functions.
namespace CubicBezierPresets {
inline const CubicBezierEasing ease{0.25, 0.1, 0.25, 1.0};
inline const CubicBezierEasing easeIn{0.42, 0.0, 1.0, 1.0};
inline const CubicBezierEasing easeOut{0.0, 0.0, 0.58, 1.0};
inline const CubicBezierEasing easeInOut{0.42, 0.0, 0.58, 1.0};
inline const CubicBezierEasing linear{0.0, 0.0, 1.0, 1.0};
}  // namespace CubicBezierPresets

#endif
