// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "curves/cubicbezier.h"

namespace {

// The unit vector parallel to XY to the right of direction seen from +z;
// perpendicular to x where direction runs along z; zero for no direction.
Vec3d sideOf(const Vec3d &direction) {
  const double length = direction.norm();
  const Vec3d inPlane(direction.y, -direction.x, 0.0);  // direction x (0, 0, 1)
  const double inPlaneLength = inPlane.norm();
  if (inPlaneLength > 1e-9 * length)
    return (1.0 / inPlaneLength) * inPlane;
  const Vec3d aside(0.0, direction.z, -direction.y);  // direction x (1, 0, 0)
  const double asideLength = aside.norm();
  return asideLength > 0.0 ? (1.0 / asideLength) * aside : Vec3d();
}

}  // namespace

CubicBezier::CubicBezier(const Vec3d &start, const Vec3d &startHandle, const Vec3d &endHandle,
                         const Vec3d &end)
    : start_(start), startHandle_(startHandle), endHandle_(endHandle), end_(end) {}

CubicBezier::Handles CubicBezier::defaultHandles(const Vec3d &start, const Vec3d &end) {
  const Vec3d line = end - start;
  const Vec3d lift = (0.25 * line.norm()) * sideOf(line);
  return {start + (1.0 / 3.0) * line + lift, start + (2.0 / 3.0) * line + lift};
}

Vec3d CubicBezier::at(double t) const {
  const double r = 1.0 - t;
  return (r * r * r) * start_ + (3.0 * r * r * t) * startHandle_ + (3.0 * r * t * t) * endHandle_ +
         (t * t * t) * end_;
}

// The derivative of a cubic Bézier is the quadratic one over its control
// points' differences, and its derivative the line over theirs.
Vec3d CubicBezier::velocity(double t) const {
  const double r = 1.0 - t;
  return (3.0 * r * r) * (startHandle_ - start_) + (6.0 * r * t) * (endHandle_ - startHandle_) +
         (3.0 * t * t) * (end_ - endHandle_);
}

Vec3d CubicBezier::acceleration(double t) const {
  const Vec3d first = startHandle_ - start_;
  const Vec3d second = endHandle_ - startHandle_;
  const Vec3d third = end_ - endHandle_;
  return (6.0 * (1.0 - t)) * (second - first) + (6.0 * t) * (third - second);
}
