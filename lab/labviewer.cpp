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
#include <utility>

namespace {

// In logical pixels: the viewer scales them by the device pixel ratio.
// The strips are solid bands, wide enough to read but narrower than their
// spacing at a framed view; the dots lie under them and stand out on either
// side, so that however many there are the strips stay whole on top.
constexpr float stripLineWidth = 5.0f;
constexpr float restLineWidth = 1.5f;
constexpr float restGrey = 0.55f;
// Thinner and darker than the rest of the curve, so that a handle's line
// is not taken for a piece of it.
constexpr float handleLineWidth = 1.0f;
constexpr float handleLineGrey = 0.35f;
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
// The arrows at the markers: the velocity's in the strip's colour, the
// tangential acceleration's darker and half as wide; the frame's axes as
// long as this share of the scene's radius; the osculating circle grey.
constexpr float arrowLineWidth = 3.0f;
constexpr int acceleratingDarker = 160;
constexpr double frameAxisShare = 0.25;
constexpr float circleGrey = 0.3f;
constexpr int circleSegments = 96;
constexpr double pi = 3.14159265358979323846;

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
  rebuildPoints(scene->curvePoints());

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
  // Another kind of curve may have as many points, in other roles.
  connect(scene, &LabScene::curveChanged, this, &LabViewer::followScenePoints);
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
  deletePoints();
}

void LabViewer::deletePoints() {
  for (SelectableThing *thing : things_)
    delete thing->asPoint();
  things_.clear();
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
  things_.assign(points.size(), nullptr);
  const float innerRadius = pointsKind_ == CurveKind::Bezier ? handleRadius : innerPointRadius;
  const int last = pointCount() - 1;
  for (int k = 0; k <= last; ++k) {
    auto *point = new TDPoint(k, things_.data(), toVec(points[static_cast<std::size_t>(k)]));
    point->refreshName();
    point->size = k == 0 || k == last ? pointRadius : innerRadius;
  }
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

void LabViewer::drawWithNames() { drawPoints(); }

void LabViewer::postSelection(const QPoint &) {
  Selection::pick(things_, selectedName(), &selectionFrame_);
  Q_EMIT selectionChanged();
  update();
}

void LabViewer::drawPoints() {
  // Each point draws itself as in the classic window, under its name, in
  // its colour for selected or not.
  for (SelectableThing *thing : things_)
    thing->draw(&selectionFrame_, solidSphereStyle);
}

void LabViewer::drawHandleLines() {
  // Each handle on a line to the end it belongs to: H1 to the start, H2
  // to the end.
  if (pointsKind_ != CurveKind::Bezier || pointCount() != 4)
    return;
  glColor3f(handleLineGrey, handleLineGrey, handleLineGrey);
  glBegin(GL_LINES);
  for (const auto &[end, handle] : {std::pair{0, 1}, std::pair{3, 2}}) {
    vertex(toVec3f(things_[std::size_t(end)]->position()));
    vertex(toVec3f(things_[std::size_t(handle)]->position()));
  }
  glEnd();
}

// Framing

void LabViewer::updateSceneBounds() {
  // The camera's clipping planes follow the scene's sphere: keep it around
  // the curve wherever the points go, without moving the camera. The
  // sphere is centred on the curve's box and just holds its points, so
  // that a short curve is framed as closely as a long one.
  const std::vector<Vec3f> &curve = stripCache_.curve();
  // A Bézier's handles lie off the curve; the sphere holds them too.
  const std::vector<Vec3f> points = scene_->curvePoints();
  const auto forEachHeld = [&](auto &&take) {
    for (const Vec3f &v : curve)
      take(v);
    for (const Vec3f &v : points)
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

void LabViewer::setVelocityShown(bool shown) { setShown(velocityShown_, shown); }

void LabViewer::setAccelerationShown(bool shown) { setShown(accelerationShown_, shown); }

void LabViewer::setFrameShown(bool shown) { setShown(frameShown_, shown); }

void LabViewer::setSamePointOnEveryStrip(bool same) { setShown(samePoint_, same); }

void LabViewer::setFrameParameterization(Parameterization p) {
  if (frameOf_ == p)
    return;
  frameOf_ = p;
  update();
}

double LabViewer::markerU(Parameterization p) const {
  const double u = scene_->u();
  if (!samePoint_ || p == frameOf_)
    return u;
  const double reaching = geometry_->firstUReaching(p, geometry_->heldParameterAt(frameOf_, u));
  return std::isnan(reaching) ? u : reaching;
}

void LabViewer::drawArrow(const Vec3d &from, const Vec3d &along, float scale) {
  const double length = along.norm();
  if (!(length > 0.0) || !std::isfinite(length))
    return;
  const Vec3d to = from + along;
  const qglviewer::Vec view = camera()->viewDirection();
  const Vec3d direction = (1.0 / length) * along;
  Vec3d aside = cross(direction, Vec3d(view.x, view.y, view.z));
  if (!(aside.norm() > 1e-9))
    aside = cross(direction, Vec3d(0.0, 0.0, 1.0));
  // A head of a fixed share of the view's size, at most half the arrow.
  const double head = std::min(0.5 * length, 0.03 * sceneRadius());
  aside = (0.5 * head / std::max(aside.norm(), 1e-12)) * aside;
  glLineWidth(arrowLineWidth * scale);
  glBegin(GL_LINES);
  for (const Vec3d &end : {from, to, to, to - head * direction + aside, to,
                           to - head * direction - aside})
    vertex(end.rounded());
  glEnd();
}

void LabViewer::drawMotionVectors(Parameterization p, double u, float scale) {
  const Motion motion = geometry_->motionAt(p, u);
  const QColor c = Parameterizations::colour(p);
  if (velocityShown_) {
    colour(c);
    drawArrow(motion.point, velocityScale * motion.velocity, scale);
  }
  if (accelerationShown_ && motion.frame.hasTangent && std::isfinite(motion.tangentialAcceleration)) {
    colour(c.darker(acceleratingDarker));
    const double length = geometry_->arcLengthTable().length();
    drawArrow(motion.point,
              (accelerationScale * motion.tangentialAcceleration * length) * motion.frame.tangent,
              0.5f * scale);
  }
}

void LabViewer::drawFrame(float scale) {
  if (!scene_->isEnabled(frameOf_))
    return;
  const Motion motion = geometry_->motionAt(frameOf_, scene_->u());
  const FrenetFrame &f = motion.frame;
  const double axis = frameAxisShare * sceneRadius();
  if (f.hasTangent) {
    glColor3f(0.8f, 0.1f, 0.1f);
    drawArrow(motion.point, axis * f.tangent, scale);
  }
  // Straight here: no normal, binormal or circle (the readouts say why).
  if (!f.hasNormal)
    return;
  glColor3f(0.1f, 0.6f, 0.1f);
  drawArrow(motion.point, axis * f.normal, scale);
  glColor3f(0.1f, 0.2f, 0.8f);
  drawArrow(motion.point, axis * f.binormal, scale);
  glColor3f(circleGrey, circleGrey, circleGrey);
  glLineWidth(restLineWidth * scale);
  glBegin(GL_LINE_LOOP);
  for (int k = 0; k < circleSegments; ++k) {
    const double a = 2.0 * pi * k / circleSegments;
    // From the marker (a = 0) round through the direction of travel.
    vertex((f.centre + (f.radius * std::sin(a)) * f.tangent - (f.radius * std::cos(a)) * f.normal).rounded());
  }
  glEnd();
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
  const float scale = static_cast<float>(pixelScale_ > 0.0 ? pixelScale_ : devicePixelRatioF());
  // Each enabled strip, where it ends, t = f(u), and its point there,
  // where its marker sits.
  struct Shown {
    Parameterization p;
    double u;
    double t;
    Vec3f end;
  };
  std::array<Shown, parameterizationCount> shown{};
  int shownCount = 0;
  double reach = 0.0;
  for (int k = 0; k < parameterizationCount; ++k) {
    const auto p = static_cast<Parameterization>(k);
    if (scene_->isEnabled(p)) {
      const double markedU = markerU(p);
      const double t = geometry_->heldParameterAt(p, markedU);
      shown[shownCount++] = {p, markedU, t, stripCache_.stripAt(p, t)};
      reach = std::max(reach, t);
    }
  }
  const auto shownEnd = shown.begin() + shownCount;

  drawPoints();
  glDisable(GL_LIGHTING);
  glLineWidth(handleLineWidth * scale);
  drawHandleLines();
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
    drawDots(s->p, s->u, dotOutlineSize * scale);
    colour(Parameterizations::colour(s->p));
    drawDots(s->p, s->u, dotSize * scale);
  }
  glEnable(GL_DEPTH_TEST);
  // Solid: smoothed wide lines come out pale and broken on some drivers.
  glDisable(GL_LINE_SMOOTH);
  glLineWidth(stripLineWidth * scale);
  for (auto s = shown.begin(); s != shownEnd; ++s) {
    colour(Parameterizations::colour(s->p));
    drawStrip(s->p, s->t, s->end);
  }
  for (auto s = shown.begin(); s != shownEnd; ++s)
    drawMotionVectors(s->p, s->u, scale);
  if (frameShown_)
    drawFrame(scale);
  glEnable(GL_LINE_SMOOTH);
  // The markers last, over the dots and the strips' ends.
  glEnable(GL_LIGHTING);
  for (auto s = shown.begin(); s != shownEnd; ++s) {
    colour(Parameterizations::colour(s->p));
    drawSphere(s->end, markerRadius);
  }
}
