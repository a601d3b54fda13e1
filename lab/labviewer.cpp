// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "lab/labviewer.h"

#include "curves/striplayout.h"
#include "labmodel/parameterizations.h"
#include "points/tdpoint.h"
#include "points/vecconversion.h"

#include <QGLViewer/camera.h>
#include <QMouseEvent>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>

#include <GL/glu.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace {

// In logical pixels: the viewer scales them by the device pixel ratio.
// The strips are solid bands, wide enough to read but narrower than their
// spacing at a framed view; the dots lie under them and stand out on either
// side, so that however many there are the strips stay whole on top.
constexpr float stripLineWidth = 5.0f;
constexpr float restLineWidth = 1.5f;
constexpr float restGrey = 0.55f;
// Dark on the near-white background and on every strip colour.
constexpr float dotOutlineGrey = 0.1f;
constexpr int solidSphereStyle = 0;  // TDPoint's draw styles
constexpr int sphereSlices = 16;
constexpr int sphereStacks = 12;
// A drag of the selection never spins on after the mouse is released: a
// move ends with its undo step.
constexpr double noSpinning = std::numeric_limits<double>::max();
// Values within this of a sample (u = k / n, t = k / segments) count as
// reaching it, so that a u set to k / n by hand or by playback shows the
// k-th sample, and a strip ending on a vertex does not repeat it.
constexpr double sampleTolerance = 1e-9;

void colour(const QColor &c) {
  glColor3f(static_cast<float>(c.redF()), static_cast<float>(c.greenF()),
            static_cast<float>(c.blueF()));
}

void vertex(const Vec3f &v) { glVertex3f(v.x, v.y, v.z); }

// How many of the values k / n, k = 0..n, are at most u.
int reached(double u, int n) {
  return std::min(n, static_cast<int>(std::floor(u * n + sampleTolerance))) + 1;
}

}  // namespace

LabViewer::LabViewer(LabScene *scene, SceneGeometry *geometry, QWidget *parent)
    : QGLViewer(parent), scene_(scene), geometry_(geometry),
      stripCache_(scene, geometry), quadric_(gluNewQuadric(), gluDeleteQuadric) {
  // A quadric holds only how to draw, no GL objects: it needs no context
  // and outlives any the widget is given.
  if (quadric_) {
    gluQuadricDrawStyle(quadric_.get(), GLU_FILL);
    gluQuadricNormals(quadric_.get(), GLU_SMOOTH);
  }
  setStateFileName(QString());
  takeOffLibraryKeys();
  selectionFrame_.setSpinningSensitivity(noSpinning);
  new TDPoint(LabScene::Start, things_, toVec(scene->point(LabScene::Start)));
  new TDPoint(LabScene::End, things_, toVec(scene->point(LabScene::End)));
  for (SelectableThing *thing : things_) {
    thing->refreshName();
    thing->asPoint()->size = pointRadius;
  }

  auto redrawAll = [this] {
    stripCache_.invalidate();
    update();
  };
  // The bounds come from the curve's vertices: the cache goes stale first.
  connect(geometry, &SceneGeometry::geometryChanged, this, [this, redrawAll] {
    redrawAll();
    updateSceneBounds();
  });
  connect(scene, &LabScene::pointsChanged, this, &LabViewer::followScenePoints);
  // Another curve is framed at once, once the geometry holds it; moved
  // points are not (the camera would jump at every step of a drag).
  connect(geometry, &SceneGeometry::curveKindChanged, this, &LabViewer::fitView);
  connect(scene, &LabScene::parameterizationChanged, this, redrawAll);
  connect(scene, &LabScene::sampleCountChanged, this, redrawAll);
  connect(scene, &LabScene::uChanged, this, [this] { update(); });
  connect(&selectionFrame_, &qglviewer::ManipulatedFrame::manipulated, this,
          &LabViewer::followSelectionFrame);
}

LabViewer::~LabViewer() {
  // The library keeps a pointer to the frame: take it back first.
  setManipulatedFrame(nullptr);
  for (SelectableThing *thing : things_)
    delete thing->asPoint();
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
  setBackgroundColor(QColor(250, 250, 250));
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glEnable(GL_POINT_SMOOTH);
  glEnable(GL_LINE_SMOOTH);
  setManipulatedFrame(&selectionFrame_);
  // The camera learns the widget's size only when it is first resized,
  // after this: framing needs the aspect ratio now.
  camera()->setScreenWidthAndHeight(width(), height());
  fitView();
}

qglviewer::Vec LabViewer::pointPosition(LabScene::Point which) const {
  return things_[which]->position();
}

bool LabViewer::isPointSelected(LabScene::Point which) const {
  return things_[which]->selected;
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
  for (int k = 0; k < Selection::thingCount; ++k)
    things_[k]->frame.setPosition(
        toVec(scene_->point(static_cast<LabScene::Point>(k))));
  // During a drag the selection frame leads and the points follow it;
  // otherwise the frame moves to where the points now are.
  if (!dragging_)
    Selection::recentre(things_, &selectionFrame_);
  update();
}

void LabViewer::followSelectionFrame() {
  Vec3f moved[Selection::thingCount];
  for (int k = 0; k < Selection::thingCount; ++k) {
    const SelectableThing *thing = things_[k];
    moved[k] = toVec3f(thing->selected ? selectionFrame_.inverseCoordinatesOf(
                                             thing->offsetFrame.position())
                                       : thing->position());
  }
  // A move outside a press and release (the wheel) is a step of its own.
  const bool oneShot = !dragging_;
  if (oneShot)
    startDrag();
  scene_->setPoints(moved[LabScene::Start], moved[LabScene::End]);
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

void LabViewer::drawWithNames() { drawPoints(); }

void LabViewer::postSelection(const QPoint &) {
  const int id = selectedName();
  if (id >= 0 && id < Selection::thingCount) {
    things_[id]->selected = !things_[id]->selected;
    Selection::recentre(things_, &selectionFrame_);
  } else {
    Selection::clear(things_);
  }
  update();
}

void LabViewer::drawPoints() {
  // Each point draws itself as in the classic window, under its name, in
  // its colour for selected or not.
  for (SelectableThing *thing : things_)
    thing->draw(&selectionFrame_, solidSphereStyle);
}

// Framing

void LabViewer::updateSceneBounds() {
  // The camera's clipping planes follow the scene's sphere: keep it around
  // the curve wherever the points go, without moving the camera. The
  // sphere is centred on the curve's box and just holds its points, so
  // that a short curve is framed as closely as a long one.
  const std::vector<Vec3f> &curve = stripCache_.curve();
  const Vec3f ends[] = {scene_->point(LabScene::Start), scene_->point(LabScene::End)};
  const auto forEachHeld = [&](auto &&take) {
    for (const Vec3f &v : curve)
      take(v);
    for (const Vec3f &v : ends)
      take(v);
  };
  Vec3f low = curve.front(), high = curve.front();
  forEachHeld([&](const Vec3f &v) {
    low = Vec3f(std::min(low.x, v.x), std::min(low.y, v.y), std::min(low.z, v.z));
    high = Vec3f(std::max(high.x, v.x), std::max(high.y, v.y), std::max(high.z, v.z));
  });
  const Vec3f centre = 0.5f * (low + high);
  float radius = 0.0f;
  forEachHeld([&](const Vec3f &v) { radius = std::max(radius, (v - centre).norm()); });
  // The strips lie beside the curve, the outermost of a full band as far
  // as the last of all the slots, and the spheres stand out of it.
  const double band = StripLayout::offset(parameterizationCount - 1, parameterizationCount,
                                          StripLayout::defaultSpacing);
  const double margin = std::max(band + markerRadius, double(pointRadius));
  setSceneCenter(toVec(centre));
  setSceneRadius(radius + margin);
}

void LabViewer::fitView() {
  updateSceneBounds();
  showEntireScene();
  update();
}

// Drawing

void LabViewer::drawSphere(const Vec3f &centre, float radius) {
  if (!quadric_)
    return;
  glPushMatrix();
  glTranslatef(centre.x, centre.y, centre.z);
  gluSphere(quadric_.get(), radius, sphereSlices, sphereStacks);
  glPopMatrix();
}

void LabViewer::drawStrip(Parameterization p, double t, const Vec3f &end) {
  const std::vector<Vec3f> &strip = stripCache_.strip(p);
  const int count = reached(t, StripCache::segments);
  glBegin(GL_LINE_STRIP);
  for (int j = 0; j < count; ++j)
    vertex(strip[j]);
  // t between two vertices: the strip ends exactly at t.
  if (t * StripCache::segments - (count - 1) > sampleTolerance)
    vertex(end);
  glEnd();
}

void LabViewer::drawDots(Parameterization p, double u, float size) {
  const std::vector<Vec3f> &samples = stripCache_.samples(p);
  const int count = reached(u, static_cast<int>(samples.size()) - 1);
  glPointSize(size);
  glBegin(GL_POINTS);
  for (int j = 0; j < count; ++j)
    vertex(samples[j]);
  glEnd();
}

void LabViewer::drawRest(double reach) {
  const std::vector<Vec3f> &curve = stripCache_.curve();
  const int first = reached(reach, StripCache::segments);
  glBegin(GL_LINE_STRIP);
  vertex(geometry_->curve().at(reach));
  for (int j = first; j < static_cast<int>(curve.size()); ++j)
    vertex(curve[j]);
  glEnd();
}

void LabViewer::draw() {
  const double u = scene_->u();
  const float scale = static_cast<float>(pixelScale_ > 0.0 ? pixelScale_ : devicePixelRatioF());
  // Each enabled strip, where it ends, t = f(u), and its point there,
  // where its marker sits.
  struct Shown {
    Parameterization p;
    double t;
    Vec3f end;
  };
  std::array<Shown, parameterizationCount> shown{};
  int shownCount = 0;
  double reach = 0.0;
  for (int k = 0; k < parameterizationCount; ++k) {
    const auto p = static_cast<Parameterization>(k);
    if (scene_->isEnabled(p)) {
      const double t = geometry_->heldParameterAt(p, u);
      shown[shownCount++] = {p, t, stripCache_.stripAt(p, t)};
      reach = std::max(reach, t);
    }
  }
  const auto shownEnd = shown.begin() + shownCount;

  drawPoints();
  glDisable(GL_LIGHTING);
  glLineWidth(restLineWidth * scale);
  glColor3f(restGrey, restGrey, restGrey);
  drawRest(reach);
  // The dots first, without the depth test, which leaves the depth buffer
  // as it was: the strips then cover them where they overlap, and each dot
  // shows as a bead on both sides of its strip, in a dark outline that
  // shows on the background and on every colour.
  glDisable(GL_DEPTH_TEST);
  for (auto s = shown.begin(); s != shownEnd; ++s) {
    glColor3f(dotOutlineGrey, dotOutlineGrey, dotOutlineGrey);
    drawDots(s->p, u, dotOutlineSize * scale);
    colour(Parameterizations::colour(s->p));
    drawDots(s->p, u, dotSize * scale);
  }
  glEnable(GL_DEPTH_TEST);
  // Solid: smoothed wide lines come out pale and broken on some drivers.
  glDisable(GL_LINE_SMOOTH);
  glLineWidth(stripLineWidth * scale);
  for (auto s = shown.begin(); s != shownEnd; ++s) {
    colour(Parameterizations::colour(s->p));
    drawStrip(s->p, s->t, s->end);
  }
  glEnable(GL_LINE_SMOOTH);
  // The markers last, over the dots and the strips' ends.
  glEnable(GL_LIGHTING);
  for (auto s = shown.begin(); s != shownEnd; ++s) {
    colour(Parameterizations::colour(s->p));
    drawSphere(s->end, markerRadius);
  }
}
