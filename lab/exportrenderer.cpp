// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "lab/exportrenderer.h"

#include "lab/cameraconversion.h"
#include "labmodel/parameterizations.h"

namespace {

// Draws one exported view at any u. The constructor fills a scene, geometry and strips of its own
// from the view; start() then sets up the off-screen view and places the camera, so it comes
// before the frames, which set u and render.
const LabScene &withState(LabScene &scene, const SceneState &state) {
  scene.setState(state);
  return scene;
}

}  // namespace

// The state goes in while geometry_ is being initialized, so scene_ must stay declared before it.
ExportRenderer::ExportRenderer(const ExportedView &view)
    : view_(view), geometry_(&withState(scene_, view.state)), strips_(&scene_, &geometry_),
      offscreen_(&scene_, &geometry_, &strips_) {
  offscreen_.renderer().extras() = view.extras;
  strips_.setSettings(view.strips);
}

bool ExportRenderer::start(const QSize &pixels, QString *error) {
  if (!offscreen_.start(pixels, view_.viewHeight, error))
    return false;
  if (view_.camera)
    CameraConversion::apply(*view_.camera, offscreen_.camera());
  else
    offscreen_.frameScene();
  return true;
}

QImage ExportRenderer::frameAt(double u) {
  scene_.setU(u);
  return offscreen_.render();
}

QImage ExportRenderer::playedFrameAt(double u) {
  // Without the trail this is just frameAt().
  if (view_.extras.trail)
    offscreen_.renderer().addTrailU(u);
  return frameAt(u);
}

QVector<QRgb> ExportRenderer::exactColours() {
  QVector<QRgb> colours{SceneRenderer::background};
  for (int k = 0; k < parameterizationCount; ++k)
    colours << Parameterizations::colour(static_cast<Parameterization>(k)).rgb();
  return colours;
}
