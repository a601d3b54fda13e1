// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "lab/labviewer.h"

#include "curves/striplayout.h"
#include "points/tdpoint.h"
#include "points/vecconversion.h"

#include <QGLViewer/camera.h>
#include <QMouseEvent>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>

#include <algorithm>
#include <limits>
#include <utility>

namespace {

// A drag of the selection never spins on after the mouse is released: a
// move ends with its undo step.
constexpr double noSpinning = std::numeric_limits<double>::max();

}  // namespace

LabViewer::LabViewer(LabScene *scene, SceneGeometry *geometry, StripView *view, QWidget *parent)
    : QGLViewer(parent), scene_(scene), geometry_(geometry), view_(view),
      renderer_(scene, geometry, view) {
  setStateFileName(QString());
  takeOffLibraryKeys();
  selectionFrame_.setSpinningSensitivity(noSpinning);
  rebuildPoints(scene->curvePoints());

  auto redrawAll = [this] {
    renderer_.stripCache().invalidate();
    renderer_.clearTrail();
    update();
  };
  // The bounds come from the curve's vertices: the cache goes stale first.
  connect(geometry, &SceneGeometry::geometryChanged, this, [this, redrawAll] {
    redrawAll();
    updateSceneBounds();
  });
  connect(scene, &LabScene::pointsChanged, this, &LabViewer::followScenePoints);
  // Another kind of curve may have as many points, in other roles.
  connect(scene, &LabScene::curveChanged, this, &LabViewer::followScenePoints);
  // Another curve is framed at once, once the geometry holds it; moved
  // points are not (the camera would jump at every step of a drag).
  connect(geometry, &SceneGeometry::curveKindChanged, this, &LabViewer::fitView);
  connect(scene, &LabScene::parameterizationChanged, this, [this, redrawAll] {
    redrawAll();
    followCopies();
  });
  connect(scene, &LabScene::sampleCountChanged, this, redrawAll);
  connect(scene, &LabScene::uChanged, this, [this](double u) {
    if (playing_ && renderer_.extras().trail)
      renderer_.addTrailU(u);
    update();
  });
  connect(view, &StripView::changed, this, [this] {
    renderer_.stripCache().invalidate();
    renderer_.clearTrail();
    followCopies();
    update();
  });
  connect(&selectionFrame_, &qglviewer::ManipulatedFrame::manipulated, this,
          &LabViewer::followSelectionFrame);
}

LabViewer::~LabViewer() {
  // The context outlives this part of the widget: it must not call back.
  if (context())
    disconnect(context(), &QOpenGLContext::aboutToBeDestroyed, this, &LabViewer::releaseGL);
  releaseGL();
  // The library keeps a pointer to the frame: take it back first.
  setManipulatedFrame(nullptr);
  deletePoints();
}

void LabViewer::releaseGL() {
  makeCurrent();
  renderer_.releaseGL();
  doneCurrent();
}

void LabViewer::deletePoints() { deletePoints(things_); }

void LabViewer::makePoints(std::vector<SelectableThing *> &things, const std::vector<Vec3f> &points,
                           CurveKind kind) {
  things.assign(points.size(), nullptr);
  const float innerRadius = kind == CurveKind::Bezier ? handleRadius : innerPointRadius;
  const int last = static_cast<int>(points.size()) - 1;
  for (int k = 0; k <= last; ++k) {
    auto *point = new TDPoint(k, things.data(), toVec(points[static_cast<std::size_t>(k)]));
    point->refreshName();
    point->size = k == 0 || k == last ? pointRadius : innerRadius;
  }
}

void LabViewer::deletePoints(std::vector<SelectableThing *> &things) {
  for (SelectableThing *thing : things)
    delete thing->asPoint();
  things.clear();
}

void LabViewer::takeOffLibraryKeys() {
  // Space, the arrows, Home and End belong to the window's playback; the
  // others would quit, write files or open the library's own windows.
  for (KeyboardAction action :
       {CAMERA_MODE, MOVE_CAMERA_LEFT, MOVE_CAMERA_RIGHT, MOVE_CAMERA_UP,
        MOVE_CAMERA_DOWN, HELP, EXIT_VIEWER, SAVE_SCREENSHOT, ANIMATION})
    setShortcut(action, 0);
  for (int key = Qt::Key_F1; key <= Qt::Key_F12; ++key)
    setPathKey(-key);
}

void LabViewer::init() {
  // A new context each time the widget gets one (moved to another
  // window): the old one's resources go before it does.
  connect(context(), &QOpenGLContext::aboutToBeDestroyed, this, &LabViewer::releaseGL, Qt::UniqueConnection);
  setBackgroundColor(QColor(SceneRenderer::background));
  SceneRenderer::setUpContext();
  setManipulatedFrame(&selectionFrame_);
  // The camera learns the widget's size only when it is first resized,
  // after this: framing needs the aspect ratio now.
  camera()->setScreenWidthAndHeight(width(), height());
  fitView();
}

int LabViewer::indexOf(LabScene::Point which, int pointCount) {
  return which == LabScene::Start ? 0 : pointCount - 1;
}

qglviewer::Vec LabViewer::pointPosition(int index) const {
  return things_.at(static_cast<std::size_t>(index))->position();
}

qglviewer::Vec LabViewer::pointPosition(LabScene::Point which) const {
  return pointPosition(indexOf(which, pointCount()));
}

bool LabViewer::isPointSelected(int index) const {
  return things_.at(static_cast<std::size_t>(index))->selected;
}

bool LabViewer::isPointSelected(LabScene::Point which) const {
  return isPointSelected(indexOf(which, pointCount()));
}

std::vector<int> LabViewer::selectedPoints() const { return Selection::selected(things_); }

void LabViewer::selectPoints(const std::vector<int> &indices) {
  Selection::clear(things_);
  for (int index : indices) {
    if (index >= 0 && index < pointCount())
      things_[static_cast<std::size_t>(index)]->selected = true;
  }
  Selection::recentre(things_, &selectionFrame_);
  Q_EMIT selectionChanged();
  update();
}

QImage LabViewer::picture(const QSize &pixels) {
  if (!isValid() || pixels.isEmpty())
    return {};
  makeCurrent();
  QOpenGLFramebufferObjectFormat format;
  format.setAttachment(QOpenGLFramebufferObject::CombinedDepthStencil);
  format.setSamples(std::max(0, context()->format().samples()));
  // No alpha: smoothed lines would leave see-through edges in the picture.
  format.setInternalTextureFormat(GL_RGB8);
  QOpenGLFramebufferObject buffer(pixels, format);
  QImage image;
  if (buffer.isValid()) {
    buffer.bind();
    glViewport(0, 0, pixels.width(), pixels.height());
    // The camera keeps the window's logical size: the picture has the
    // view's aspect ratio and only its grain changes.
    pixelScale_ = double(pixels.width()) / width();
    preDraw();
    draw();
    postDraw();
    pixelScale_ = 0.0;
    image = buffer.toImage();
  }
  context()->functions()->glBindFramebuffer(GL_FRAMEBUFFER, defaultFramebufferObject());
  const qreal ratio = devicePixelRatioF();
  glViewport(0, 0, qRound(width() * ratio), qRound(height() * ratio));
  doneCurrent();
  return image;
}

// Points

void LabViewer::followScenePoints() {
  const std::vector<Vec3f> points = scene_->curvePoints();
  if (points.size() != things_.size() || scene_->curve() != pointsKind_) {
    rebuildPoints(points);
  } else {
    for (std::size_t k = 0; k < points.size(); ++k)
      things_[k]->frame.setPosition(toVec(points[k]));
  }
  // During a drag the selection frame leads and the points follow it;
  // otherwise the frame moves to where the points now are.
  if (!dragging_)
    Selection::recentre(things_, &selectionFrame_);
  update();
}

void LabViewer::rebuildPoints(const std::vector<Vec3f> &points) {
  // Which point an index names changes with the list: only the ends,
  // always first and last, keep their selection.
  const bool startSelected = !things_.empty() && things_.front()->selected;
  const bool endSelected = !things_.empty() && things_.back()->selected;
  deletePoints();
  pointsKind_ = scene_->curve();
  makePoints(things_, points, pointsKind_);
  things_.front()->selected = startSelected;
  things_.back()->selected = endSelected;
  Selection::recentre(things_, &selectionFrame_);
  Q_EMIT selectionChanged();
}

void LabViewer::followSelectionFrame() {
  std::vector<Vec3f> moved;
  moved.reserve(things_.size());
  for (const SelectableThing *thing : things_)
    moved.push_back(toVec3f(thing->selected ? selectionFrame_.inverseCoordinatesOf(
                                                  thing->offsetFrame.position())
                                            : thing->position()));
  // A move outside a press and release (the wheel) is a step of its own.
  const bool oneShot = !dragging_;
  if (oneShot)
    startDrag();
  scene_->setCurvePoints(moved);
  if (oneShot)
    endDrag();
}

void LabViewer::mousePressEvent(QMouseEvent *event) {
  QGLViewer::mousePressEvent(event);
  if (selectionFrame_.isManipulated() && !dragging_)
    startDrag();
}

void LabViewer::mouseReleaseEvent(QMouseEvent *event) {
  QGLViewer::mouseReleaseEvent(event);
  if (dragging_)
    endDrag();
}

void LabViewer::startDrag() {
  dragging_ = true;
  Q_EMIT pointDragStarted();
}

void LabViewer::endDrag() {
  dragging_ = false;
  Q_EMIT pointDragEnded();
  Selection::recentre(things_, &selectionFrame_);
}

// Each point draws itself under its name, as in the classic window.
void LabViewer::drawWithNames() { renderer_.drawPoints(rendererFrame()); }

void LabViewer::postSelection(const QPoint &) {
  Selection::pick(things_, selectedName(), &selectionFrame_);
  Q_EMIT selectionChanged();
  update();
}

// Framing

void LabViewer::updateSceneBounds() {
  // The camera's clipping planes follow the scene's sphere: keep it around
  // the curve wherever the points go, without moving the camera.
  const std::vector<Vec3f> offsets = renderer_.copyOffsets();
  framedCopies_ = offsets.size();
  const Sphere sphere = sceneSphere(renderer_.stripCache().curve(), scene_->curvePoints(), offsets);
  setSceneCenter(toVec(sphere.centre));
  setSceneRadius(sphere.radius);
}

LabViewer::Sphere LabViewer::sceneSphere(const std::vector<Vec3f> &curve, const std::vector<Vec3f> &points,
                                         const std::vector<Vec3f> &copyOffsets) {
  // The sphere is centred on the box of every copy of the curve and just
  // holds their points, so that a short curve is framed as closely as a
  // long one. A Bézier's handles lie off the curve; the sphere holds them
  // too.
  const auto forEachHeld = [&](auto &&take) {
    for (const Vec3f &offset : copyOffsets) {
      for (const Vec3f &v : curve)
        take(v + offset);
      for (const Vec3f &v : points)
        take(v + offset);
    }
  };
  // The copies' box: the curve's, stretched by the farthest moves.
  const auto [curveLow, curveHigh] = SceneRenderer::boxOf(curve, points);
  Vec3f low = curveLow, high = curveHigh;
  for (const Vec3f &offset : copyOffsets) {
    const Vec3f copyLow = curveLow + offset, copyHigh = curveHigh + offset;
    low = Vec3f(std::min(low.x, copyLow.x), std::min(low.y, copyLow.y), std::min(low.z, copyLow.z));
    high = Vec3f(std::max(high.x, copyHigh.x), std::max(high.y, copyHigh.y), std::max(high.z, copyHigh.z));
  }
  const Vec3f centre = 0.5f * (low + high);
  float radius = 0.0f;
  forEachHeld([&](const Vec3f &v) { radius = std::max(radius, (v - centre).norm()); });
  // The strips lie beside the curve, the outermost of a full band as far
  // as the last of all the slots, and the spheres stand out of it.
  const double band = StripLayout::offset(parameterizationCount - 1, parameterizationCount,
                                          StripLayout::defaultSpacing);
  const double margin = std::max(band + SceneRenderer::markerRadius, double(pointRadius));
  return {centre, radius + static_cast<float>(margin)};
}

void LabViewer::followCopies() {
  // Another copy more or less apart is framed at once; otherwise only the
  // sphere follows.
  if (renderer_.copyOffsets().size() != framedCopies_)
    fitView();
}

void LabViewer::fitView() {
  updateSceneBounds();
  showEntireScene();
  update();
}

void LabViewer::showView(ViewPreset preset) {
  using qglviewer::Vec;
  // The camera's own axes: it looks along its -z, its y is up.
  Vec up(0.0, 1.0, 0.0), back(0.0, 0.0, 1.0);
  if (preset == ViewPreset::Top) {
    up = Vec(0.0, 0.0, -1.0);
    back = Vec(0.0, 1.0, 0.0);
  } else if (preset == ViewPreset::Side) {
    back = Vec(1.0, 0.0, 0.0);
  }
  qglviewer::Quaternion orientation;
  orientation.setFromRotatedBasis(cross(up, back), up, back);
  camera()->setOrientation(orientation);
  if (preset == ViewPreset::Reset) {
    camera()->setType(qglviewer::Camera::PERSPECTIVE);
    camera()->setFieldOfView(qglviewer::Camera().fieldOfView());
  }
  fitView();
}

// Motion at the markers

void LabViewer::setShown(bool &stored, bool shown) {
  if (stored == shown)
    return;
  stored = shown;
  update();
}

void LabViewer::setVelocityShown(bool shown) { setShown(renderer_.extras().velocity, shown); }

void LabViewer::setAccelerationShown(bool shown) { setShown(renderer_.extras().acceleration, shown); }

void LabViewer::setFrameShown(bool shown) { setShown(renderer_.extras().frame, shown); }

void LabViewer::setTrailShown(bool shown) {
  renderer_.clearTrail();
  setShown(renderer_.extras().trail, shown);
}

void LabViewer::setPlaying(bool playing) {
  playing_ = playing;
  if (!playing && !renderer_.trail().empty()) {
    renderer_.clearTrail();
    update();
  }
}

// Drawing

SceneRenderer::Frame LabViewer::rendererFrame() {
  SceneRenderer::Frame frame;
  frame.pixelScale = static_cast<float>(pixelScale_ > 0.0 ? pixelScale_ : devicePixelRatioF());
  const qglviewer::Vec view = camera()->viewDirection();
  frame.viewDirection = Vec3d(view.x, view.y, view.z);
  frame.sceneRadius = sceneRadius();
  frame.points = &things_;
  frame.selectionFrame = &selectionFrame_;
  frame.bezierHandles = pointsKind_ == CurveKind::Bezier;
  return frame;
}

void LabViewer::draw() { renderer_.draw(rendererFrame()); }
