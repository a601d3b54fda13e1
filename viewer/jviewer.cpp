// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "viewer/jviewer.h"

#include "curves/curvegeometry.h"
#include "curves/helixrun.h"
#include "curves/parameterwalk.h"
#include "curves/stripcolour.h"
#include "desktop/windowplacement.h"
#include "points/planarmode.h"
#include "points/selection.h"
#include "points/tdpoint.h"
#include "points/vecconversion.h"
#include "viewer/helppage.h"
#include "viewer/statefileguard.h"

#include <QGLViewer/manipulatedCameraFrame.h>
#include <QGuiApplication>
#include <QKeyEvent>

#include <cmath>

namespace {

constexpr float stripLineWidth = 3.0f;
constexpr float restLineWidth = 1.0f;
constexpr double restBound = 1.0;
constexpr double accelExponent = 2.0;
constexpr double decelExponent = 0.7;

Vec3f positionOf(SelectableThing *thing) { return toVec3f(thing->position()); }

void vertex(const Vec3f &v) { glVertex3f(v.x, v.y, v.z); }

void colour(const Rgb &c) { glColor3f(c.r, c.g, c.b); }

// One start offset for the whole process, shared by every viewer: taken
// from the control points of the first Helix evaluation, so that the helix
// starts on control point 1 then, and never recomputed.
const Vec3f &processHelixOffset(const Vec3f &p0, const Vec3f &p1) {
  static const Vec3f offset = CurveGeometry::helixStartOffset(p0, p1);
  return offset;
}

// A strip over the curve parameter parameterOf(u) for each u of the walk up
// to alpha, coloured by u.
template <typename Curve, typename Parameter, typename Colouring>
void drawStrip(const Curve &curveAt, const Parameter &parameterOf,
               const Colouring &colourAt, float alpha) {
  glLineWidth(stripLineWidth);
  glBegin(GL_LINE_STRIP);
  for (const float u : ParameterWalk(0.0f, alpha)) {
    colourAt(u);
    vertex(curveAt(parameterOf(u)));
  }
  glEnd();
}

// A strip over the curve parameter power(u), beside the uniform one; the
// reach grows to power(alpha). The power is a function object so that u to
// the 2.0 compiles to one exact multiplication, which is what pow gives for
// it.
template <typename Curve, typename Power, typename Colouring>
void drawShiftedStrip(const Curve &curveAt, Power power, float shift,
                      const Colouring &colourAt, float alpha, float &reach) {
  const double end = power(static_cast<double>(alpha));
  if (!(reach > end))
    reach = static_cast<float>(end);
  glPushMatrix();
  glTranslatef(shift, 0.0f, 0.0f);
  drawStrip(curveAt,
            [&](float u) { return static_cast<float>(power(static_cast<double>(u))); },
            colourAt, alpha);
  glPopMatrix();
}

// The library puts a saved window back unchecked: at a place and size that
// may lie off every screen, at a corner that the toolkit takes for the
// client area's while the window manager has not framed the window yet (so
// each start would open one title bar higher), and in full screen before
// the window is mapped, which the window manager may miss. So the saved
// corner is the frame's, the frame is fitted onto a screen, and full screen
// comes once the window is up.
void placeRestoredWindow(QGLViewer *viewer) {
  QWidget *window = viewer->window();
  const bool fullScreen = viewer->isFullScreen();
  if (fullScreen)
    viewer->setFullScreen(false);  // back to the place saved with it
  WindowPlacement *placement = WindowPlacement::of(window);
  if (window->testAttribute(Qt::WA_Moved))
    placement->placeFrame(window->pos(), window->size());
  else
    placement->fit();
  if (fullScreen)
    placement->whenShown(viewer, [viewer] { viewer->setFullScreen(true); });
}

}  // namespace

JViewer::JViewer(QWidget *parent, const char *name)
    : QGLViewer(parent), things{nullptr, nullptr}, alpha(0.0f),
      showTicks(true), curve(1), showParam1(true), showParam2(false),
      showParam3(false), planar(false), planeConstraint(nullptr),
      freeConstraint(nullptr), lockedCameraConstraint(nullptr),
      freeCameraConstraint(nullptr) {
  if (name)
    setObjectName(QString::fromLatin1(name));
  selectionFrame = new qglviewer::ManipulatedFrame();
}

JViewer::~JViewer() {
  // The library keeps pointers to the frame and the camera's constraint:
  // take them back before releasing what this viewer created.
  setManipulatedFrame(nullptr);
  camera()->frame()->setConstraint(nullptr);
  for (SelectableThing *thing : things) {
    if (thing != nullptr)
      delete thing->asPoint();
  }
  delete planeConstraint;
  delete freeConstraint;
  delete lockedCameraConstraint;
  delete freeCameraConstraint;
  delete selectionFrame;
}

qglviewer::LocalConstraint *
JViewer::makeConstraint(qglviewer::AxisPlaneConstraint::Type translation,
                        qglviewer::AxisPlaneConstraint::Type rotation) {
  auto *constraint = new qglviewer::LocalConstraint();
  constraint->setTranslationConstraintType(translation);
  constraint->setRotationConstraintType(rotation);
  constraint->setTranslationConstraintDirection(qglviewer::Vec(0.0, 0.0, 1.0));
  constraint->setRotationConstraintDirection(qglviewer::Vec(0.0, 0.0, 1.0));
  return constraint;
}

void JViewer::init() {
  using Type = qglviewer::AxisPlaneConstraint;

  setBackgroundColor(QColor(210, 210, 210));
  setStateFileName(QStringLiteral("StateFile.xml"));
  if (StateFileGuard::safeToRestore(stateFileName()))
    restoreStateFromFile();
  placeRestoredWindow(this);

  planeConstraint = makeConstraint(Type::PLANE, Type::PLANE);
  freeConstraint = makeConstraint(Type::FREE, Type::FREE);
  lockedCameraConstraint = makeConstraint(Type::FREE, Type::FORBIDDEN);
  freeCameraConstraint = makeConstraint(Type::FREE, Type::FREE);

  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glShadeModel(GL_FLAT);
  glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);

  setManipulatedFrame(selectionFrame);

  new TDPoint(0, things, qglviewer::Vec(0.0, 0.0, 0.0));
  new TDPoint(1, things, qglviewer::Vec(0.0, 0.6, 0.0));
  things[0]->refreshName();
  things[1]->refreshName();

  planar = false;
  showParam2 = false;
  showParam3 = false;
  curve = 1;
  alpha = 0.0f;
  showTicks = true;
  showParam1 = true;
  Q_EMIT DisplayQstring(QStringLiteral("Init"));
}

// Slots: change the state, ask for a redraw, report.

void JViewer::report(const char *text) {
  update();
  Q_EMIT DisplayQstring(QString::fromLatin1(text));
}

void JViewer::selectCurve(bool on, int which, const char *text) {
  if (!on)
    return;
  curve = which;
  report(text);
}

void JViewer::S_ToggleCurve1(bool on) { selectCurve(on, 1, "S_ToggleCurve1"); }
void JViewer::S_ToggleCurve2(bool on) { selectCurve(on, 2, "S_ToggleCurve2"); }
void JViewer::S_ToggleCurve3(bool on) { selectCurve(on, 3, "S_ToggleCurve3"); }

void JViewer::S_ToggleParam1(bool on) {
  showParam1 = on;
  report("S_ToggleParam1");
}

void JViewer::S_ToggleParam2(bool on) {
  showParam2 = on;
  report("S_ToggleParam2");
}

void JViewer::S_ToggleParam3(bool on) {
  showParam3 = on;
  report("S_ToggleParam3");
}

void JViewer::S_ToggleTicks(bool) {
  // The box starts off while ticks start shown: every change inverts.
  showTicks = !showTicks;
  report("S_ToggleTicks");
}

void JViewer::S_SetAlpha(int value) {
  alpha = static_cast<float>(value * 0.005);
  report("Change Alpha");
}

void JViewer::S_Make2D() {
  planar = !planar;
  if (planar) {
    PlanarMode::enter(camera(), lockedCameraConstraint, things, selectionFrame,
                      planeConstraint);
    Q_EMIT DisplayQstring(QStringLiteral("2D mode ON"));
  } else {
    PlanarMode::leave(camera(), freeCameraConstraint, selectionFrame,
                      freeConstraint);
    Q_EMIT DisplayQstring(QStringLiteral("2D mode OFF"));
  }
  update();
}

void JViewer::keyPressEvent(QKeyEvent *event) {
  if (event->key() == Qt::Key_F) {
    // Control alone: no other modifier, no keypad flag, no mouse button.
    if (event->modifiers() == Qt::ControlModifier &&
        QGuiApplication::mouseButtons() == Qt::NoButton)
      setFullScreen(!isFullScreen());
    update();
  }
  QGLViewer::keyPressEvent(event);
}

QString JViewer::helpString() const { return HelpPage::text(); }

// Selection

void JViewer::drawWithNames() {
  things[0]->draw(selectionFrame, 0);
  things[1]->draw(selectionFrame, 0);
}

void JViewer::postSelection(const QPoint &) {
  Selection::pick(things, selectedName(), selectionFrame);
}

qglviewer::Vec JViewer::selectedCentroid() { return Selection::centroid(things); }

// Curves

qglviewer::Vec JViewer::lineAt(float t) {
  return toVec(
      CurveGeometry::lineAt(positionOf(things[0]), positionOf(things[1]), t));
}

qglviewer::Vec JViewer::loopAt(float t) {
  return toVec(
      CurveGeometry::loopAt(positionOf(things[0]), positionOf(things[1]), t));
}

qglviewer::Vec JViewer::helixAt(float t) {
  const Vec3f p0 = positionOf(things[0]);
  const Vec3f p1 = positionOf(things[1]);
  return toVec(CurveGeometry::helixAt(p0, p1, t, processHelixOffset(p0, p1)));
}

// Drawing

bool JViewer::tickZone(float u) { return StripColour::inTickZone(u); }

void JViewer::colorParam1(float u) {
  colour(StripColour::withTicks(StripColour::uniform(u), u, showTicks));
}

void JViewer::colorParam2(float u) {
  colour(StripColour::withTicks(StripColour::accel(u), u, showTicks));
}

void JViewer::colorParam3(float u) {
  colour(StripColour::withTicks(StripColour::decel(u), u, showTicks));
}

template <typename Curve>
void JViewer::drawCurveBlock(const Curve &curveAt) {
  float reach = 0.0f;
  if (showParam1) {
    if (!(reach > alpha))
      reach = alpha;
    drawStrip(curveAt, [](float u) { return u; },
              [this](float u) { colorParam1(u); }, alpha);
  }
  if (showParam2)
    drawShiftedStrip(curveAt, [](double v) { return std::pow(v, accelExponent); },
                     0.01f, [this](float u) { colorParam2(u); }, alpha, reach);
  if (showParam3)
    drawShiftedStrip(curveAt, [](double v) { return std::pow(v, decelExponent); },
                     -0.01f, [this](float u) { colorParam3(u); }, alpha, reach);

  glLineWidth(restLineWidth);
  glBegin(GL_LINE_STRIP);
  colour(StripColour::rest);
  for (const float t : ParameterWalk(reach, restBound))
    vertex(curveAt(t));
  glEnd();
}

void JViewer::draw() {
  // Points first: drawing a selected point moves it with the selection
  // frame, and the curve must follow in this same repaint.
  drawWithNames();
  glDisable(GL_LIGHTING);
  // Nothing moves the points while the curve is drawn: their positions are
  // read once here, and the pure functions called directly per vertex.
  const Vec3f p0 = positionOf(things[0]);
  const Vec3f p1 = positionOf(things[1]);
  if (curve == 1)
    drawCurveBlock([&](float t) { return CurveGeometry::lineAt(p0, p1, t); });
  if (curve == 2)
    drawCurveBlock([&](float t) { return CurveGeometry::loopAt(p0, p1, t); });
  if (curve == 3) {
    HelixRun helix(p0, p1, processHelixOffset(p0, p1));
    drawCurveBlock([&](float t) { return helix(t); });
  }
  glEnable(GL_LIGHTING);
}
