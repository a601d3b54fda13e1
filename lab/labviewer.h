// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef CORVELIN_LAB_LABVIEWER_H
#define CORVELIN_LAB_LABVIEWER_H

#include "labmodel/labscene.h"
#include "labmodel/scenegeometry.h"
#include "labmodel/stripcache.h"
#include "points/selection.h"

#include <QGLViewer/manipulatedFrame.h>
#include <QGLViewer/qglviewer.h>

#include <memory>

struct GLUquadric;
class SelectableThing;

// The Lab's 3D view. It draws the scene: each enabled parameterization as
// a thick strip from u = 0 to the current u with a marker sphere at u and
// dots at the equal-u samples, the rest of the curve thin and grey, and
// the two control points. The points are picked and moved as in the
// classic window (Shift + click selects, Ctrl + drag moves the selection),
// and every move goes straight back into the scene; the viewer says when
// a drag of the points starts and ends, so that the window can make the
// whole drag one undo step.
//
// The viewer library's keys that the Lab's window uses, or that would
// leave the Lab (Escape), play camera paths or open the library's own
// windows, are taken off; its mouse bindings stay. No state file is read
// or written.
class LabViewer : public QGLViewer {
  Q_OBJECT

public:
  LabViewer(LabScene *scene, SceneGeometry *geometry, QWidget *parent = nullptr);
  ~LabViewer() override;

  // Camera framing the curve's bounding sphere, moved points included.
  void fitView();

  // World position of a control point as the viewer holds it.
  qglviewer::Vec pointPosition(LabScene::Point which) const;
  bool isPointSelected(LabScene::Point which) const;
  // The arrays the strips, the dots and the grey rest are drawn from.
  StripCache &stripCache() { return stripCache_; }

  // The view drawn off screen into a picture of this size in device
  // pixels, its lines and dots grown with it, so that it looks like the
  // view at a finer grain. A null image when the GL cannot make a buffer
  // of that size.
  QImage picture(const QSize &pixels);

  // Sizes in scene units: a marker stands out from the strips beside it.
  static constexpr float markerRadius = 0.0125f;
  static constexpr float pointRadius = 0.01f;
  // Sizes of the dots in logical pixels (the dark outline and the dot on
  // it): twice a strip's width and more, so that they can be counted on a
  // projector beside the strip they sit under.
  static constexpr float dotOutlineSize = 12.0f;
  static constexpr float dotSize = 8.0f;

Q_SIGNALS:
  // Around every move of the points by the mouse: a drag, or one turn of
  // the wheel.
  void pointDragStarted();
  void pointDragEnded();

protected:
  void init() override;
  void draw() override;
  void drawWithNames() override;
  void postSelection(const QPoint &point) override;
  void mousePressEvent(QMouseEvent *event) override;
  void mouseReleaseEvent(QMouseEvent *event) override;

private:
  void takeOffLibraryKeys();
  void followScenePoints();
  void followSelectionFrame();
  void startDrag();
  void endDrag();
  void updateSceneBounds();
  void drawPoints();
  // end: the strip's point at t, where it ends between two vertices.
  void drawStrip(Parameterization p, double t, const Vec3f &end);
  void drawRest(double reach);
  void drawDots(Parameterization p, double u, float size);
  void drawSphere(const Vec3f &centre, float radius);

  LabScene *scene_;
  SceneGeometry *geometry_;
  StripCache stripCache_;
  SelectableThing *things_[Selection::thingCount] = {nullptr, nullptr};
  qglviewer::ManipulatedFrame selectionFrame_;
  std::unique_ptr<GLUquadric, void (*)(GLUquadric *)> quadric_;
  bool dragging_ = false;
  // Device pixels per logical pixel of the frame being drawn: the screen's
  // factor, or a picture's while one is drawn.
  double pixelScale_ = 0.0;
};

#endif
