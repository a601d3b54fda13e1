// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "curves/labcurve.h"

#include "curves/curvegeometry.h"

#include <cmath>

namespace {

// Half the step of the helix's central difference: small against one turn
// (t = 0.02), large against float rounding of t near 1.
constexpr double helixTangentStep = 1e-4;

float dot(const Vec3f &a, const Vec3f &b) {
  return a.x * b.x + a.y * b.y + a.z * b.z;
}

bool isUsable(const Vec3f &v) {
  const float n = v.norm();
  return std::isfinite(n) && n > 0.0f;
}

const Vec3f anyDirection(1.0f, 0.0f, 0.0f);

// Perpendicular to the tangent and parallel to XY where the tangent has an
// XY part; otherwise (the curve runs along z there) perpendicular to x.
Vec3f flatPerpendicular(const Vec3f &tangent) {
  const Vec3f inPlane(tangent.y, -tangent.x, 0.0f);  // tangent x (0, 0, 1)
  if (isUsable(inPlane) && inPlane.norm() > 1e-6f * tangent.norm())
    return inPlane.normalized();
  const Vec3f aside(0.0f, tangent.z, -tangent.y);  // tangent x (1, 0, 0)
  return isUsable(aside) ? aside.normalized() : anyDirection;
}

}  // namespace

LabCurve::LabCurve(CurveKind kind, const Vec3f &start, const Vec3f &end)
    : kind_(kind), start_(start), end_(end),
      helixOffset_(kind == CurveKind::Helix
                       ? CurveGeometry::helixAroundLoop(end, start, 0.0f) - start
                       : Vec3f()) {}

Vec3f LabCurve::at(double t) const {
  const float tf = static_cast<float>(t);
  switch (kind_) {
  case CurveKind::Line:
    return CurveGeometry::lineAt(end_, start_, tf);
  case CurveKind::Loop:
    return CurveGeometry::loopAt(end_, start_, tf);
  case CurveKind::Helix:
    break;
  }
  return CurveGeometry::helixAroundLoop(end_, start_, tf) - helixOffset_;
}

// The loop's derivative in closed form: the line's direction plus the
// circle's, in double and rounded once.
Vec3f LabCurve::loopTangent(double t) const {
  const double a = CurveGeometry::loopAngleFactor * t;
  const double circleSpeed =
      CurveGeometry::loopRadius * CurveGeometry::loopAngleFactor;
  const Vec3f line = end_ - start_;
  return {static_cast<float>(line.x - circleSpeed * std::sin(a)),
          static_cast<float>(line.y + circleSpeed * std::cos(a)), line.z};
}

Vec3f LabCurve::across(double t) const {
  switch (kind_) {
  case CurveKind::Line:
    return flatPerpendicular(end_ - start_);
  case CurveKind::Loop:
    return flatPerpendicular(loopTangent(t));
  case CurveKind::Helix:
    break;
  }
  // Away from the loop, then with the little that lies along the helix's
  // own tangent taken off.
  const float tf = static_cast<float>(t);
  const Vec3f outward = CurveGeometry::helixAroundLoop(end_, start_, tf) -
                        CurveGeometry::loopAt(end_, start_, tf);
  const Vec3f tangent = at(t + helixTangentStep) - at(t - helixTangentStep);
  if (!isUsable(outward) || !isUsable(tangent))
    return anyDirection;
  const Vec3f unitTangent = tangent.normalized();
  const Vec3f across = outward - dot(outward, unitTangent) * unitTangent;
  return isUsable(across) ? across.normalized() : anyDirection;
}
