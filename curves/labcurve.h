// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef CORVELIN_CURVES_LABCURVE_H
#define CORVELIN_CURVES_LABCURVE_H

#include "curves/curvekind.h"
#include "curves/vec3f.h"

// One curve of the teaching edition between a start point (t = 0) and an
// end point (t = 1), built on the classic families. The helix starts on
// the start point whatever the points are: its start offset is taken from
// these points, not once per process.
class LabCurve {
public:
  LabCurve(CurveKind kind, const Vec3f &start, const Vec3f &end);

  CurveKind kind() const { return kind_; }
  Vec3f at(double t) const;

  // A unit vector across the curve at t, continuous in t, along which the
  // strips of several parameterizations are laid side by side: radial on
  // the loop's circle and on the helix's turns (so neighbouring turns stay
  // apart), a fixed perpendicular on the line. Any unit vector where the
  // curve has no direction (both points at one place).
  Vec3f across(double t) const;

private:
  CurveKind kind_;
  Vec3f start_;
  Vec3f end_;
  Vec3f helixOffset_;
};

#endif
