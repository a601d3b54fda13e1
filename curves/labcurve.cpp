// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "curves/labcurve.h"

#include "curves/curvegeometry.h"

#include <algorithm>
#include <cmath>

namespace {

using CurveGeometry::helixAngleFactor;
using CurveGeometry::helixRadius;
using CurveGeometry::loopAngleFactor;
using CurveGeometry::loopRadius;

constexpr double circleSpeed = loopRadius * loopAngleFactor;

const Vec3f anyDirection(1.0f, 0.0f, 0.0f);
const Vec3d loopPlaneNormal(0.0, 0.0, 1.0);

bool isUsable(double length) { return std::isfinite(length) && length > 0.0; }

Vec3f unit(const Vec3d &v, double length) { return ((1.0 / length) * v).rounded(); }

// Perpendicular to the tangent and parallel to XY where the tangent has an
// XY part; otherwise (the curve runs along z there) perpendicular to x.
Vec3f flatPerpendicular(const Vec3d &tangent) {
  const Vec3d inPlane(tangent.y, -tangent.x, 0.0);  // tangent x (0, 0, 1)
  const double inPlaneLength = inPlane.norm();
  if (isUsable(inPlaneLength) && inPlaneLength > 1e-9 * tangent.norm())
    return unit(inPlane, inPlaneLength);
  const Vec3d aside(0.0, tangent.z, -tangent.y);  // tangent x (1, 0, 0)
  const double asideLength = aside.norm();
  return isUsable(asideLength) ? unit(aside, asideLength) : anyDirection;
}

}  // namespace

LabCurve::LabCurve(CurveKind kind, const Vec3f &start, const Vec3f &end, const CurveShape &shape)
    : kind_(kind), start_(start), end_(end),
      helixStart_(helixPlaceAt(0.0, {1.0, 0.0}, {1.0, 0.0}, Order::Point).point) {
  if (kind == CurveKind::Bezier)
    bezier_.emplace(Vec3d(start), Vec3d(shape.handles[0]), Vec3d(shape.handles[1]), Vec3d(end));
  if (kind == CurveKind::Spline) {
    std::vector<Vec3d> through;
    through.reserve(shape.through.size());
    for (const Vec3f &p : shape.through)
      through.emplace_back(p);
    spline_.emplace(Vec3d(start), through, Vec3d(end));
  }
}

LabCurve::Place LabCurve::placeAt(double t, Order order) const {
  const auto turnAt = [](double angle) { return Turn{std::cos(angle), std::sin(angle)}; };
  const Turn none{1.0, 0.0};
  return placeAt(t, kind_ == CurveKind::Line ? none : turnAt(loopAngleFactor * t),
                 kind_ == CurveKind::Helix ? turnAt(helixAngleFactor * t) : none, order);
}

LabCurve::Place LabCurve::placeAt(double t, const Turn &loopTurn, const Turn &helixTurn,
                                  Order order) const {
  switch (kind_) {
  case CurveKind::Line:
    return {(1.0 - t) * Vec3d(start_) + t * Vec3d(end_), Vec3d(end_) - Vec3d(start_), Vec3d(),
            Vec3d()};
  case CurveKind::Loop:
    return loopPlaceAt(t, loopTurn);
  case CurveKind::Bezier:
    return {bezier_->at(t), bezier_->velocity(t), Vec3d(), bezier_->acceleration(t)};
  case CurveKind::Spline: {
    const CatmullRomSpline::Derivatives d = spline_->at(t);
    return {d.point, d.velocity, Vec3d(), d.acceleration};
  }
  case CurveKind::Helix:
    break;
  }
  // Relative to the helix's own start, so that t = 0 is the start point
  // exactly.
  Place place = helixPlaceAt(t, loopTurn, helixTurn, order);
  place.point = Vec3d(start_) + (place.point - helixStart_);
  return place;
}

// The line plus two turns of a circle of radius 0.1 parallel to XY,
// which passes through the line's start. (The classic loop shifts its
// circle by 0.1 in single precision, 1.5e-9 more than the radius, so it
// starts that far from its point.)
LabCurve::Place LabCurve::loopPlaceAt(double t, const Turn &a) const {
  return {(1.0 - t) * Vec3d(start_) + t * Vec3d(end_) +
              Vec3d(loopRadius * (a.c - 1.0), loopRadius * a.s, 0.0),
          Vec3d(end_) - Vec3d(start_) + Vec3d(-circleSpeed * a.s, circleSpeed * a.c, 0.0),
          Vec3d(), (circleSpeed * loopAngleFactor) * Vec3d(-a.c, -a.s, 0.0)};
}

// Fifty turns of radius 0.05 around the loop, in the plane of the loop's
// normal and binormal. The loop's second derivative is its circle's, so
// its normal is the unit vector towards the circle's centre, and the
// binormal is the velocity times the normal, normalised.
LabCurve::Place LabCurve::helixPlaceAt(double t, const Turn &a, const Turn &b, Order order) const {
  const Place loop = loopPlaceAt(t, a);
  const Vec3d normal(-a.c, -a.s, 0.0);
  const Vec3d binormal = cross(loop.velocity, normal);
  const double binormalLength = binormal.norm();
  // Where the loop's velocity lies along its normal (possible only with
  // both points in one plane parallel to XY, more than 1.26 apart) the
  // binormal reverses and the helix jumps, as the classic helix does;
  // exactly there it has none, and the plane's normal stands in.
  const bool hasBinormal = isUsable(binormalLength);
  const Vec3d unitBinormal =
      hasBinormal ? (1.0 / binormalLength) * binormal : loopPlaneNormal;
  const Vec3d outward = (helixRadius * b.c) * normal + (helixRadius * b.s) * unitBinormal;
  if (order == Order::Point)
    return {loop.point + outward, Vec3d(), outward, Vec3d()};
  // The loop's acceleration lies along its normal: only the normal's
  // turning moves the binormal.
  const Vec3d normalRate = loopAngleFactor * Vec3d(a.s, -a.c, 0.0);
  const Vec3d binormalRate = cross(loop.velocity, normalRate);
  // The binormal's length changes at the rate of its part along itself.
  const double lengthRate = dot(unitBinormal, binormalRate);
  Vec3d unitBinormalRate;
  if (hasBinormal)
    unitBinormalRate = (1.0 / binormalLength) * (binormalRate - lengthRate * unitBinormal);
  const Vec3d outwardRate =
      helixRadius * (helixAngleFactor * (b.c * unitBinormal - b.s * normal) + b.c * normalRate +
                     b.s * unitBinormalRate);
  if (order == Order::Velocity)
    return {loop.point + outward, loop.velocity + outwardRate, outward, Vec3d()};
  // The same again: the normal turns at a constant rate in XY, so its
  // second rate points back along it; the binormal's from the loop's
  // acceleration (along the normal, whose product with the normal's rate
  // is +z) and the normal's second rate. Its unit vector's from
  // binormal = length * unit differentiated twice.
  const Vec3d normalSecondRate = (-loopAngleFactor * loopAngleFactor) * normal;
  Vec3d unitBinormalSecondRate;
  if (hasBinormal) {
    const Vec3d binormalSecondRate =
        (circleSpeed * loopAngleFactor * loopAngleFactor) * loopPlaneNormal +
        cross(loop.velocity, normalSecondRate);
    const double lengthSecondRate =
        dot(unitBinormalRate, binormalRate) + dot(unitBinormal, binormalSecondRate);
    unitBinormalSecondRate =
        (1.0 / binormalLength) * (binormalSecondRate - lengthSecondRate * unitBinormal -
                                  (2.0 * lengthRate) * unitBinormalRate);
  }
  const double w = helixAngleFactor;
  const Vec3d outwardSecondRate =
      helixRadius * ((-w * w) * (b.c * normal + b.s * unitBinormal) +
                     (2.0 * w) * (b.c * unitBinormalRate - b.s * normalRate) +
                     b.c * normalSecondRate + b.s * unitBinormalSecondRate);
  return {loop.point + outward, loop.velocity + outwardRate, outward,
          loop.acceleration + outwardSecondRate};
}

Vec3f LabCurve::acrossAt(const Place &place) const {
  if (kind_ != CurveKind::Helix)
    return flatPerpendicular(place.velocity);
  // Away from the loop, then with the little that lies along the helix's
  // own tangent taken off.
  const double speed = place.velocity.norm();
  if (!isUsable(speed))
    return anyDirection;
  const Vec3d tangent = (1.0 / speed) * place.velocity;
  const Vec3d across = place.outward - dot(place.outward, tangent) * tangent;
  const double acrossLength = across.norm();
  return isUsable(acrossLength) ? unit(across, acrossLength) : anyDirection;
}

LabCurve::Place LabCurve::movingPlaceAt(double t) const {
  Place place = placeAt(t, Order::Velocity);
  // Where the curve stands still (a Bézier's handle on its end point, a
  // spline's two points at one place), the strips turn as the curve does
  // just beside it.
  if ((bezier_ || spline_) && !(place.velocity.norm() > 0.0)) {
    const double beside = 1e-6;
    place.velocity = placeAt(std::min(t + beside, 1.0), Order::Point).point -
                     placeAt(std::max(t - beside, 0.0), Order::Point).point;
  }
  return place;
}

Vec3f LabCurve::at(double t) const { return placeAt(t, Order::Point).point.rounded(); }

LabCurve::Derivatives LabCurve::derivativesAt(double t) const {
  const Place place = placeAt(t, Order::Acceleration);
  return {place.point, place.velocity, place.acceleration};
}

Vec3f LabCurve::across(double t) const { return acrossAt(movingPlaceAt(t)); }

LabCurve::Frame LabCurve::frameAt(double t) const {
  const Place place = movingPlaceAt(t);
  return {place.point.rounded(), acrossAt(place)};
}

ArcLengthTable LabCurve::arcLengthTable() const {
  if (bezier_ || spline_)
    return arcLengthTableFromSpeeds();
  ArcLengthTable table;
  table.rebuild(sampledEvenly(ArcLengthTable::defaultSamples));
  return table;
}

ArcLengthTable LabCurve::arcLengthTableFromSpeeds() const {
  ArcLengthTable table;
  if (spline_)
    table.rebuild(spline_->segmentCount(),
                  [this](int k, double s) { return spline_->onSegment(k, s).velocity.norm(); });
  else
    table.rebuild(1, [this](int, double t) { return placeAt(t, Order::Velocity).velocity.norm(); });
  return table;
}

std::vector<Vec3d> LabCurve::sampledEvenly(int segments) const {
  const int n = std::max(segments, 1);
  const auto rotated = [](const Turn &a, const Turn &by) {
    return Turn{a.c * by.c - a.s * by.s, a.s * by.c + a.c * by.s};
  };
  const Turn loopStep{std::cos(loopAngleFactor / n), std::sin(loopAngleFactor / n)};
  const Turn helixStep{std::cos(helixAngleFactor / n), std::sin(helixAngleFactor / n)};
  Turn loopTurn{1.0, 0.0};
  Turn helixTurn{1.0, 0.0};
  std::vector<Vec3d> points;
  points.reserve(static_cast<size_t>(n) + 1);
  for (int k = 0; k <= n; ++k) {
    points.push_back(placeAt(static_cast<double>(k) / n, loopTurn, helixTurn, Order::Point).point);
    loopTurn = rotated(loopTurn, loopStep);
    helixTurn = rotated(helixTurn, helixStep);
  }
  return points;
}
