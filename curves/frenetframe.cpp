// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "curves/frenetframe.h"

#include <cmath>
#include <limits>

FrenetFrame FrenetFrame::at(const LabCurve::Derivatives &d, double t, double length) {
  FrenetFrame frame;
  const double speed = d.velocity.norm();
  const bool moving = speed > 0.0 && speed >= 1e-12 * length;
  if (!moving) {
    frame.curvature = std::numeric_limits<double>::quiet_NaN();
    // Away from a stop the velocity grows along C'' (t - t0): forwards
    // after it, and arriving at the end, from behind.
    const double rate = d.acceleration.norm();
    if (rate > 0.0) {
      frame.hasTangent = true;
      frame.tangent = ((t < 1.0 ? 1.0 : -1.0) / rate) * d.acceleration;
    }
    return frame;
  }
  frame.hasTangent = true;
  frame.tangent = (1.0 / speed) * d.velocity;
  const Vec3d bend = cross(d.velocity, d.acceleration);
  const double bendLength = bend.norm();
  frame.curvature = bendLength / (speed * speed * speed);
  if (!(frame.curvature * length >= straightBelow))
    return frame;
  frame.hasNormal = true;
  frame.binormal = (1.0 / bendLength) * bend;
  frame.normal = cross(frame.binormal, frame.tangent);
  frame.radius = 1.0 / frame.curvature;
  frame.centre = d.point + frame.radius * frame.normal;
  return frame;
}
