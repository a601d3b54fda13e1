// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef CORVELIN_CURVES_LABCURVE_H
#define CORVELIN_CURVES_LABCURVE_H

#include "curves/curvekind.h"
#include "curves/vec3f.h"

// One curve of the teaching edition between a start point (t = 0) and an
// end point (t = 1), built on the classic families (which run from their
// second point to their first). The helix starts on the start point
// whatever the points are: its start offset is taken from these points,
// not once per process.
class LabCurve {
public:
  LabCurve(CurveKind kind, const Vec3f &start, const Vec3f &end);

  CurveKind kind() const { return kind_; }
  const Vec3f &start() const { return start_; }
  const Vec3f &end() const { return end_; }

  Vec3f at(double t) const;

  // A unit vector across the curve at t, perpendicular to its tangent and
  // continuous in t, along which the strips of several parameterizations
  // are laid side by side. On the line and the loop it lies parallel to
  // the XY plane, to the right of the direction of travel seen from +z:
  // a fixed perpendicular on the line, radial on the loop's circle. On the
  // helix it points away from the loop it winds around, so that strips of
  // one turn stay clear of the next turn's. Any unit vector where the curve
  // has no direction (both points at one place on the line).
  Vec3f across(double t) const;

private:
  Vec3f loopTangent(double t) const;

  CurveKind kind_;
  Vec3f start_;
  Vec3f end_;
  Vec3f helixOffset_;
};

#endif
