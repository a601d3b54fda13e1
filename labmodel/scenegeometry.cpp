// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "labmodel/scenegeometry.h"

#include "curves/unitinterval.h"

#include <cmath>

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
  if (std::isinf(slope) && !values.alongDistance)
    return slope;
  const double speed = arcLengthTable_.relativeSpeedAt(parameterAt(p, u)) * slope;
  // Along the length, where the curve stands still at a sample (0 times an
  // unbounded slope), the speed is its limit there: the eased fraction's.
  return std::isfinite(speed) || !values.alongDistance ? speed : easeSlope;
}
