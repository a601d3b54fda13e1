// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef CORVELIN_LABMODEL_CAMERAVIEW_H
#define CORVELIN_LABMODEL_CAMERAVIEW_H

#include <array>

// What a scene file keeps of the viewer's camera: everything that decides
// the picture at a given window size, so that the view comes back
// identical. The Lab's camera is always a perspective one. Plain numbers:
// the window converts them to and from the viewer's camera
// (lab/cameraconversion.h).
struct CameraView {
  std::array<double, 3> position{};
  std::array<double, 4> orientation{};  // quaternion q0..q3, of length 1
  std::array<double, 3> pivotPoint{};
  std::array<double, 3> sceneCenter{};
  double sceneRadius = 0.0;
  double fieldOfView = 0.0;  // vertical, in radians
  double zNearCoefficient = 0.0;
  double zClippingCoefficient = 0.0;

  friend bool operator==(const CameraView &a, const CameraView &b) {
    return a.position == b.position && a.orientation == b.orientation &&
           a.pivotPoint == b.pivotPoint && a.sceneCenter == b.sceneCenter &&
           a.sceneRadius == b.sceneRadius && a.fieldOfView == b.fieldOfView &&
           a.zNearCoefficient == b.zNearCoefficient &&
           a.zClippingCoefficient == b.zClippingCoefficient;
  }
};

#endif
