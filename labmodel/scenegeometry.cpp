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

double SceneGeometry::parameterAt(Parameterization p, double u) const {
  const ParameterizationRow &row = Parameterizations::row(p);
  const double eased = row.ease(clampedToUnit(u), scene_->exponent(p));
  return row.alongDistance ? arcLengthTable_.parameterAt(eased) : eased;
}

double SceneGeometry::fractionAt(Parameterization p, double u) const {
  return arcLengthTable_.fractionAt(parameterAt(p, u));
}

double SceneGeometry::speedAt(Parameterization p, double u) const {
  u = clampedToUnit(u);
  const ParameterizationRow &row = Parameterizations::row(p);
  const double exponent = scene_->exponent(p);
  double slope = row.easeSlope(u, exponent);
  // Along the length, t follows the eased fraction through the table.
  const double easeSlope = slope;
  if (row.alongDistance)
    slope *= arcLengthTable_.parameterSlopeAt(row.ease(u, exponent));
  // An unbounded slope stays unbounded, even where the curve stands still.
  if (std::isinf(slope) && !row.alongDistance)
    return slope;
  const double speed = arcLengthTable_.relativeSpeedAt(parameterAt(p, u)) * slope;
  // Along the length, where the curve stands still at a sample (0 times an
  // unbounded slope), the speed is its limit there: the eased fraction's.
  return std::isfinite(speed) || !row.alongDistance ? speed : easeSlope;
}
