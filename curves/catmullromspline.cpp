// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "curves/catmullromspline.h"

#include "curves/unitinterval.h"

#include <algorithm>
#include <cmath>

namespace {

// A chord over its knot interval; a chord of no length has no slope to
// give, and the limit of the quotient as it shrinks is zero (the interval
// is the chord's square root).
Vec3d quotient(const Vec3d &chord, double interval) {
  return interval > 0.0 ? (1.0 / interval) * chord : Vec3d();
}

}  // namespace

CatmullRomSpline::CatmullRomSpline(const Vec3d &start, const std::vector<Vec3d> &innerPoints,
                                   const Vec3d &end) {
  points_.reserve(innerPoints.size() + 2);
  points_.push_back(start);
  points_.insert(points_.end(), innerPoints.begin(), innerPoints.end());
  points_.push_back(end);

  const size_t n = points_.size() - 1;
  knotIntervals_.resize(n);
  for (size_t k = 0; k < n; ++k)
    knotIntervals_[k] = std::sqrt((points_[k + 1] - points_[k]).norm());

  // The pyramid's derivative at its inner knot t1, from the neighbours
  // P0, P2 and the intervals before (t1 - t0) and after (t2 - t1):
  // (P1 - P0) / (t1 - t0) - (P2 - P0) / (t2 - t0) + (P2 - P1) / (t2 - t1).
  const auto tangent = [](const Vec3d &before, const Vec3d &at, const Vec3d &after,
                          double intervalBefore, double intervalAfter) {
    return quotient(at - before, intervalBefore) -
           quotient(after - before, intervalBefore + intervalAfter) +
           quotient(after - at, intervalAfter);
  };
  knotTangents_.resize(n + 1);
  const Vec3d mirroredBeforeStart = 2.0 * points_[0] - points_[1];
  const Vec3d mirroredAfterEnd = 2.0 * points_[n] - points_[n - 1];
  knotTangents_[0] = tangent(mirroredBeforeStart, points_[0], points_[1], knotIntervals_[0],
                             knotIntervals_[0]);
  for (size_t k = 1; k < n; ++k)
    knotTangents_[k] = tangent(points_[k - 1], points_[k], points_[k + 1], knotIntervals_[k - 1],
                               knotIntervals_[k]);
  knotTangents_[n] = tangent(points_[n - 1], points_[n], mirroredAfterEnd, knotIntervals_[n - 1],
                             knotIntervals_[n - 1]);
}

// The pyramid's cubic over the segment written in Hermite's form, with s
// running over the knot interval: its ends are the points exactly, and a
// segment of no length has no interval, so no tangents, and stands still.
CatmullRomSpline::Derivatives CatmullRomSpline::onSegment(int segment, double s) const {
  const size_t k = static_cast<size_t>(std::min(std::max(segment, 0), segmentCount() - 1));
  const double interval = knotIntervals_[k];
  const Vec3d &p0 = points_[k];
  const Vec3d &p1 = points_[k + 1];
  const Vec3d m0 = interval * knotTangents_[k];
  const Vec3d m1 = interval * knotTangents_[k + 1];
  const double s2 = s * s, s3 = s2 * s;
  const double n = segmentCount();  // ds/dt
  return {(2.0 * s3 - 3.0 * s2 + 1.0) * p0 + (s3 - 2.0 * s2 + s) * m0 +
              (3.0 * s2 - 2.0 * s3) * p1 + (s3 - s2) * m1,
          n * ((6.0 * s2 - 6.0 * s) * (p0 - p1) + (3.0 * s2 - 4.0 * s + 1.0) * m0 +
               (3.0 * s2 - 2.0 * s) * m1),
          (n * n) * ((12.0 * s - 6.0) * (p0 - p1) + (6.0 * s - 4.0) * m0 + (6.0 * s - 2.0) * m1)};
}

CatmullRomSpline::Derivatives CatmullRomSpline::evaluate(double t, bool fromLeft) const {
  t = clampedToUnit(t);
  const int n = segmentCount();
  const double position = t * n;
  // A t that is the double nearest k / n is point k, even where t * n
  // rounds to a little off k.
  const int nearest = static_cast<int>(std::lround(position));
  if (static_cast<double>(nearest) / n == t) {
    const bool left = nearest == n || (fromLeft && nearest > 0);
    return left ? onSegment(nearest - 1, 1.0) : onSegment(nearest, 0.0);
  }
  const int k = std::min(static_cast<int>(position), n - 1);
  return onSegment(k, position - k);
}

CatmullRomSpline::Derivatives CatmullRomSpline::at(double t) const { return evaluate(t, false); }

CatmullRomSpline::Derivatives CatmullRomSpline::fromLeftAt(double t) const { return evaluate(t, true); }
