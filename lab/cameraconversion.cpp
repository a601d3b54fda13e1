// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "lab/cameraconversion.h"

#include "points/vecconversion.h"

#include <QGLViewer/camera.h>

namespace CameraConversion {

CameraView viewOf(const qglviewer::Camera &camera) {
  CameraView view;
  view.position = toArray(camera.position());
  const qglviewer::Quaternion q = camera.orientation();
  view.orientation = {q[0], q[1], q[2], q[3]};
  view.pivotPoint = toArray(camera.pivotPoint());
  view.sceneCenter = toArray(camera.sceneCenter());
  view.sceneRadius = camera.sceneRadius();
  view.fieldOfView = camera.fieldOfView();
  view.zNearCoefficient = camera.zNearCoefficient();
  view.zClippingCoefficient = camera.zClippingCoefficient();
  return view;
}

void apply(const CameraView &view, qglviewer::Camera &camera) {
  // The order matters: the scene's radius resets the fly speed and focus
  // distance from the field of view, and its centre moves the pivot point.
  camera.setType(qglviewer::Camera::PERSPECTIVE);
  camera.setSceneRadius(view.sceneRadius);
  camera.setSceneCenter(qglviewer::Vec(view.sceneCenter));
  camera.setFieldOfView(view.fieldOfView);
  camera.setZNearCoefficient(view.zNearCoefficient);
  camera.setZClippingCoefficient(view.zClippingCoefficient);
  camera.setPosition(qglviewer::Vec(view.position));
  const auto &q = view.orientation;
  camera.setOrientation(qglviewer::Quaternion(q[0], q[1], q[2], q[3]));
  camera.setPivotPoint(qglviewer::Vec(view.pivotPoint));
}

}  // namespace CameraConversion
