// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "lab/exercisepointer.h"

#include "lab/labviewer.h"
#include "labmodel/curvepick.h"
#include "points/vecconversion.h"

#include <QGLViewer/camera.h>
#include <QMouseEvent>

namespace {

// A press and release closer than this are a click, not a drag.
constexpr int clickSlack = 4;

}  // namespace

// The viewer is both the parent, which deletes this object along with itself, and the object whose
// events pass through eventFilter before it handles them.
ExercisePointer::ExercisePointer(LabViewer *viewer, const SceneGeometry *geometry)
    : QObject(viewer), viewer_(viewer), geometry_(geometry) {
  viewer->installEventFilter(this);
}

// Tracking makes Qt send moves with no button held, which the hover mark needs. Forgetting the
// press keeps one made before the switch from pairing with a later release.
void ExercisePointer::setActive(bool active) {
  active_ = active;
  viewer_->setMouseTracking(active);
  pressedAt_.reset();
  viewer_->renderer().exercise().hover.reset();
}

void ExercisePointer::setPicking(bool picking) {
  picking_ = picking;
  if (!picking) {
    viewer_->renderer().exercise().hover.reset();
    viewer_->update();
  }
}

// Projects each vertex of the cached curve through the current camera on every call, so the answer
// follows the view as it turns.
std::optional<double> ExercisePointer::parameterAt(const QPoint &at) const {
  const std::vector<Vec3f> &curve = viewer_->stripCache().curve();
  std::vector<CurvePick::ScreenPoint> onScreen;
  onScreen.reserve(curve.size());
  const qglviewer::Camera *camera = viewer_->camera();
  for (const Vec3f &v : curve) {
    const qglviewer::Vec p = camera->projectedCoordinatesOf(toVec(v));
    onScreen.push_back({p.x, p.y, p.z});
  }
  return CurvePick::pick(onScreen, at.x(), at.y(), reach);
}

void ExercisePointer::hover(const QPoint &at) {
  std::optional<Vec3f> &mark = viewer_->renderer().exercise().hover;
  const std::optional<double> t = picking_ ? parameterAt(at) : std::nullopt;
  const std::optional<Vec3f> now = t ? std::optional<Vec3f>(geometry_->curve().at(*t)) : std::nullopt;
  // Two empty marks also compare equal, so moving far from the curve asks for no repaint.
  if (now == mark)
    return;
  mark = now;
  viewer_->update();
}

bool ExercisePointer::eventFilter(QObject *watched, QEvent *event) {
  if (!active_ || watched != viewer_)
    return false;
  switch (event->type()) {
  // Qt sends a double click in place of the second press; without this case, the second of two
  // quick clicks would have no press to pair with.
  case QEvent::MouseButtonPress:
  case QEvent::MouseButtonDblClick: {
    const auto *mouse = static_cast<QMouseEvent *>(event);
    if (mouse->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier))
      return true;
    if (mouse->button() == Qt::LeftButton)
      pressedAt_ = mouse->pos();
    return false;
  }
  case QEvent::MouseButtonRelease: {
    const auto *mouse = static_cast<QMouseEvent *>(event);
    // The distance is the sum of both offsets: 2 across and 2 down make 4, still a click; 3 and 2
    // make 5, a drag.
    if (mouse->button() == Qt::LeftButton && pressedAt_ && picking_ &&
        (mouse->pos() - *pressedAt_).manhattanLength() <= clickSlack)
      if (const std::optional<double> t = parameterAt(mouse->pos()))
        Q_EMIT picked(*t, mouse->pos());
    pressedAt_.reset();
    return false;
  }
  case QEvent::MouseMove: {
    const auto *mouse = static_cast<QMouseEvent *>(event);
    if (mouse->buttons() == Qt::NoButton)
      hover(mouse->pos());
    return false;
  }
  case QEvent::Leave:
    if (viewer_->renderer().exercise().hover) {
      viewer_->renderer().exercise().hover.reset();
      viewer_->update();
    }
    return false;
  default:
    return false;
  }
}
