// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The viewer's initialisation, slots, status texts and key handling.
#include "tests/shownwindow.h"

#include "points/selectablething.h"
#include "points/tdpoint.h"

#include <QGLViewer/manipulatedCameraFrame.h>
#include <QMetaMethod>
#include <QSignalSpy>
#include <QTest>

#include <functional>

namespace {

// A repaint that update() asked for arrives as drawFinished.
bool redrawsWithin(QSignalSpy &redraws, int milliseconds) {
  // The count comes first because wait() reports just a signal that arrives while it runs: a
  // repaint already recorded would otherwise end in a timeout.
  return redraws.count() > 0 || redraws.wait(milliseconds);
}

}  // namespace

// The tests share one window and viewer and run in the order declared here. The init tests come
// first because they read the state that init() left, and the later ones put back what they change
// so that the next starts from known values.
class ViewerTest : public QObject {
  Q_OBJECT

private Q_SLOTS:
  void initTestCase();
  void cleanupTestCase();
  void initSetsTheDocumentedState();
  void initCreatesTheFourConstraintsUnattached();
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
  // Created in initTestCase() and deleted in cleanupTestCase(); viewer is a pointer taken from it
  // and is not deleted separately.
  ShownWindow *shown = nullptr;
  JViewer *viewer = nullptr;
};

void ViewerTest::initTestCase() {
  shown = new ShownWindow();
  viewer = shown->viewer;
}

void ViewerTest::cleanupTestCase() { delete shown; }

void ViewerTest::initSetsTheDocumentedState() {
  // The status shows the latest text, so this holds just until a slot reports something else.
  QCOMPARE(shown->status(), QStringLiteral("Init"));
  QCOMPARE(viewer->backgroundColor(), QColor(210, 210, 210));
  // Compares the part after the last slash, so a directory in front of the name does not matter.
  QCOMPARE(viewer->stateFileName().section('/', -1), QStringLiteral("StateFile.xml"));
  QCOMPARE(viewer->manipulatedFrame(), viewer->selectionFrame);

  QVERIFY(viewer->things[0]->isPoint() && viewer->things[1]->isPoint());
  QCOMPARE(viewer->things[0]->index, 0);
  QCOMPARE(viewer->things[1]->index, 1);
  // Both points are given the viewer's own array, not a copy: the pointers must be equal.
  QCOMPARE(viewer->things[0]->list, viewer->things);
  QCOMPARE(viewer->things[0]->position(), qglviewer::Vec(0, 0, 0));
  QCOMPARE(viewer->things[1]->position(), qglviewer::Vec(0, 0.6, 0));
  QCOMPARE(viewer->things[0]->asPoint()->size, 0.01f);
  QCOMPARE(viewer->things[1]->asPoint()->size, 0.01f);
  QCOMPARE(viewer->things[0]->name, QStringLiteral("Ctrl Point 0"));
  QCOMPARE(viewer->things[1]->name, QStringLiteral("Ctrl Point 1"));
  QVERIFY(!viewer->things[0]->selected && !viewer->things[1]->selected);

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
  // One row per constraint, with the types that init() passes to makeConstraint(), translation
  // before rotation.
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
  // The constraints exist but are not in use yet: init() attaches none, and S_Make2D() is what
  // hands them to PlanarMode.
  QCOMPARE(viewer->selectionFrame->constraint(), nullptr);
  QCOMPARE(viewer->camera()->frame()->constraint(), nullptr);
}

void ViewerTest::initSetsTheGlState() {
  // glGetIntegerv and glIsEnabled answer for the current context, so the viewer's must be made
  // current before the first query.
  viewer->makeCurrent();
  // GL_POLYGON_MODE returns two values, front and back, hence the array; the other queries return
  // one.
  GLint source = 0, destination = 0, shading = 0, polygon[2] = {0, 0};
  glGetIntegerv(GL_BLEND_SRC, &source);
  glGetIntegerv(GL_BLEND_DST, &destination);
  glGetIntegerv(GL_SHADE_MODEL, &shading);
  glGetIntegerv(GL_POLYGON_MODE, polygon);
  QVERIFY(glIsEnabled(GL_BLEND));
  QCOMPARE(source, GL_SRC_ALPHA);
  QCOMPARE(destination, GL_ONE_MINUS_SRC_ALPHA);
  QCOMPARE(shading, GL_FLAT);
  QCOMPARE(polygon[0], GL_FILL);
  QCOMPARE(polygon[1], GL_FILL);
  viewer->doneCurrent();
}

using SlotCall = std::function<void(JViewer *)>;
using StateCheck = std::function<bool(JViewer *)>;
// QTest columns carry their values by meta-type, so both function types must be declared before
// addColumn and QFETCH use them.
Q_DECLARE_METATYPE(SlotCall)
Q_DECLARE_METATYPE(StateCheck)

void ViewerTest::slotsChangeStateRedrawAndReport_data() {
  QTest::addColumn<SlotCall>("call");
  QTest::addColumn<StateCheck>("check");
  QTest::addColumn<QString>("text");
  // The parameters turn each lambda into the exact type its column was declared with; a bare
  // lambda streamed into the row would not match it.
  auto row = [](const char *name, SlotCall call, StateCheck check, const char *text) {
    QTest::newRow(name) << call << check << QString(text);
  };
  // The rows run on one viewer and end where they began: curve 1, the first strip shown, the other
  // two hidden, alpha 0.
  row("Loop", [](JViewer *v) { v->S_ToggleCurve2(true); }, [](JViewer *v) { return v->curve == 2; }, "S_ToggleCurve2");
  row("Helix", [](JViewer *v) { v->S_ToggleCurve3(true); }, [](JViewer *v) { return v->curve == 3; }, "S_ToggleCurve3");
  row("Line", [](JViewer *v) { v->S_ToggleCurve1(true); }, [](JViewer *v) { return v->curve == 1; }, "S_ToggleCurve1");
  // Choosing the curve that is already chosen still reports and redraws, as selectCurve() does not
  // compare with the old value.
  row("Line again", [](JViewer *v) { v->S_ToggleCurve1(true); }, [](JViewer *v) { return v->curve == 1; }, "S_ToggleCurve1");
  row("uniform off", [](JViewer *v) { v->S_ToggleParam1(false); }, [](JViewer *v) { return !v->showParam1; }, "S_ToggleParam1");
  row("uniform on", [](JViewer *v) { v->S_ToggleParam1(true); }, [](JViewer *v) { return v->showParam1; }, "S_ToggleParam1");
  row("Accel on", [](JViewer *v) { v->S_ToggleParam2(true); }, [](JViewer *v) { return v->showParam2; }, "S_ToggleParam2");
  row("Accel off", [](JViewer *v) { v->S_ToggleParam2(false); }, [](JViewer *v) { return !v->showParam2; }, "S_ToggleParam2");
  row("Decel on", [](JViewer *v) { v->S_ToggleParam3(true); }, [](JViewer *v) { return v->showParam3; }, "S_ToggleParam3");
  row("Decel off", [](JViewer *v) { v->S_ToggleParam3(false); }, [](JViewer *v) { return !v->showParam3; }, "S_ToggleParam3");
  // 100 * 0.005 = 0.5, which a float holds exactly, so == is fine here.
  row("alpha", [](JViewer *v) { v->S_SetAlpha(100); }, [](JViewer *v) { return v->alpha == 0.5f; }, "Change Alpha");
  row("alpha back", [](JViewer *v) { v->S_SetAlpha(0); }, [](JViewer *v) { return v->alpha == 0.0f; }, "Change Alpha");
}

void ViewerTest::slotsChangeStateRedrawAndReport() {
  QFETCH(SlotCall, call);
  QFETCH(StateCheck, check);
  QFETCH(QString, text);
  // Both spies must exist before the call, since the status text is emitted while the slot is
  // still running.
  QSignalSpy redraws(viewer, &QGLViewer::drawFinished);
  QSignalSpy status(viewer, &JViewer::DisplayQstring);
  // The status text is sent after the state has changed.
  bool stateChangedFirst = false;
  // Sender and receiver share a thread, so the lambda runs inside the emit and sees the state as
  // it is at that moment, not after the slot has returned.
  auto connection = connect(viewer, &JViewer::DisplayQstring, this,
                            [&] { stateChangedFirst = check(viewer); });
  call(viewer);
  // The lambda refers to locals of this method, so it is disconnected before a failing check can
  // return early.
  disconnect(connection);
  QVERIFY(check(viewer));
  QVERIFY(stateChangedFirst);
  QCOMPARE(status.count(), 1);
  QCOMPARE(status.at(0).at(0).toString(), text);
  QCOMPARE(shown->status(), text);
  // update() just schedules the repaint, which needs the event loop; 2000 ms is the limit, and the
  // wait ends at the first repaint.
  QVERIFY(redrawsWithin(redraws, 2000));
}

void ViewerTest::falseCurveArgumentDoesNothing() {
  // Curve 2 is neither the initial curve nor the first in the loop, so a slot that ignored its
  // false argument would show as a change to 1 or 3.
  viewer->S_ToggleCurve2(true);
  QSignalSpy flushed(viewer, &QGLViewer::drawFinished);
  // Lets the repaint asked for by the line above happen now; left pending, it would be counted
  // against the first slot in the loop.
  flushed.wait(500);
  for (auto slot : {&JViewer::S_ToggleCurve1, &JViewer::S_ToggleCurve2, &JViewer::S_ToggleCurve3}) {
    QSignalSpy redraws(viewer, &QGLViewer::drawFinished);
    QSignalSpy status(viewer, &JViewer::DisplayQstring);
    (viewer->*slot)(false);
    QCOMPARE(viewer->curve, 2);
    QCOMPARE(status.count(), 0);
    // Proving that nothing is drawn takes the full 300 ms for each slot.
    QVERIFY(!redrawsWithin(redraws, 300));
  }
  QCOMPARE(shown->status(), QStringLiteral("S_ToggleCurve2"));
  viewer->S_ToggleCurve1(true);
}

void ViewerTest::setAlphaScalesWithoutClamping_data() {
  QTest::addColumn<int>("value");
  QTest::addColumn<float>("expected");
  QTest::newRow("0") << 0 << 0.0f;
  // The slot multiplies as double and then narrows to float; the expected value is narrowed in the
  // same way.
  QTest::newRow("1") << 1 << static_cast<float>(0.005);
  QTest::newRow("100") << 100 << 0.5f;
  QTest::newRow("200") << 200 << 1.0f;
  // 300 * 0.005 = 1.5: values past 1 are kept as they are.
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
  viewer->S_SetAlpha(0);
}

void ViewerTest::ticksInvertWhateverTheArgument() {
  // Starts from whatever is set, as the slot ignores its argument. Two calls with true and two
  // with false give four inversions, which bring the start value back.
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

void ViewerTest::onlyExactControlFTogglesFullScreen_data() {
  QTest::addColumn<int>("modifiers");
  QTest::addColumn<bool>("toggles");
  QTest::newRow("Ctrl+F") << int(Qt::ControlModifier) << true;
  QTest::newRow("Ctrl+Shift+F") << int(Qt::ControlModifier | Qt::ShiftModifier) << false;
  // The handler compares the whole modifier set with ==, so the keypad flag alone is enough to
  // stop the toggle.
  QTest::newRow("Ctrl+keypad F") << int(Qt::ControlModifier | Qt::KeypadModifier) << false;
  QTest::newRow("Alt+F") << int(Qt::AltModifier) << false;
}

void ViewerTest::onlyExactControlFTogglesFullScreen() {
  QFETCH(int, modifiers);
  QFETCH(bool, toggles);
  const bool before = viewer->isFullScreen();
  QSignalSpy redraws(viewer, &QGLViewer::drawFinished);
  QSignalSpy status(viewer, &JViewer::DisplayQstring);
  // The event is built by hand to carry exactly these modifiers. The handler also asks
  // QGuiApplication for held mouse buttons, so none may be down during the test.
  QKeyEvent press(QEvent::KeyPress, Qt::Key_F, Qt::KeyboardModifiers(modifiers));
  viewer->keyPressEvent(&press);
  QCOMPARE(viewer->isFullScreen(), toggles ? !before : before);
  // Expected in the rows that do not toggle too: the override calls update() for Key_F whatever
  // the modifiers.
  QVERIFY(redrawsWithin(redraws, 2000));
  QCOMPARE(status.count(), 0);  // keys send no status text
  if (toggles) {
    // A second press leaves full screen again, so the next row starts from the same window state.
    viewer->keyPressEvent(&press);
    QCOMPARE(viewer->isFullScreen(), before);
  }
}

void ViewerTest::everyKeyReachesTheLibrary() {
  // The library binds plain F to its frame-rate display and A to the axes:
  // both still work through the override.
  const bool fps = viewer->FPSIsDisplayed();
  QSignalSpy redraws(viewer, &QGLViewer::drawFinished);
  // Without Control the override leaves full screen alone, then passes the event on to QGLViewer.
  QTest::keyClick(viewer, Qt::Key_F);
  QCOMPARE(viewer->FPSIsDisplayed(), !fps);
  QVERIFY(redrawsWithin(redraws, 2000));
  QTest::keyClick(viewer, Qt::Key_F);
  QCOMPARE(viewer->FPSIsDisplayed(), fps);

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
  // Starting at methodOffset() skips the methods inherited from QGLViewer and its bases.
  for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
    const QMetaMethod m = meta->method(i);
    QCOMPARE(m.access(), QMetaMethod::Public);
    (m.methodType() == QMetaMethod::Slot ? slotNames : signalNames) << QString(m.methodSignature());
  }
  // The lists are compared in order as well as content, so reordering the slot declarations fails
  // here.
  QCOMPARE(slotNames, QStringList({"S_ToggleCurve1(bool)", "S_ToggleCurve2(bool)", "S_ToggleCurve3(bool)",
                               "S_ToggleParam1(bool)", "S_ToggleParam2(bool)", "S_ToggleParam3(bool)",
                               "S_ToggleTicks(bool)", "S_SetAlpha(int)", "S_Make2D()"}));
  // Whatever is not a slot lands in signalNames, so an invokable method added to the class would
  // fail this line.
  QCOMPARE(signalNames, QStringList({"DisplayQstring(QString)"}));
  // Equal count and offset mean that the class adds no property of its own.
  QCOMPARE(meta->propertyCount(), meta->propertyOffset());
}

QTEST_MAIN(ViewerTest)
#include "tst_viewer.moc"
