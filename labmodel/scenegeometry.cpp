// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "labmodel/scenegeometry.h"

#include "curves/unitinterval.h"

#include <cmath>

namespace {

LabCurve curveOf(const LabScene &scene) {
  return LabCurve(scene.curve(), scene.point(LabScene::Start), scene.point(LabScene::End));
}

bool samePoint(const Vec3f &a, const Vec3f &b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

}  // namespace

SceneGeometry::SceneGeometry(const LabScene *scene, QObject *parent)
    : QObject(parent), scene_(scene), curve_(curveOf(*scene)) {
  rebuildTable();
  connect(scene_, &LabScene::curveChanged, this, &SceneGeometry::rebuild);
  connect(scene_, &LabScene::pointsChanged, this, &SceneGeometry::rebuild);
}

void SceneGeometry::rebuild() {
  // A new scene says that its curve and its points changed: built once.
  if (scene_->curve() == curve_.kind() && samePoint(scene_->point(LabScene::Start), curve_.start()) &&
      samePoint(scene_->point(LabScene::End), curve_.end()))
    return;
  const bool otherKind = scene_->curve() != curve_.kind();
  curve_ = curveOf(*scene_);
  rebuildTable();
  Q_EMIT geometryChanged();
  if (otherKind)
    Q_EMIT curveKindChanged();
}

void SceneGeometry::rebuildTable() {
  arcLengthTable_.rebuild(curve_.sampledEvenly(ArcLengthTable::defaultSamples));
}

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
  if (row.alongDistance)
    slope *= arcLengthTable_.parameterSlopeAt(row.ease(u, exponent));
  // An unbounded slope stays unbounded, even where the curve stands still.
  if (std::isinf(slope))
    return slope;
  return arcLengthTable_.relativeSpeedAt(parameterAt(p, u)) * slope;
}
