// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "curves/curvegeometry.h"

#include <cmath>

namespace CurveGeometry {

// The loop starts at p1, since at t = 0 the cosine term and the centre shift cancel to within
// rounding; at t = 0.125, a quarter turn, the line's point moves by (-0.1, 0.1, 0).
Vec3f loopAt(const Vec3f &p0, const Vec3f &p1, float t) {
  const Vec3f l = lineAt(p0, p1, t);
  const double a = loopAngleFactor * t;
  // The sums are formed in double and rounded once, into the component.
  return {static_cast<float>(l.x + loopRadius * std::cos(a) -
                             static_cast<double>(loopCentreShift)),
          static_cast<float>(l.y + loopRadius * std::sin(a)), l.z};
}

// At t = 0 this is -0.001: the loop is extended past the segment, which keeps the differences
// central at the ends.
float beforeForFrame(float t) { return static_cast<float>(t - differenceStep); }

float afterForFrame(float t) { return static_cast<float>(t + differenceStep); }

Vec3f helixFromLoopPoints(const Vec3f &c, const Vec3f &cPlus,
                          const Vec3f &cMinus, float t) {
  const Vec3f tangent = cPlus - cMinus;
  // The line's share cancels, leaving a vector toward the loop's centre only about 1.6e-5 long, so
  // the order of these float sums affects its direction.
  const Vec3f normal = (cPlus - secondDifferenceWeight * c) + cMinus;
  const Vec3f binormal = cross(tangent, normal);

  const double b = helixAngleFactor * t;
  const float normalScale = static_cast<float>(helixRadius * std::cos(b));
  const float binormalScale = static_cast<float>(helixRadius * std::sin(b));
  return c + (normal.normalized() * normalScale +
              binormal.normalized() * binormalScale);
}

Vec3f helixAroundLoop(const Vec3f &p0, const Vec3f &p1, float t) {
  return helixFromLoopPoints(loopAt(p0, p1, t),
                             loopAt(p0, p1, afterForFrame(t)),
                             loopAt(p0, p1, beforeForFrame(t)), t);
}

// At t = 0 the sine is zero, so only the normal's term remains.
Vec3f helixStartOffset(const Vec3f &p0, const Vec3f &p1) {
  return helixAroundLoop(p0, p1, 0.0f) - lineAt(p0, p1, 0.0f);
}

}  // namespace CurveGeometry
