// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef CORVELIN_LABMODEL_MOTION_H
#define CORVELIN_LABMODEL_MOTION_H

#include "curves/arclengthtable.h"
#include "curves/frenetframe.h"
#include "curves/labcurve.h"
#include "labmodel/parameterizations.h"

// How a parameterization moves along the curve at one u, every value from
// the curve's own derivatives in double precision (never from differences
// of drawn points): what the CSV export writes and the views show.
struct Motion {
  // At u under this row and its values. Along the length, t is the
  // arc-length inverse of the eased fraction, except on a curve of no
  // length, where t = u. Where the easing overshoots (t outside 0..1) the
  // point holds at the nearer end: t stays the true one, the rest is the
  // end's, standing still.
  static Motion at(const LabCurve &curve, const ArcLengthTable &table, const ParameterizationRow &row,
                   const EasingValues &values, double u);

  double u = 0.0;
  double t = 0.0;
  // NaN, like speed and tangentialAcceleration, on a curve of no length.
  double fraction = 0.0;
  Vec3d point;
  // dC(f(u))/du in scene units per unit of u; NaN where the speed has no
  // bound.
  Vec3d velocity;
  // |velocity| over the curve's length (constant speed is 1); infinite
  // where it has no bound.
  double speed = 0.0;
  // The speed's two factors: dt/du (infinite where the curve stands
  // still under a parameterization along its length) and |C'(t)| over
  // the length (NaN on a curve of no length); the speed is the size of
  // their product (dt/du is negative where an easing turns back).
  double parameterRate = 0.0;
  double curveRate = 0.0;
  // d speed / du, along the tangent.
  double tangentialAcceleration = 0.0;
  // The curve's own frame and curvature at t, the same for every
  // parameterization at that point.
  FrenetFrame frame;
};

#endif
