// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef CORVELIN_CURVES_CUBICBEZIER_H
#define CORVELIN_CURVES_CUBICBEZIER_H

#include "curves/vec3d.h"

// A cubic Bézier curve from its start (t = 0) to its end (t = 1), pulled
// toward the start's handle first and the end's handle last:
// B(t) = (1 - t)^3 start + 3 (1 - t)^2 t startHandle
//      + 3 (1 - t) t^2 endHandle + t^3 end.
class CubicBezier {
public:
  CubicBezier(const Vec3d &start, const Vec3d &startHandle, const Vec3d &endHandle,
              const Vec3d &end);

  struct Handles {
    Vec3d startHandle;
    Vec3d endHandle;
  };
  // The handles a new curve between two points gets: one and two thirds of
  // the way along the line, both lifted off it by a quarter of its length,
  // to the same side, so that the curve is seen to bow. The side lies
  // parallel to XY, to the right of the direction from start to end seen
  // from +z, as the strips beside a line do: the Lab's camera looks down z
  // at its points, where a lift along z would show the curve edge-on, as a
  // straight line. It turns continuously with the points wherever the line
  // has a part in XY; a line along z has no such side, and there the lift
  // is perpendicular to x instead. Both points at one place give handles
  // on that point.
  static Handles defaultHandles(const Vec3d &start, const Vec3d &end);

  const Vec3d &start() const { return start_; }
  const Vec3d &startHandle() const { return startHandle_; }
  const Vec3d &endHandle() const { return endHandle_; }
  const Vec3d &end() const { return end_; }

  // Parameters outside 0..1 extend the cubic.
  Vec3d at(double t) const;
  Vec3d velocity(double t) const;      // dB/dt
  Vec3d acceleration(double t) const;  // d2B/dt2

private:
  Vec3d start_;
  Vec3d startHandle_;
  Vec3d endHandle_;
  Vec3d end_;
};

#endif
