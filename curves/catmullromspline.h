// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef CORVELIN_CURVES_CATMULLROMSPLINE_H
#define CORVELIN_CURVES_CATMULLROMSPLINE_H

#include "curves/vec3d.h"

#include <vector>

// The centripetal Catmull-Rom spline through a start point, the inner
// points in order and an end point: n points after the start make n
// segments, segment k running from point k at t = k / n to point k + 1 at
// t = (k + 1) / n. Each segment is the cubic of Barry and Goldman's
// pyramid over its four neighbouring points with knot intervals the square
// roots of their distances, which keeps it from looping or overshooting
// where points crowd; within the segment, its knot interval is mapped
// linearly onto its share of t. Beyond the ends the missing neighbours are
// the second and the second-to-last point mirrored in the end points.
//
// The speed along t jumps at the inner points (by the ratio of the knot
// intervals on either side) while the direction does not. Two
// neighbouring points at one place make a segment that stands on that
// point; the curve comes to rest there from both sides.
class CatmullRomSpline {
public:
  // The inner points the Lab offers between start and end.
  static constexpr int maxInnerPoints = 62;

  CatmullRomSpline(const Vec3d &start, const std::vector<Vec3d> &innerPoints, const Vec3d &end);

  const std::vector<Vec3d> &points() const { return points_; }
  int segmentCount() const { return static_cast<int>(points_.size()) - 1; }

  // A point with its derivatives along t.
  struct Derivatives {
    Vec3d point;
    Vec3d velocity;
    Vec3d acceleration;
  };

  // At t in 0..1 (clamped; not a number counts as 0). At a point between
  // two segments, t = k / n, the segment that starts there answers, and at
  // t = 1 the last one.
  Derivatives at(double t) const;
  // The same, but the segment that ends at a point between two answers
  // there, and the first one at t = 0: the one-sided derivatives from the
  // left.
  Derivatives fromLeftAt(double t) const;
  // On one segment, at its own parameter s in 0..1, t = (segment + s) / n;
  // its ends give its one-sided derivatives.
  Derivatives onSegment(int segment, double s) const;

private:
  Derivatives evaluate(double t, bool fromLeft) const;

  std::vector<Vec3d> points_;
  // Per point, the derivative along the knot parameter of the two segments
  // meeting there (they share it); the end points' from their mirrored
  // neighbours.
  std::vector<Vec3d> knotTangents_;
  // Per segment, its knot interval: the square root of its chord.
  std::vector<double> knotIntervals_;
};

#endif
