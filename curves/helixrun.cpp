// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "curves/helixrun.h"

#include "curves/curvegeometry.h"

#include <cstdint>
#include <cstring>

namespace {

// The same float, bit for bit: 0 and -0 are different parameters here, so
// that a reused point is always the one loopAt would give.
bool sameParameter(float a, float b) {
  std::uint32_t aBits;
  std::uint32_t bBits;
  std::memcpy(&aBits, &a, sizeof aBits);
  std::memcpy(&bBits, &b, sizeof bBits);
  return aBits == bBits;
}

}  // namespace

HelixRun::HelixRun(const Vec3f &p0, const Vec3f &p1, const Vec3f &startOffset)
    : p0_(p0), p1_(p1), startOffset_(startOffset) {}

Vec3f HelixRun::loopPoint(float t) const {
  for (const LoopPoint &known : last_) {
    if (known.known && sameParameter(known.t, t))
      return known.point;
  }
  return CurveGeometry::loopAt(p0_, p1_, t);
}

Vec3f HelixRun::operator()(float t) {
  const float before = CurveGeometry::beforeForFrame(t);
  const float after = CurveGeometry::afterForFrame(t);
  const Vec3f c = loopPoint(t);
  const Vec3f cPlus = loopPoint(after);
  const Vec3f cMinus = loopPoint(before);
  last_ = {{{t, c, true}, {after, cPlus, true}, {before, cMinus, true}}};
  return CurveGeometry::helixFromLoopPoints(c, cPlus, cMinus, t) - startOffset_;
}
