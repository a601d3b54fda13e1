// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef CORVELIN_LAB_EXPORTRENDERER_H
#define CORVELIN_LAB_EXPORTRENDERER_H

#include "lab/exportedview.h"
#include "lab/offscreenview.h"
#include "labmodel/labscene.h"
#include "labmodel/scenegeometry.h"

#include <QImage>
#include <QVector>

// Frames of an exported view at any u, off screen, from a scene of its
// own: an export from the window leaves the window's scene, its u and its
// playback alone.
class ExportRenderer {
public:
  explicit ExportRenderer(const ExportedView &view);

  // False, saying why, where GL cannot draw pictures of this size.
  bool start(const QSize &pixels, QString *error);
  QImage frameAt(double u);
  // The next frame of an animation drawn from its first: with the trail
  // shown, the markers leave it behind them, as while playing.
  QImage playedFrameAt(double u);
  const LabScene &scene() const { return scene_; }
  const SceneGeometry &geometry() const { return geometry_; }
  const StripView &strips() const { return strips_; }

  // The colours a GIF keeps exact: every parameterization's and the
  // background.
  static QVector<QRgb> exactColours();

private:
  ExportedView view_;
  LabScene scene_;
  SceneGeometry geometry_;
  StripView strips_;
  OffscreenView offscreen_;
};

#endif
