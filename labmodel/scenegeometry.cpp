// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "labmodel/scenegeometry.h"

#include "curves/easing.h"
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
  curve_ = curveOf(*scene_);
  rebuildTable();
  Q_EMIT geometryChanged();
}

void SceneGeometry::rebuildTable() {
  arcLengthTable_.rebuild(curve_.sampledEvenly(ArcLengthTable::defaultSamples));
}

double SceneGeometry::parameterAt(Parameterization p, double u) const {
  u = clampedToUnit(u);
  switch (p) {
  case Parameterization::Uniform:
    return Easing::uniform(u);
  case Parameterization::EaseIn:
    return Easing::easeIn(u, scene_->easeInExponent());
  case Parameterization::EaseOut:
    return Easing::easeOut(u, scene_->easeOutExponent());
  case Parameterization::EaseInOut:
    return Easing::easeInOut(u);
  case Parameterization::ConstantSpeed:
    break;
  }
  return arcLengthTable_.parameterAt(u);
}

double SceneGeometry::fractionAt(Parameterization p, double u) const {
  return arcLengthTable_.fractionAt(parameterAt(p, u));
}

double SceneGeometry::speedAt(Parameterization p, double u) const {
  u = clampedToUnit(u);
  double slope = 0.0;
  switch (p) {
  case Parameterization::Uniform:
    slope = Easing::uniformSlope(u);
    break;
  case Parameterization::EaseIn:
    slope = Easing::easeInSlope(u, scene_->easeInExponent());
    break;
  case Parameterization::EaseOut:
    slope = Easing::easeOutSlope(u, scene_->easeOutExponent());
    break;
  case Parameterization::EaseInOut:
    slope = Easing::easeInOutSlope(u);
    break;
  case Parameterization::ConstantSpeed:
    slope = arcLengthTable_.parameterSlopeAt(u);
    break;
  }
  // An unbounded slope stays unbounded, even where the curve stands still.
  if (std::isinf(slope))
    return slope;
  return arcLengthTable_.relativeSpeedAt(parameterAt(p, u)) * slope;
}
