// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef CORVELIN_LAB_CAMERACONVERSION_H
#define CORVELIN_LAB_CAMERACONVERSION_H

#include "labmodel/cameraview.h"

namespace qglviewer {
class Camera;
}

// The scene's camera, kept as plain numbers by the model, to and from the
// viewer library's camera.
namespace CameraConversion {

CameraView viewOf(const qglviewer::Camera &camera);
void apply(const CameraView &view, qglviewer::Camera &camera);

}  // namespace CameraConversion

#endif
