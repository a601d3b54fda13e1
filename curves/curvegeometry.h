// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef CORVELIN_CURVES_CURVEGEOMETRY_H
#define CORVELIN_CURVES_CURVEGEOMETRY_H

#include "curves/vec3f.h"

// The three curve families as pure functions of the two control point
// positions p0 and p1 and the curve parameter t.
namespace CurveGeometry {

constexpr double loopRadius = 0.1;
constexpr float loopCentreShift = 0.1f;
constexpr double loopAngleFactor = 12.56637061436;  // 4 pi: two turns
constexpr double differenceStep = 0.001;
constexpr float secondDifferenceWeight = 2.0f;
constexpr double helixRadius = 0.05;
constexpr double helixAngleFactor = 314.159265359;  // 100 pi: fifty turns

// The straight segment from p1 (t = 0) to p0 (t = 1). Inline: the loop
// and the helix evaluate it three times a point.
inline Vec3f lineAt(const Vec3f &p0, const Vec3f &p1, float t) {
  const float oneMinusT = static_cast<float>(1.0 - t);
  return oneMinusT * p1 + t * p0;
}

// The line plus two turns of a circle of radius 0.1 parallel to XY.
Vec3f loopAt(const Vec3f &p0, const Vec3f &p1, float t);

// Fifty turns of radius 0.05 around the loop, before the start offset is
// taken off.
Vec3f helixAroundLoop(const Vec3f &p0, const Vec3f &p1, float t);

// The two parameters either side of t at which the helix's frame takes the
// loop, and the helix point around the loop from the loop's points there.
float beforeForFrame(float t);
float afterForFrame(float t);
Vec3f helixFromLoopPoints(const Vec3f &c, const Vec3f &cPlus,
                          const Vec3f &cMinus, float t);

// What the helix is shifted back by so that it starts on p1: its point at
// t = 0 less the line's, about (-0.05, 0, 0) wherever the points are.
Vec3f helixStartOffset(const Vec3f &p0, const Vec3f &p1);

// The helix around the loop, shifted back by a start offset (the viewer
// keeps one offset for the whole process).
inline Vec3f helixAt(const Vec3f &p0, const Vec3f &p1, float t,
                     const Vec3f &startOffset) {
  return helixAroundLoop(p0, p1, t) - startOffset;
}

}  // namespace CurveGeometry

#endif
