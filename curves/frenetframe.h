// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef CORVELIN_CURVES_FRENETFRAME_H
#define CORVELIN_CURVES_FRENETFRAME_H

#include "curves/labcurve.h"
#include "curves/vec3d.h"

// The curve's own geometry at one point, whatever moves along it: the
// unit tangent, normal and binormal, the curvature and the osculating
// circle. Where the curve bends less than the rule below (a line, an
// inflection) it has a tangent but no normal, binormal or circle.
struct FrenetFrame {
  // The curve counts as straight where its curvature times its length is
  // below this: a circle of that radius would be a million times the curve.
  static constexpr double straightBelow = 1e-6;

  // From the derivatives at t on a curve of this length. Where the curve
  // stands still (|C'| below 1e-12 of its length) the tangent is the limit
  // of the direction of travel, along C'' (against it at t = 1), and the
  // curvature is unknown (NaN).
  static FrenetFrame at(const LabCurve::Derivatives &d, double t, double length);

  bool hasTangent = false;
  Vec3d tangent;
  // NaN where the curve stands still.
  double curvature = 0.0;
  // Set only where hasNormal; the circle lies in the plane of tangent and
  // normal, around centre, of radius 1 / curvature.
  bool hasNormal = false;
  Vec3d normal;
  Vec3d binormal;
  Vec3d centre;
  double radius = 0.0;
};

#endif
