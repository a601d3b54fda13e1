// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef CORVELIN_LAB_LABVIEWER_H
#define CORVELIN_LAB_LABVIEWER_H

#include "labmodel/labscene.h"
#include "labmodel/scenegeometry.h"
#include "lab/scenerenderer.h"
#include "points/selection.h"

#include <QGLViewer/manipulatedFrame.h>
#include <QGLViewer/qglviewer.h>

#include <vector>

class SelectableThing;

// The Lab's 3D view. It draws the scene through a SceneRenderer (the
// strips, markers, dots, the rest of the curve and the control points) in
// its own camera. The points are picked and moved as in the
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
  LabViewer(LabScene *scene, SceneGeometry *geometry, StripView *view, QWidget *parent = nullptr);
  ~LabViewer() override;

  // Camera framing the curve's bounding sphere, all its points included.
  void fitView();
  // The camera turned to look along an axis, then framing the whole
  // curve: Front looks along -z with +y up, Top along -y with -z up, Side
  // along -x with +y up; Reset is the framing of the first start.
  enum class ViewPreset { Front, Top, Side, Reset };
  void showView(ViewPreset preset);

  // What is drawn at the markers besides them (see SceneRenderer::Extras);
  // each switch redraws.
  void setVelocityShown(bool shown);
  void setAccelerationShown(bool shown);
  void setFrameShown(bool shown);
  // The trail is kept only while playing: it starts afresh at each
  // start and is gone once playback stops.
  void setTrailShown(bool shown);
  void setPlaying(bool playing);
  StripView *stripView() const { return view_; }

  // The viewer holds one point for each of the scene's curvePoints(), in
  // its order; an end by its name or any point by its index there.
  int pointCount() const { return static_cast<int>(things_.size()); }
  static int indexOf(LabScene::Point which, int pointCount);
  // World position of a point as the viewer holds it.
  qglviewer::Vec pointPosition(int index) const;
  qglviewer::Vec pointPosition(LabScene::Point which) const;
  bool isPointSelected(int index) const;
  bool isPointSelected(LabScene::Point which) const;
  // The indices of the selected points, in order; selecting replaces the
  // selection (indices out of range are left out).
  std::vector<int> selectedPoints() const;
  void selectPoints(const std::vector<int> &indices);
  // The arrays the strips, the dots and the grey rest are drawn from.
  StripCache &stripCache() { return renderer_.stripCache(); }
  SceneRenderer &renderer() { return renderer_; }

  // TDPoints for points as the viewer makes them for a curve of kind
  // (none selected), into things, which holds none; and deleted again.
  static void makePoints(std::vector<SelectableThing *> &things, const std::vector<Vec3f> &points,
                         CurveKind kind);
  static void deletePoints(std::vector<SelectableThing *> &things);
  // The sphere the camera frames: around the curve and its points (a
  // Bézier's handles too), with room for the strips beside the curve and
  // the spheres on it.
  struct Sphere {
    Vec3f centre;
    float radius;
  };
  // Apart, every copy of the curve, each moved by its offset.
  static Sphere sceneSphere(const std::vector<Vec3f> &curve, const std::vector<Vec3f> &points,
                            const std::vector<Vec3f> &copyOffsets = {Vec3f()});

  // The view drawn off screen into a picture of this size in device
  // pixels, its lines and dots grown with it, so that it looks like the
  // view at a finer grain. A null image when the GL cannot make a buffer
  // of that size.
  QImage picture(const QSize &pixels);

  // Sizes in scene units of the control points.
  static constexpr float pointRadius = 0.01f;
  static constexpr float innerPointRadius = 0.008f;
  static constexpr float handleRadius = 0.006f;

Q_SIGNALS:
  // Around every move of the points by the mouse: a drag, or one turn of
  // the wheel.
  void pointDragStarted();
  void pointDragEnded();
  // The selected points changed: picked, selected, or dropped with a new
  // list of points.
  void selectionChanged();

protected:
  void init() override;
  void draw() override;
  void drawWithNames() override;
  void postSelection(const QPoint &point) override;
  void mousePressEvent(QMouseEvent *event) override;
  void mouseReleaseEvent(QMouseEvent *event) override;

private:
  // Deletes the renderer's GL resources in the widget's context, made
  // current for it: a context that goes is not current as it goes.
  void releaseGL();
  void takeOffLibraryKeys();
  void followScenePoints();
  // A new point for each of points, the ends keeping their selection.
  void rebuildPoints(const std::vector<Vec3f> &points);
  void deletePoints();
  void followSelectionFrame();
  void startDrag();
  void endDrag();
  void updateSceneBounds();
  void followCopies();
  SceneRenderer::Frame rendererFrame();
  // A redraw once a switch of what is drawn changed.
  void setShown(bool &stored, bool shown);

  LabScene *scene_;
  SceneGeometry *geometry_;
  StripView *view_;
  SceneRenderer renderer_;
  // TDPoints of the viewer's own, indexed as curvePoints(), for the kind
  // of curve they were made for.
  std::vector<SelectableThing *> things_;
  CurveKind pointsKind_ = CurveKind::Line;
  qglviewer::ManipulatedFrame selectionFrame_;
  bool dragging_ = false;
  bool playing_ = false;
  // Copies of the curve last framed, so that a copy more or less apart is
  // framed at once.
  std::size_t framedCopies_ = 1;
  // Device pixels per logical pixel of the frame being drawn: the screen's
  // factor, or a picture's while one is drawn.
  double pixelScale_ = 0.0;
};

#endif
