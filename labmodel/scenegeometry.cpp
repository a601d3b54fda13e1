// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "labmodel/scenegeometry.h"

#include "curves/unitinterval.h"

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
  // down by halving the interval where it passes t.
  constexpr int steps = 1024;
  const auto above = [this, p, t](double u) { return parameterAt(p, u) - t; };
  double low = 0.0;
  double lowValue = above(low);
  if (lowValue == 0.0)
    return low;
  for (int k = 1; k <= steps; ++k) {
    const double high = double(k) / steps;
    const double highValue = above(high);
    if (highValue == 0.0)
      return high;
    if ((highValue > 0.0) != (lowValue > 0.0)) {
      double a = low, b = high;
      const bool rising = lowValue < 0.0;
      while (b - a > 1e-12) {
        const double middle = 0.5 * (a + b);
        const double value = above(middle);
        if (value == 0.0)
          return middle;
        ((value > 0.0) == rising ? b : a) = middle;
      }
      return b;
    }
    low = high;
    lowValue = highValue;
  }
  return std::numeric_limits<double>::quiet_NaN();
}
