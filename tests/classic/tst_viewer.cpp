// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The viewer's initialisation, evaluators, slots, status texts and key
// handling.
#include "tests/classic/shownwindow.h"

#include "curves/curvegeometry.h"
#include "points/selectablething.h"
#include "points/tdpoint.h"
#include "points/vecconversion.h"

#include <QGLViewer/manipulatedCameraFrame.h>
#include <QLabel>
#include <QMetaMethod>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

#include <cstring>
#include <functional>
#include <vector>

namespace {

// Where the control points are at the process's first Helix evaluation.
const qglviewer::Vec firstHelixP0(0.4, 0.1, -0.2), firstHelixP1(-0.3, 0.7, 0.5);

// The same value to the last bit, NaNs and signed zeros included.
bool identical(const qglviewer::Vec &a, const qglviewer::Vec &b) {
  // Vec's own == lets small differences pass and cannot match a NaN, so the bytes of each
  // component are compared instead.
  return std::memcmp(&a.x, &b.x, sizeof a.x) == 0 && std::memcmp(&a.y, &b.y, sizeof a.y) == 0 &&
         std::memcmp(&a.z, &b.z, sizeof a.z) == 0;
}

// A repaint that update() asked for arrives as drawFinished.
bool redrawsWithin(QSignalSpy &redraws, int milliseconds) {
  // A repaint that has already come counts at once; otherwise the event loop runs until one
  // arrives or the time is up. The spy must therefore be older than the call that asks for the
  // repaint.
  return redraws.count() > 0 || redraws.wait(milliseconds);
}

}  // namespace

// One window serves all the tests here, built in initTestCase() and deleted after the last. QTest
// runs the slots in the order they are declared, and they share the viewer's state: the check of
// the initial values comes first, and a test that changes the curve, alpha, ticks or points puts
// them back before it ends.
class ViewerTest : public QObject {
  Q_OBJECT

private Q_SLOTS:
  void initTestCase();
  void cleanupTestCase();
  void initSetsTheDocumentedState();
  void initCreatesTheFourConstraintsUnattached();
  void evaluatorsGiveThePureFunctionsValues_data();
  void evaluatorsGiveThePureFunctionsValues();
  void evaluatorsChangeNothing();
  void initSetsTheGlState();
  void slotsChangeStateRedrawAndReport_data();
  void slotsChangeStateRedrawAndReport();
  void falseCurveArgumentDoesNothing();
  void setAlphaScalesWithoutClamping_data();
  void setAlphaScalesWithoutClamping();
  void ticksInvertWhateverTheArgument();
  void onlyExactControlFTogglesFullScreen_data();
  void onlyExactControlFTogglesFullScreen();
  void everyKeyReachesTheLibrary();
  void metaInformation();

private:
  void place(const qglviewer::Vec &p0, const qglviewer::Vec &p1);
  ShownWindow *shown = nullptr;
  JViewer *viewer = nullptr;
  // The offset fixed by the process's first Helix evaluation. The pure helix function takes it as
  // an argument, so expected values can be worked out without asking the viewer.
  Vec3f helixOffset;
};

void ViewerTest::initTestCase() {
  shown = new ShownWindow();
  viewer = shown->viewer;
  // Its repaints so far drew the Line only: this is the process's first
  // Helix evaluation, away from t = 0 and from the start positions, and it
  // fixes the offset that every later one subtracts.
  const qglviewer::Vec startP0 = viewer->things[0]->position(), startP1 = viewer->things[1]->position();
  // The points must be in place before helixAt() is called, since that call fixes the offset from
  // wherever they are. They differ from the start positions so that an offset taken later, from
  // other points, would give different values.
  place(firstHelixP0, firstHelixP1);
  viewer->helixAt(0.3f);
  // Worked out independently from the same two points, with the same rounding to float that the
  // evaluator tests use.
  helixOffset = CurveGeometry::helixStartOffset(toVec3f(firstHelixP0), toVec3f(firstHelixP1));
  // Back to the positions read above, because the next test checks them as the initial ones.
  place(startP0, startP1);
}

// Writes to the points' frames directly, without mouse, selection or selectionFrame.
void ViewerTest::place(const qglviewer::Vec &p0, const qglviewer::Vec &p1) {
  viewer->things[0]->frame.setPosition(p0);
  viewer->things[1]->frame.setPosition(p1);
}

void ViewerTest::cleanupTestCase() { delete shown; }

void ViewerTest::initSetsTheDocumentedState() {
  QCOMPARE(shown->status(), QStringLiteral("Init"));
  QCOMPARE(viewer->backgroundColor(), QColor(210, 210, 210));
  // Only the last part of the path is compared, so a name with a directory in front passes as
  // well: "/some/dir/StateFile.xml" gives "StateFile.xml".
  QCOMPARE(viewer->stateFileName().section('/', -1), QStringLiteral("StateFile.xml"));
  QCOMPARE(viewer->manipulatedFrame(), viewer->selectionFrame);

  QVERIFY(viewer->things[0]->isPoint() && viewer->things[1]->isPoint());
  QCOMPARE(viewer->things[0]->index, 0);
  QCOMPARE(viewer->things[1]->index, 1);
  // A point's list leads back to the viewer's own array, and its index is its place in it.
  QCOMPARE(viewer->things[0]->list, viewer->things);
  QCOMPARE(viewer->things[0]->position(), qglviewer::Vec(0, 0, 0));
  QCOMPARE(viewer->things[1]->position(), qglviewer::Vec(0, 0.6, 0));
  QCOMPARE(viewer->things[0]->asPoint()->size, 0.01f);
  QCOMPARE(viewer->things[1]->asPoint()->size, 0.01f);
  QCOMPARE(viewer->things[0]->name, QStringLiteral("Ctrl Point 0"));
  QCOMPARE(viewer->things[1]->name, QStringLiteral("Ctrl Point 1"));
  QVERIFY(!viewer->things[0]->selected && !viewer->things[1]->selected);

  // These are the values before any slot has been called, so this test has to stay ahead of the
  // ones that toggle them.
  QCOMPARE(viewer->planar, false);
  QCOMPARE(viewer->showParam1, true);
  QCOMPARE(viewer->showParam2, false);
  QCOMPARE(viewer->showParam3, false);
  QCOMPARE(viewer->curve, 1);
  QCOMPARE(viewer->alpha, 0.0f);
  QCOMPARE(viewer->showTicks, true);
}

void ViewerTest::initCreatesTheFourConstraintsUnattached() {
  using C = qglviewer::AxisPlaneConstraint;
  // One row for each constraint with the translation and rotation types it must have. The loop
  // below checks the pointer before using it, so a missing constraint fails the test instead of
  // crashing it.
  struct Expected {
    qglviewer::LocalConstraint *constraint;
    C::Type translation;
    C::Type rotation;
  } expected[] = {{viewer->planeConstraint, C::PLANE, C::PLANE},
                  {viewer->freeConstraint, C::FREE, C::FREE},
                  {viewer->lockedCameraConstraint, C::FREE, C::FORBIDDEN},
                  {viewer->freeCameraConstraint, C::FREE, C::FREE}};
  for (const Expected &e : expected) {
    QVERIFY(e.constraint);
    QCOMPARE(e.constraint->translationConstraintType(), e.translation);
    QCOMPARE(e.constraint->rotationConstraintType(), e.rotation);
  }
  // Directions are kept only for the AXIS and PLANE types.
  QCOMPARE(viewer->planeConstraint->translationConstraintDirection(), qglviewer::Vec(0, 0, 1));
  QCOMPARE(viewer->planeConstraint->rotationConstraintDirection(), qglviewer::Vec(0, 0, 1));
  // The constraints exist but are not in force: neither the selection frame nor the camera frame
  // has one set.
  QCOMPARE(viewer->selectionFrame->constraint(), nullptr);
  QCOMPARE(viewer->camera()->frame()->constraint(), nullptr);
}

void ViewerTest::initSetsTheGlState() {
  // The glGet calls read whichever context is current, so the viewer's must be made current first.
  // It is given up again at the end.
  viewer->makeCurrent();
  GLint source = 0, destination = 0, shading = 0, polygon[2] = {0, 0};
  glGetIntegerv(GL_BLEND_SRC, &source);
  glGetIntegerv(GL_BLEND_DST, &destination);
  glGetIntegerv(GL_SHADE_MODEL, &shading);
  // This query returns two values, the mode for front faces and the one for back faces, hence the
  // array.
  glGetIntegerv(GL_POLYGON_MODE, polygon);
  QVERIFY(glIsEnabled(GL_BLEND));
  QCOMPARE(source, GL_SRC_ALPHA);
  QCOMPARE(destination, GL_ONE_MINUS_SRC_ALPHA);
  QCOMPARE(shading, GL_FLAT);
  QCOMPARE(polygon[0], GL_FILL);
  QCOMPARE(polygon[1], GL_FILL);
  viewer->doneCurrent();
}

// Needed for the Vec columns of the table below, and it must come before the first addColumn()
// that uses the type.
Q_DECLARE_METATYPE(qglviewer::Vec)

void ViewerTest::evaluatorsGiveThePureFunctionsValues_data() {
  // The rows go from the start positions to awkward ones: both points in one place, where the
  // distance between them is zero, coordinates in the thousands, and fractions such as 1/3 that
  // float cannot hold exactly and that therefore show where the rounding takes place.
  QTest::addColumn<qglviewer::Vec>("p0");
  QTest::addColumn<qglviewer::Vec>("p1");
  QTest::newRow("start") << qglviewer::Vec(0, 0, 0) << qglviewer::Vec(0, 0.6, 0);
  QTest::newRow("at the first Helix evaluation") << firstHelixP0 << firstHelixP1;
  QTest::newRow("off the axes") << qglviewer::Vec(0.3, -0.2, 0.1) << qglviewer::Vec(-0.2, 0.5, -0.3);
  QTest::newRow("far out") << qglviewer::Vec(1234.5, -678.25, 99.125) << qglviewer::Vec(-1e3, 2e3, -3e3);
  QTest::newRow("coincident") << qglviewer::Vec(0.2, -0.1, 0.4) << qglviewer::Vec(0.2, -0.1, 0.4);
  QTest::newRow("not a float") << qglviewer::Vec(0.1, 1.0 / 3, -0.7) << qglviewer::Vec(2.0 / 3, 0.9, 1e-9);
}

void ViewerTest::evaluatorsGiveThePureFunctionsValues() {
  QFETCH(qglviewer::Vec, p0);
  QFETCH(qglviewer::Vec, p1);
  place(p0, p1);
  // The points reach the pure functions rounded once to float.
  const Vec3f q0 = toVec3f(p0), q1 = toVec3f(p1);
  std::vector<float> ts;
  // Adding 0.001f again and again builds up rounding error, so the roughly one thousand parameters
  // are not neat multiples. Both sides get the same float, so this does not disturb the
  // comparison.
  for (float t = 0.0f; t < 1.0f; t += 0.001f)
    ts.push_back(t);
  // Values outside the usual range from 0 to 1: negative, negative zero, the end itself, just past
  // it and far past it. The evaluators must neither clamp nor wrap them differently from the pure
  // functions.
  for (const float t : {-0.3f, -0.0f, 1.0f, 1.7f, 50000.0f})
    ts.push_back(t);
  for (const float t : ts) {
    // Pairs the viewer's value with the pure function's for the same t. The helix is given the
    // offset from initTestCase() and not one for the current points, because the viewer goes on
    // subtracting the first one.
    const struct {
      const char *name;
      qglviewer::Vec viewerValue, pureValue;
    } curves[] = {
        {"line", viewer->lineAt(t), toVec(CurveGeometry::lineAt(q0, q1, t))},
        {"loop", viewer->loopAt(t), toVec(CurveGeometry::loopAt(q0, q1, t))},
        {"helix", viewer->helixAt(t), toVec(CurveGeometry::helixAt(q0, q1, t, helixOffset))},
    };
    // Only a mismatch is reported, since each row makes some three thousand comparisons. The nine
    // digits printed for t are enough to identify a float exactly.
    for (const auto &curve : curves) {
      if (!identical(curve.viewerValue, curve.pureValue))
        QFAIL(qPrintable(QStringLiteral("the viewer's %1 at t = %2 is not the pure function's value")
                             .arg(curve.name)
                             .arg(double(t), 0, 'g', 9)));
    }
  }
  // Later tests expect the points at their start positions.
  place(qglviewer::Vec(0, 0, 0), qglviewer::Vec(0, 0.6, 0));
}

void ViewerTest::evaluatorsChangeNothing() {
  place(qglviewer::Vec(0.1, 0.2, 0.3), qglviewer::Vec(-0.3, 0.2, 0.1));
  // Evaluating all three curves must leave the points where they are, the selected curve at 1 and
  // alpha at 0: asking for a value is not the same as choosing a curve.
  viewer->helixAt(0.4f);
  viewer->loopAt(0.4f);
  viewer->lineAt(0.4f);
  QCOMPARE(viewer->things[0]->position(), qglviewer::Vec(0.1, 0.2, 0.3));
  QCOMPARE(viewer->things[1]->position(), qglviewer::Vec(-0.3, 0.2, 0.1));
  QCOMPARE(viewer->curve, 1);
  QCOMPARE(viewer->alpha, 0.0f);
  place(qglviewer::Vec(0, 0, 0), qglviewer::Vec(0, 0.6, 0));
}

using SlotCall = std::function<void(JViewer *)>;
using StateCheck = std::function<bool(JViewer *)>;
// Function types need registering before they can be table columns. The checks are functions too,
// so each row can look at a different member of the viewer.
Q_DECLARE_METATYPE(SlotCall)
Q_DECLARE_METATYPE(StateCheck)

void ViewerTest::slotsChangeStateRedrawAndReport_data() {
  QTest::addColumn<SlotCall>("call");
  QTest::addColumn<StateCheck>("check");
  QTest::addColumn<QString>("text");
  // Keeps the rows short: a name, the slot call, the state it must lead to, and the exact status
  // text.
  auto row = [](const char *name, SlotCall call, StateCheck check, const char *text) {
    QTest::newRow(name) << call << check << QString(text);
  };
  // The rows run in this order on the shared viewer and undo one another. Loop and Helix are
  // followed by Line, and what is switched off or on is switched back, so the table ends in the
  // state it began with.
  row("Loop", [](JViewer *v) { v->S_ToggleCurve2(true); }, [](JViewer *v) { return v->curve == 2; }, "S_ToggleCurve2");
  row("Helix", [](JViewer *v) { v->S_ToggleCurve3(true); }, [](JViewer *v) { return v->curve == 3; }, "S_ToggleCurve3");
  row("Line", [](JViewer *v) { v->S_ToggleCurve1(true); }, [](JViewer *v) { return v->curve == 1; }, "S_ToggleCurve1");
  // Picking the curve that is already active must still report and repaint, exactly like a change.
  row("Line again", [](JViewer *v) { v->S_ToggleCurve1(true); }, [](JViewer *v) { return v->curve == 1; }, "S_ToggleCurve1");
  row("uniform off", [](JViewer *v) { v->S_ToggleParam1(false); }, [](JViewer *v) { return !v->showParam1; }, "S_ToggleParam1");
  row("uniform on", [](JViewer *v) { v->S_ToggleParam1(true); }, [](JViewer *v) { return v->showParam1; }, "S_ToggleParam1");
  row("Accel on", [](JViewer *v) { v->S_ToggleParam2(true); }, [](JViewer *v) { return v->showParam2; }, "S_ToggleParam2");
  row("Accel off", [](JViewer *v) { v->S_ToggleParam2(false); }, [](JViewer *v) { return !v->showParam2; }, "S_ToggleParam2");
  row("Decel on", [](JViewer *v) { v->S_ToggleParam3(true); }, [](JViewer *v) { return v->showParam3; }, "S_ToggleParam3");
  row("Decel off", [](JViewer *v) { v->S_ToggleParam3(false); }, [](JViewer *v) { return !v->showParam3; }, "S_ToggleParam3");
  // The slider value is divided by 200, so 100 gives 0.5, which float holds exactly and == can
  // compare.
  row("alpha", [](JViewer *v) { v->S_SetAlpha(100); }, [](JViewer *v) { return v->alpha == 0.5f; }, "Change Alpha");
  row("alpha back", [](JViewer *v) { v->S_SetAlpha(0); }, [](JViewer *v) { return v->alpha == 0.0f; }, "Change Alpha");
}

void ViewerTest::slotsChangeStateRedrawAndReport() {
  QFETCH(SlotCall, call);
  QFETCH(StateCheck, check);
  QFETCH(QString, text);
  // Both spies are in place before the call, so that nothing sent while the slot is running is
  // missed.
  QSignalSpy redraws(viewer, &QGLViewer::drawFinished);
  QSignalSpy status(viewer, &JViewer::DisplayQstring);
  // The status text is sent after the state has changed.
  bool stateChangedFirst = false;
  // Runs the row's check at the moment the status signal is sent. If the slot reported first and
  // changed its state afterwards, the flag would stay false although the final check passes.
  auto connection = connect(viewer, &JViewer::DisplayQstring, this,
                            [&] { stateChangedFirst = check(viewer); });
  call(viewer);
  // The connected function refers to local variables of this test, while its receiver lives on, so
  // the connection has to end here.
  disconnect(connection);
  QVERIFY(check(viewer));
  QVERIFY(stateChangedFirst);
  // Exactly one message for each call. The label in the window must show the same text as the
  // signal carried.
  QCOMPARE(status.count(), 1);
  QCOMPARE(status.at(0).at(0).toString(), text);
  QCOMPARE(shown->status(), text);
  QVERIFY(redrawsWithin(redraws, 2000));
}

void ViewerTest::falseCurveArgumentDoesNothing() {
  // Starts from curve 2, so a slot that wrongly obeyed false would show: curves 1 and 3 by
  // changing the number, curve 2 by sending its text or repainting.
  viewer->S_ToggleCurve2(true);
  QSignalSpy flushed(viewer, &QGLViewer::drawFinished);
  // Lets the repaint from the call above arrive first. Otherwise it would be counted against the
  // first slot in the loop.
  flushed.wait(500);
  for (auto slot : {&JViewer::S_ToggleCurve1, &JViewer::S_ToggleCurve2, &JViewer::S_ToggleCurve3}) {
    QSignalSpy redraws(viewer, &QGLViewer::drawFinished);
    QSignalSpy status(viewer, &JViewer::DisplayQstring);
    (viewer->*slot)(false);
    QCOMPARE(viewer->curve, 2);
    QCOMPARE(status.count(), 0);
    // That nothing is repainted can only be shown by waiting, so each of the three slots costs the
    // full 300 milliseconds.
    QVERIFY(!redrawsWithin(redraws, 300));
  }
  // The label still has the text of the one call made with true.
  QCOMPARE(shown->status(), QStringLiteral("S_ToggleCurve2"));
  viewer->S_ToggleCurve1(true);
}

// The expected value is the argument divided by 200: 1 gives 0.005, 300 gives 1.5 and -40 gives
// -0.2. The last two lie outside 0 to 1 and must come through unclamped.
void ViewerTest::setAlphaScalesWithoutClamping_data() {
  QTest::addColumn<int>("value");
  QTest::addColumn<float>("expected");
  QTest::newRow("0") << 0 << 0.0f;
  QTest::newRow("1") << 1 << static_cast<float>(0.005);
  QTest::newRow("100") << 100 << 0.5f;
  QTest::newRow("200") << 200 << 1.0f;
  QTest::newRow("above the slider") << 300 << 1.5f;
  QTest::newRow("negative") << -40 << static_cast<float>(-0.2);
}

void ViewerTest::setAlphaScalesWithoutClamping() {
  QFETCH(int, value);
  QFETCH(float, expected);
  viewer->S_SetAlpha(value);
  QCOMPARE(viewer->alpha, expected);
  QCOMPARE(shown->status(), QStringLiteral("Change Alpha"));
  viewer->S_SetAlpha(value);  // the slider's second signal: same result
  QCOMPARE(viewer->alpha, expected);
  // Alpha goes back to 0, the value it had at the start.
  viewer->S_SetAlpha(0);
}

void ViewerTest::ticksInvertWhateverTheArgument() {
  // Everything is compared with the value found here. The four calls, two with true and two with
  // false, each flip it, so an even number leaves the ticks as they were.
  const bool start = viewer->showTicks;
  viewer->S_ToggleTicks(true);
  QCOMPARE(viewer->showTicks, !start);
  QCOMPARE(shown->status(), QStringLiteral("S_ToggleTicks"));
  viewer->S_ToggleTicks(true);
  QCOMPARE(viewer->showTicks, start);
  viewer->S_ToggleTicks(false);
  QCOMPARE(viewer->showTicks, !start);
  viewer->S_ToggleTicks(false);
  QCOMPARE(viewer->showTicks, start);
}

// Modifiers and button travel as plain integers and are cast back in the test. Only Ctrl alone
// with no button down may toggle; one more modifier or a held button is enough to prevent it, and
// that includes the keypad flag.
void ViewerTest::onlyExactControlFTogglesFullScreen_data() {
  QTest::addColumn<int>("modifiers");
  QTest::addColumn<int>("heldButton");
  QTest::addColumn<bool>("toggles");
  QTest::newRow("Ctrl+F") << int(Qt::ControlModifier) << int(Qt::NoButton) << true;
  QTest::newRow("Ctrl+Shift+F") << int(Qt::ControlModifier | Qt::ShiftModifier) << int(Qt::NoButton) << false;
  QTest::newRow("Ctrl+keypad F") << int(Qt::ControlModifier | Qt::KeypadModifier) << int(Qt::NoButton) << false;
  QTest::newRow("Alt+F") << int(Qt::AltModifier) << int(Qt::NoButton) << false;
  QTest::newRow("Ctrl+F, left button held") << int(Qt::ControlModifier) << int(Qt::LeftButton) << false;
  QTest::newRow("Ctrl+F, right button held") << int(Qt::ControlModifier) << int(Qt::RightButton) << false;
  QTest::newRow("Ctrl+F, middle button held") << int(Qt::ControlModifier) << int(Qt::MiddleButton) << false;
}

void ViewerTest::onlyExactControlFTogglesFullScreen() {
  QFETCH(int, modifiers);
  QFETCH(int, heldButton);
  QFETCH(bool, toggles);
  // Held over the status label, where a press does nothing else; through
  // the window, as the window system delivers it, so that the application
  // knows the button is down.
  QWindow *window = shown->window->windowHandle();
  const QPoint label = shown->window->TextLabel1->mapTo(shown->window, shown->window->TextLabel1->rect().center());
  const auto button = Qt::MouseButton(heldButton);
  if (button != Qt::NoButton)
    QTest::mousePress(window, button, {}, label);
  // Releases the button even when a check below returns early, so the next row does not begin with
  // it still down.
  auto release = qScopeGuard([&] {
    if (button != Qt::NoButton)
      QTest::mouseRelease(window, button, {}, label);
  });
  // Confirms that the application really sees the button as held, or as not held, before the key
  // is tried. Without that the rows with a button would prove nothing.
  QCOMPARE(QGuiApplication::mouseButtons(), Qt::MouseButtons(button));

  const bool before = viewer->isFullScreen();
  QSignalSpy redraws(viewer, &QGLViewer::drawFinished);
  QSignalSpy status(viewer, &JViewer::DisplayQstring);
  // The event is handed straight to the handler, so it sees exactly the modifiers of the row,
  // keypad flag included.
  QKeyEvent press(QEvent::KeyPress, Qt::Key_F, Qt::KeyboardModifiers(modifiers));
  viewer->keyPressEvent(&press);
  QCOMPARE(viewer->isFullScreen(), toggles ? !before : before);
  // A repaint is expected in every row, also where full screen stays as it was.
  QVERIFY(redrawsWithin(redraws, 2000));
  QCOMPARE(status.count(), 0);  // keys send no status text
  if (toggles) {
    // The second press must lead back again, which also leaves the window as the next row expects
    // it.
    viewer->keyPressEvent(&press);
    QCOMPARE(viewer->isFullScreen(), before);
  }
}

void ViewerTest::everyKeyReachesTheLibrary() {
  // The library binds plain F to its frame-rate display and A to the axes:
  // both still work through the override.
  const bool fps = viewer->FPSIsDisplayed();
  // The spy covers the first of the two key presses. Each display is switched twice, so both end
  // as they were found.
  QSignalSpy redraws(viewer, &QGLViewer::drawFinished);
  QTest::keyClick(viewer, Qt::Key_F);
  QCOMPARE(viewer->FPSIsDisplayed(), !fps);
  QVERIFY(redrawsWithin(redraws, 2000));
  QTest::keyClick(viewer, Qt::Key_F);
  QCOMPARE(viewer->FPSIsDisplayed(), fps);

  // Whether the axes are shown at the start does not matter, as only the change from the value
  // read here is checked.
  const bool axes = viewer->axisIsDrawn();
  QTest::keyClick(viewer, Qt::Key_A);
  QCOMPARE(viewer->axisIsDrawn(), !axes);
  QTest::keyClick(viewer, Qt::Key_A);
  QCOMPARE(viewer->axisIsDrawn(), axes);
}

void ViewerTest::metaInformation() {
  const QMetaObject *meta = viewer->metaObject();
  QCOMPARE(QString(meta->className()), QStringLiteral("JViewer"));
  QCOMPARE(QString(meta->superClass()->className()), QStringLiteral("QGLViewer"));
  QStringList slotNames, signalNames;
  // Starts at the class's own first method, so what QGLViewer and its bases declare is left out.
  for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
    const QMetaMethod m = meta->method(i);
    QCOMPARE(m.access(), QMetaMethod::Public);
    (m.methodType() == QMetaMethod::Slot ? slotNames : signalNames) << QString(m.methodSignature());
  }
  // Order counts as well as names: Qt lists the methods as they are declared, so moving a slot in
  // the class changes this list. Anything that is not a slot lands among the signals and would
  // fail the check on them.
  QCOMPARE(slotNames, QStringList({"S_ToggleCurve1(bool)", "S_ToggleCurve2(bool)", "S_ToggleCurve3(bool)",
                               "S_ToggleParam1(bool)", "S_ToggleParam2(bool)", "S_ToggleParam3(bool)",
                               "S_ToggleTicks(bool)", "S_SetAlpha(int)", "S_Make2D()"}));
  QCOMPARE(signalNames, QStringList({"DisplayQstring(QString)"}));
  // The count includes inherited properties and the offset is where the class's own would begin,
  // so equal numbers mean it adds none.
  QCOMPARE(meta->propertyCount(), meta->propertyOffset());
}

QTEST_MAIN(ViewerTest)
#include "tst_viewer.moc"
