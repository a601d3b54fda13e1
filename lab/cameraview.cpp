// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "lab/cameraview.h"

#include "points/vecconversion.h"

#include <QGLViewer/camera.h>

CameraView CameraView::of(const qglviewer::Camera &camera) {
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

void CameraView::applyTo(qglviewer::Camera &camera) const {
  // The order matters: the scene's radius resets the fly speed and focus
  // distance from the field of view, and its centre moves the pivot point.
  camera.setType(qglviewer::Camera::PERSPECTIVE);
  camera.setSceneRadius(sceneRadius);
  camera.setSceneCenter(qglviewer::Vec(sceneCenter));
  camera.setFieldOfView(fieldOfView);
  camera.setZNearCoefficient(zNearCoefficient);
  camera.setZClippingCoefficient(zClippingCoefficient);
  camera.setPosition(qglviewer::Vec(position));
  camera.setOrientation(
      qglviewer::Quaternion(orientation[0], orientation[1], orientation[2], orientation[3]));
  camera.setPivotPoint(qglviewer::Vec(pivotPoint));
}
