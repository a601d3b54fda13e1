// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "labmodel/motion.h"

#include "curves/unitinterval.h"

#include <cmath>
#include <limits>

namespace {

constexpr double none = std::numeric_limits<double>::quiet_NaN();

}  // namespace

Motion Motion::at(const LabCurve &curve, const ArcLengthTable &table, const ParameterizationRow &row,
                  const EasingValues &values, double u) {
  const double length = table.length();
  const bool degenerate = table.isDegenerate();
  const double eased = row.ease(u, values);
  const double easedSlope = row.easeSlope(u, values);
  const double easedSecond = row.easeSecondDerivative(u, values);
  const bool inverse = values.alongDistance && !degenerate;
  const double t = inverse ? table.parameterAt(eased) : eased;
  const bool held = eased < 0.0 || eased > 1.0;
  const LabCurve::Derivatives d = curve.derivativesAt(clampedToUnit(t));
  const double curveSpeed = d.velocity.norm();
  const double along = dot(d.velocity, d.acceleration);
  const bool moving = curveSpeed > 0.0 && curveSpeed >= 1e-12 * length;

  Motion motion;
  motion.u = u;
  motion.t = t;
  motion.fraction = degenerate ? none : table.fractionAt(t);
  motion.point = d.point;
  motion.frame = FrenetFrame::at(d, clampedToUnit(t), length);
  motion.speed = none;
  motion.tangentialAcceleration = none;
  motion.curveRate = degenerate ? none : curveSpeed / length;
  if (held) {
    motion.velocity = Vec3d();
    motion.parameterRate = 0.0;
    if (!degenerate) {
      motion.speed = 0.0;
      motion.tangentialAcceleration = 0.0;
    }
    return motion;
  }
  // dt/du: the velocity is C'(t) t' wherever the slope is bounded.
  double slope = easedSlope, secondDerivative = easedSecond;
  if (inverse && moving) {
    // The inverse function's derivatives: dt/du = f'(u) L / |C'(t)|, and
    // that differentiated along u.
    slope = easedSlope * length / curveSpeed;
    secondDerivative = easedSecond * length / curveSpeed - slope * slope * along / (curveSpeed * curveSpeed);
  }
  if (inverse && !moving) {
    // Where the curve stands still the inverse has no slope of its own;
    // the limits are those of the eased fraction, along the tangent's
    // limit.
    motion.velocity = (easedSlope * length) * motion.frame.tangent;
    motion.parameterRate = std::numeric_limits<double>::infinity();
    motion.speed = std::abs(easedSlope);
    motion.tangentialAcceleration = easedSlope < 0.0 ? -easedSecond : easedSecond;
    return motion;
  }
  motion.velocity = std::isinf(slope) ? Vec3d(none, none, none) : slope * d.velocity;
  motion.parameterRate = slope;
  if (degenerate)
    return motion;
  // speed = |t'| |C'(t)| / L: an easing that turns back (a bounce) runs
  // back along the curve as fast. Its rate along u follows, with t''
  // turned with t'.
  const double direction = slope < 0.0 ? -1.0 : 1.0;
  motion.speed = std::abs(slope) * curveSpeed / length;
  if (curveSpeed > 0.0) {
    motion.tangentialAcceleration =
        direction * (slope * slope * along / curveSpeed + secondDerivative * curveSpeed) / length;
  } else {
    // Standing still at t, the speed rises away from it at t'^2 |C''|;
    // at the end it falls to it.
    const double rate = slope * slope * d.acceleration.norm() / length;
    motion.tangentialAcceleration = t < 1.0 ? rate : -rate;
  }
  return motion;
}
