// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef CORVELIN_LAB_OFFSCREENVIEW_H
#define CORVELIN_LAB_OFFSCREENVIEW_H

#include "lab/scenerenderer.h"

#include <QGLViewer/camera.h>
#include <QGLViewer/manipulatedFrame.h>
#include <QImage>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>

#include <memory>
#include <vector>

class SelectableThing;

// The Lab's 3D view drawn without a window, for the exports: a GL context
// on an offscreen surface drawing into a framebuffer object, through the
// same SceneRenderer as the viewer, so that a file shows what the view
// shows. It stands for a view viewHeight logical pixels high: the camera
// sees what such a view of the pictures' aspect ratio would, and lines
// and dots grow with the pictures' height as a picture of the view does.
// The control points are drawn unselected.
class OffscreenView {
public:
  // The scene as it stands when start() is called; only u may change after.
  OffscreenView(const LabScene *scene, const SceneGeometry *geometry, const StripView *view);
  ~OffscreenView();
  OffscreenView(const OffscreenView &) = delete;
  OffscreenView &operator=(const OffscreenView &) = delete;

  // The height of the window's view when it opens at its first size.
  static constexpr double defaultViewHeight = 600.0;

  // Makes the context and the buffer; false, saying why, without GL or a
  // buffer of that size.
  bool start(const QSize &pixels, double viewHeight, QString *error);
  QSize pixels() const { return pixels_; }

  // Set up after start(), which gives it the view's aspect ratio: framed
  // as the window frames a scene without a camera of its own, or set as
  // a scene's camera.
  qglviewer::Camera &camera() { return camera_; }
  void frameScene();
  SceneRenderer &renderer() { return renderer_; }

  // One frame at the scene's u; a null image if the drawing failed.
  QImage render();

private:
  const LabScene *scene_;
  SceneRenderer renderer_;
  qglviewer::Camera camera_;
  std::vector<SelectableThing *> points_;
  qglviewer::ManipulatedFrame selectionFrame_;
  QOffscreenSurface surface_;
  QOpenGLContext context_;
  std::unique_ptr<QOpenGLFramebufferObject> buffer_;
  QSize pixels_;
  float pixelScale_ = 1.0f;
};

#endif
