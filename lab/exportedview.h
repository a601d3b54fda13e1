// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef CORVELIN_LAB_EXPORTEDVIEW_H
#define CORVELIN_LAB_EXPORTEDVIEW_H

#include "lab/offscreenview.h"
#include "labmodel/cameraview.h"
#include "labmodel/scenestate.h"

#include <optional>

// What an export draws: the scene, the camera (none: framed as the window
// frames a scene without one), what is shown at the markers, which strips
// are shown where (as the window's strips' view has them), and the
// height of the view it stands for (the window's view, or the one a
// window opens with).
struct ExportedView {
  SceneState state;
  std::optional<CameraView> camera;
  SceneRenderer::Extras extras;
  double viewHeight = OffscreenView::defaultViewHeight;
  StripView::Settings strips;
};

#endif
