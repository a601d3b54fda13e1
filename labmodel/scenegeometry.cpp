// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "labmodel/scenegeometry.h"

#include "curves/unitinterval.h"

#include <array>
#include <cmath>
#include <limits>

SceneGeometry::SceneGeometry(const LabScene *scene, QObject *parent)
    : QObject(parent), scene_(scene), curve_(scene->labCurve()), curvePoints_(scene->curvePoints()) {
  rebuildTable();
  connect(scene_, &LabScene::curveChanged, this, &SceneGeometry::rebuild);
  connect(scene_, &LabScene::pointsChanged, this, &SceneGeometry::rebuild);
}

void SceneGeometry::rebuild() {
  // A new scene says that its curve and its points changed: built once.
  if (scene_->curve() == curve_.kind() && scene_->curvePoints() == curvePoints_)
    return;
  const bool otherKind = scene_->curve() != curve_.kind();
  curve_ = scene_->labCurve();
  curvePoints_ = scene_->curvePoints();
  rebuildTable();
  Q_EMIT geometryChanged();
  if (otherKind)
    Q_EMIT curveKindChanged();
}

void SceneGeometry::rebuildTable() { arcLengthTable_ = curve_.arcLengthTable(); }

namespace {

// Where an easing overshoots, the eased value leaves [0, 1] and the
// marker holds at the nearer end: it neither moves nor speeds up there.
bool outsideTheCurve(double eased) { return eased < 0.0 || eased > 1.0; }

}  // namespace

double SceneGeometry::parameterAt(Parameterization p, double u) const {
  const ParameterizationRow &row = Parameterizations::row(p);
  const EasingValues values = scene_->easingOf(p);
  const double eased = row.ease(clampedToUnit(u), values);
  return values.alongDistance ? arcLengthTable_.parameterAt(eased) : eased;
}

double SceneGeometry::heldParameterAt(Parameterization p, double u) const {
  return clampedToUnit(parameterAt(p, u));
}

double SceneGeometry::fractionAt(Parameterization p, double u) const {
  return arcLengthTable_.fractionAt(parameterAt(p, u));
}

double SceneGeometry::speedAt(Parameterization p, double u) const {
  u = clampedToUnit(u);
  const ParameterizationRow &row = Parameterizations::row(p);
  const EasingValues values = scene_->easingOf(p);
  const double eased = row.ease(u, values);
  if (outsideTheCurve(eased))
    return 0.0;
  double slope = row.easeSlope(u, values);
  // Along the length, t follows the eased fraction through the table.
  const double easeSlope = slope;
  if (values.alongDistance)
    slope *= arcLengthTable_.parameterSlopeAt(eased);
  // An unbounded slope stays unbounded, even where the curve stands still.
  // A speed is how fast, whichever way: an easing that turns back (a
  // bounce) runs back along the curve.
  if (std::isinf(slope) && !values.alongDistance)
    return std::abs(slope);
  const double speed = arcLengthTable_.relativeSpeedAt(parameterAt(p, u)) * slope;
  // Along the length, where the curve stands still at a sample (0 times an
  // unbounded slope), the speed is its limit there: the eased fraction's.
  return std::abs(std::isfinite(speed) || !values.alongDistance ? speed : easeSlope);
}

Motion SceneGeometry::motionAt(Parameterization p, double u) const {
  return Motion::at(curve_, arcLengthTable_, Parameterizations::row(p), scene_->easingOf(p), clampedToUnit(u));
}

double SceneGeometry::firstUReaching(Parameterization p, double t) const {
  // Looked for along a fine grid, so that an easing that comes back
  // (overshoots, then returns) is caught at its first pass, then narrowed
  // down by halving the interval where it passes t. An easing may also
  // only touch t and turn back (a bounce landing on the end): where the
  // distance to t is least between two grid points, the least is looked
  // for, and counts where it is t.
  constexpr int steps = 1024;
  constexpr double reach = 1e-12;
  constexpr double touch = 1e-10;
  const auto above = [this, p, t](double u) { return parameterAt(p, u) - t; };
  // Worked out as far as the search gets: it ends at the first u found.
  std::array<double, steps + 1> values{};
  values[0] = above(0.0);
  for (int k = 0; k <= steps; ++k) {
    if (k < steps)
      values[std::size_t(k + 1)] = above(double(k + 1) / steps);
    const double value = values[std::size_t(k)];
    if (value == 0.0)
      return double(k) / steps;
    if (k > 0 && k < steps && std::abs(value) <= std::abs(values[std::size_t(k - 1)]) &&
        std::abs(value) <= std::abs(values[std::size_t(k + 1)])) {
      // Golden sections of the two grid steps about the nearest approach.
      constexpr double golden = 0.6180339887498949;
      double a = double(k - 1) / steps, b = double(k + 1) / steps;
      while (b - a > reach) {
        const double left = b - golden * (b - a), right = a + golden * (b - a);
        if (std::abs(above(left)) <= std::abs(above(right)))
          b = right;
        else
          a = left;
      }
      if (std::abs(above(a)) < touch)
        return a;
    }
    if (k == steps)
      break;
    const double next = values[std::size_t(k + 1)];
    if ((next > 0.0) != (value > 0.0) && next != 0.0) {
      double a = double(k) / steps, b = double(k + 1) / steps;
      const bool rising = value < 0.0;
      while (b - a > reach) {
        const double middle = 0.5 * (a + b);
        const double here = above(middle);
        if (here == 0.0)
          return middle;
        ((here > 0.0) == rising ? b : a) = middle;
      }
      return b;
    }
  }
  return std::numeric_limits<double>::quiet_NaN();
}
