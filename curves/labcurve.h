// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef CORVELIN_CURVES_LABCURVE_H
#define CORVELIN_CURVES_LABCURVE_H

#include "curves/arclengthtable.h"
#include "curves/catmullromspline.h"
#include "curves/cubicbezier.h"
#include "curves/curvekind.h"
#include "curves/vec3d.h"
#include "curves/vec3f.h"

#include <array>
#include <optional>
#include <vector>

// What shapes a curve besides its two ends: a Bézier's two handles (the
// start's, then the end's) and a spline's inner points, from start to end.
struct CurveShape {
  std::array<Vec3f, 2> handles{};
  std::vector<Vec3f> through;
};

// One curve of the teaching edition between a start point (t = 0) and an
// end point (t = 1): the classic families (which run from their second
// point to their first), worked out in double precision from the same
// formulas and rounded once. The classic helix takes its frame from
// differences of single-precision points, which makes it jitter; this one
// takes it from the loop's derivatives and is smooth. The helix starts on
// the start point whatever the points are: its start offset is taken from
// these points, not once per process. A Bézier and a spline are worked out
// from their own formulas (curves/cubicbezier.h, curves/catmullromspline.h).
class LabCurve {
public:
  LabCurve(CurveKind kind, const Vec3f &start, const Vec3f &end, const CurveShape &shape = {});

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

  // at(t) and across(t) from one evaluation: what a strip's vertex needs.
  struct Frame {
    Vec3f point;
    Vec3f across;
  };
  Frame frameAt(double t) const;

  // The points at t = k / segments for k = 0..segments (at least one
  // segment), not yet rounded to single precision, at a fraction of the
  // cost of as many calls of at(): the angles advance by a fixed rotation
  // instead of a sine and a cosine per point.
  std::vector<Vec3d> sampledEvenly(int segments) const;

  // The point and its first and second derivatives along t, in double
  // precision, each from the curve's own formula. At an inner point of a
  // spline, those of the segment that starts there (at t = 1, of the last
  // segment).
  struct Derivatives {
    Vec3d point;
    Vec3d velocity;
    Vec3d acceleration;
  };
  Derivatives derivativesAt(double t) const;

  // The table of constant speed along this curve. A Bézier's and a
  // spline's come from their speeds, piece by piece, so that a spline's
  // joins, where its speed jumps, are samples of the table.
  ArcLengthTable arcLengthTable() const;
  // The same from the curve's own speeds whatever its kind: exact to
  // rounding, but for the classic families several times slower to build
  // than from their points.
  ArcLengthTable arcLengthTableFromSpeeds() const;

private:
  struct Turn {  // the cosine and sine of an angle
    double c;
    double s;
  };
  // A point of the curve, its derivatives in t and, on the helix, the
  // part of it that lies away from the loop. The helix's derivatives cost
  // as much as its point: they are worked out only when asked for.
  struct Place {
    Vec3d point;
    Vec3d velocity;
    Vec3d outward;
    Vec3d acceleration;
  };
  // How many derivatives a place needs.
  enum class Order { Point, Velocity, Acceleration };
  Place placeAt(double t, Order order) const;
  // With the loop's and the helix's angles at t given.
  Place placeAt(double t, const Turn &loopTurn, const Turn &helixTurn, Order order) const;
  Place loopPlaceAt(double t, const Turn &loopTurn) const;
  // Before the helix is moved onto the start point.
  Place helixPlaceAt(double t, const Turn &loopTurn, const Turn &helixTurn, Order order) const;
  // With a velocity that has a direction wherever the curve has one.
  Place movingPlaceAt(double t) const;
  Vec3f acrossAt(const Place &place) const;

  CurveKind kind_;
  Vec3f start_;
  Vec3f end_;
  Vec3d helixStart_;  // helixPlaceAt(0).point
  std::optional<CubicBezier> bezier_;
  std::optional<CatmullRomSpline> spline_;
};

#endif
