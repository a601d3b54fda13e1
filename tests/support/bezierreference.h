// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef CORVELIN_TESTS_BEZIERREFERENCE_H
#define CORVELIN_TESTS_BEZIERREFERENCE_H

// The cubic-bezier easing worked out the slow, sure way, to check the
// program's solver against: plain bisection in extended precision.
namespace BezierReference {

struct Handles {
  double x1, y1, x2, y2;
};

// One coordinate of the Bezier curve from 0 to 1 with the handle
// coordinates p1 and p2, in Bernstein form and extended precision.
inline long double bernstein(long double p1, long double p2, long double s) {
  const long double r = 1.0L - s;
  return 3.0L * r * r * s * p1 + 3.0L * r * s * s * p2 + s * s * s;
}

// t for u by plain bisection of x(s) = u, to the last bit of a long double.
inline long double referenceT(const Handles &h, long double u) {
  long double low = 0.0L;
  long double high = 1.0L;
  for (int i = 0; i < 80; ++i) {
    const long double middle = (low + high) / 2.0L;
    (bernstein(h.x1, h.x2, middle) < u ? low : high) = middle;
  }
  return bernstein(h.y1, h.y2, (low + high) / 2.0L);
}

}  // namespace BezierReference

#endif
