// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Undo and redo in the Lab's window, with Ctrl+Z, Ctrl+Shift+Z and the
// Edit menu: drags of the points from the viewer come back exactly, and so
// does every setting changed through its control; u, playback and the
// camera are not steps.

#include "labmodel/playback.h"
#include "lab/scenedocument.h"
#include "labmodel/sceneedits.h"
#include "lab/sidepanel.h"
#include "lab/transportbar.h"
#include "points/vecconversion.h"
#include "tests/lab/shownlab.h"
#include "tests/support/uiactions.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOptionSpinBox>
#include <QUndoStack>
#include <QtTest>

#include <functional>

using Change = std::function<void(LabWindow &)>;
using Display = std::function<QVariant(LabWindow &)>;
Q_DECLARE_METATYPE(Change)
Q_DECLARE_METATYPE(Display)

namespace {

bool same(const Vec3f &a, const Vec3f &b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

// Everything a step may change, compared exactly.
bool sameSettings(const SceneState &a, const SceneState &b) {
  return a.curve == b.curve && same(a.start, b.start) && same(a.end, b.end) &&
         a.enabled == b.enabled && a.exponents[int(Parameterization::EaseIn)] == b.exponents[int(Parameterization::EaseIn)] &&
         a.exponents[int(Parameterization::EaseOut)] == b.exponents[int(Parameterization::EaseOut)] && a.sampleCount == b.sampleCount &&
         a.passSeconds == b.passSeconds && a.playbackMode == b.playbackMode;
}

QString describe(const SceneState &s) {
  return QStringLiteral("curve %1, start %2 %3 %4, end %5 %6 %7, a %8, b %9, N %10, pass %11, mode %12")
      .arg(int(s.curve))
      .arg(double(s.start.x)).arg(double(s.start.y)).arg(double(s.start.z))
      .arg(double(s.end.x)).arg(double(s.end.y)).arg(double(s.end.z))
      .arg(s.exponents[int(Parameterization::EaseIn)]).arg(s.exponents[int(Parameterization::EaseOut)]).arg(s.sampleCount)
      .arg(s.passSeconds).arg(int(s.playbackMode));
}

template <typename T> T *child(LabWindow &window, const char *name) {
  T *found = window.findChild<T *>(QString::fromLatin1(name));
  if (found == nullptr)
    qFatal("no %s in the window", name);
  return found;
}

// Types a value into a number field and confirms it, as a user does.
void typeInto(QAbstractSpinBox *field, const QString &text) {
  field->setFocus();
  field->findChild<QLineEdit *>()->selectAll();
  QTest::keyClicks(field, text);
  QTest::keyClick(field, Qt::Key_Return);
}

// A click on a number field's up arrow, which also gives it the focus.
void clickUpArrow(QAbstractSpinBox *field) {
  QStyleOptionSpinBox option;
  option.initFrom(field);
  option.buttonSymbols = field->buttonSymbols();
  option.frame = field->hasFrame();
  option.subControls = QStyle::SC_SpinBoxFrame | QStyle::SC_SpinBoxEditField | QStyle::SC_SpinBoxUp |
                       QStyle::SC_SpinBoxDown;
  option.stepEnabled = QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled;
  const QRect up = field->style()->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxUp, field);
  QTest::mouseClick(field, Qt::LeftButton, {}, up.center());
}

QAction *editMenuAction(LabWindow &window, int index) {
  return child<QMenu>(window, "editMenu")->actions().at(index);
}

}  // namespace

class TestLabUndo : public QObject {
  Q_OBJECT

private Q_SLOTS:
  void init();
  void cleanup();
  void dragsComeBackExactly();
  void eachSettingIsAStep_data();
  void eachSettingIsAStep();
  void uPlaybackAndTheCameraAreNoSteps();
  void savingMarksTheStepsClean();
  void undoKeysInANumberFieldTakeBackTyping_data();
  void undoKeysInANumberFieldTakeBackTyping();

private:
  // The window's undo and redo, by key with the focus on the viewer (a
  // number field keeps Ctrl+Z for its own text) or from the Edit menu.
  void undoByKey();
  void redoByKey();
  void drag(const QPoint &from, const QPoint &to);
  SceneState state() const { return lab_->window->scene()->state(); }
  QUndoStack *stack() { return lab_->window->edits()->undoStack(); }

  ShownLab *lab_ = nullptr;
};

void TestLabUndo::init() {
  lab_ = new ShownLab;
  lab_->window->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(lab_->window));
}

void TestLabUndo::cleanup() {
  delete lab_;
  lab_ = nullptr;
}

void TestLabUndo::undoByKey() {
  lab_->viewer->setFocus();
  QTest::keyClick(lab_->viewer, Qt::Key_Z, Qt::ControlModifier);
}

void TestLabUndo::redoByKey() {
  lab_->viewer->setFocus();
  QTest::keyClick(lab_->viewer, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
}

// A Ctrl + right drag, which carries the selected points, with moves in
// between as a hand makes them.
void TestLabUndo::drag(const QPoint &from, const QPoint &to) { lab_->dragSelection(from, to); }

void TestLabUndo::dragsComeBackExactly() {
  LabViewer *viewer = lab_->viewer;
  const QPoint start = lab_->screenPointOf(viewer->pointPosition(LabScene::Start));
  QTest::mouseClick(viewer, Qt::LeftButton, Qt::ShiftModifier, start);
  QTRY_VERIFY(viewer->isPointSelected(LabScene::Start));
  const int steps = stack()->count();

  std::vector<SceneState> states{state()};
  drag(start, start + QPoint(50, 30));
  states.push_back(state());
  const QPoint moved = lab_->screenPointOf(viewer->pointPosition(LabScene::Start));
  drag(moved, moved + QPoint(-20, 45));
  states.push_back(state());
  // Each drag is one step, and each moved the point.
  QCOMPARE(stack()->count(), steps + 2);
  QVERIFY(!same(states[0].start, states[1].start) && !same(states[1].start, states[2].start));
  QVERIFY(same(states[0].end, states[2].end));

  auto expect = [&](const SceneState &expected) {
    QVERIFY2(sameSettings(state(), expected), qPrintable(describe(state())));
    // The viewer shows the points where the scene has them.
    QVERIFY(same(toVec3f(viewer->pointPosition(LabScene::Start)), expected.start));
    QVERIFY(same(toVec3f(viewer->pointPosition(LabScene::End)), expected.end));
  };
  undoByKey();
  expect(states[1]);
  editMenuAction(*lab_->window, 0)->trigger();
  expect(states[0]);
  redoByKey();
  expect(states[1]);
  editMenuAction(*lab_->window, 1)->trigger();
  expect(states[2]);
  QCOMPARE(lab_->window->statusBar()->currentMessage(), QStringLiteral("Redid: Move points"));
  // Nothing more to redo, and nothing said about it, by key or from the
  // menu.
  lab_->window->statusBar()->clearMessage();
  redoByKey();
  expect(states[2]);
  editMenuAction(*lab_->window, 1)->trigger();
  expect(states[2]);
  QCOMPARE(lab_->window->statusBar()->currentMessage(), QString());
}

void TestLabUndo::eachSettingIsAStep_data() {
  QTest::addColumn<Change>("prepare");  // not through the controls
  QTest::addColumn<Change>("change");   // through a control
  QTest::addColumn<Display>("display");  // what the window shows of it
  auto checked = [](const char *name) {
    return Display([name](LabWindow &w) { return QVariant(child<QAbstractButton>(w, name)->isChecked()); });
  };
  auto number = [](const char *name) {
    return Display([name](LabWindow &w) { return QVariant(child<QAbstractSpinBox>(w, name)->text()); });
  };
  auto typed = [](const char *name, const char *text) {
    return Change([name, text](LabWindow &w) {
      typeInto(child<QAbstractSpinBox>(w, name), QString::fromLatin1(text));
    });
  };
  auto click = [](const char *name) {
    return Change([name](LabWindow &w) { UiActions::clickIndicator(child<QAbstractButton>(w, name)); });
  };
  const Change nothing = [](LabWindow &) {};
  QTest::newRow("curve") << nothing << click("loopButton") << checked("loopButton");
  QTest::newRow("parameterization shown") << nothing << click("easeInOutBox") << checked("easeInOutBox");
  QTest::newRow("parameterization hidden") << nothing << click("uniformBox") << checked("uniformBox");
  QTest::newRow("ease-in exponent") << nothing << typed("easeInExponent", "3.25") << number("easeInExponent");
  QTest::newRow("ease-out exponent") << nothing << typed("easeOutExponent", "0.5") << number("easeOutExponent");
  QTest::newRow("samples") << nothing << typed("sampleCount", "37") << number("sampleCount");
  QTest::newRow("pass duration") << nothing << typed("passSeconds", "7.5") << number("passSeconds");
  QTest::newRow("playback mode") << nothing << Change([](LabWindow &w) {
    auto *mode = child<QComboBox>(w, "playbackMode");
    mode->setFocus();
    QTest::keyClick(mode, Qt::Key_Down);
  }) << Display([](LabWindow &w) { return QVariant(child<QComboBox>(w, "playbackMode")->currentText()); });
  QTest::newRow("reset points") << Change([](LabWindow &w) {
    w.scene()->setPoint(LabScene::End, Vec3f(0.3f, -0.2f, 0.1f));
  }) << Change([](LabWindow &w) {
    QTest::mouseClick(child<QPushButton>(w, "resetPointsButton"), Qt::LeftButton);
  }) << Display([](LabWindow &w) {
    const qglviewer::Vec end = w.viewer()->pointPosition(LabScene::End);
    return QVariant(QStringLiteral("%1 %2 %3").arg(end.x).arg(end.y).arg(end.z));
  });
}

void TestLabUndo::eachSettingIsAStep() {
  QFETCH(Change, prepare);
  QFETCH(Change, change);
  QFETCH(Display, display);
  LabWindow &window = *lab_->window;
  window.scene()->setU(0.4);
  prepare(window);
  const int steps = stack()->count();
  const SceneState before = state();
  const QVariant shownBefore = display(window);
  change(window);
  const SceneState after = state();
  const QVariant shownAfter = display(window);
  QVERIFY2(!sameSettings(before, after), qPrintable(describe(after)));
  QVERIFY(shownAfter != shownBefore);
  QCOMPARE(stack()->count(), steps + 1);

  // The status line names the step taken back or made again.
  const QString step = stack()->undoText();
  QVERIFY(!step.isEmpty());
  auto expect = [&](const SceneState &expected, const QVariant &shown, const char *said) {
    QVERIFY2(sameSettings(state(), expected), qPrintable(describe(state())));
    QCOMPARE(display(window), shown);
    // u is no part of a step.
    QCOMPARE(window.scene()->u(), 0.4);
    QCOMPARE(window.statusBar()->currentMessage(), QString::fromLatin1(said) + step);
  };
  undoByKey();
  expect(before, shownBefore, "Undid: ");
  redoByKey();
  expect(after, shownAfter, "Redid: ");
  editMenuAction(window, 0)->trigger();
  expect(before, shownBefore, "Undid: ");
  editMenuAction(window, 1)->trigger();
  expect(after, shownAfter, "Redid: ");
  // Undo and redo made no steps of their own.
  QCOMPARE(stack()->count(), steps + 1);
}

void TestLabUndo::undoKeysInANumberFieldTakeBackTyping_data() {
  QTest::addColumn<QString>("field");
  QTest::addColumn<bool>("typing");
  for (const char *field : {"sampleCount", "passSeconds"})
    QTest::addRow("%s, after a click on its arrow", field) << QString::fromLatin1(field) << false;
  // Not the pass duration: its " s" put back after the typing ends the
  // line edit's own history.
  QTest::newRow("sampleCount, while typed into") << QStringLiteral("sampleCount") << true;
}

// With the cursor in a number field, Ctrl+Z and Ctrl+Shift+Z take back
// the typing there is in it, and otherwise the window's last step: a
// click on the field's arrow is a step that leaves the cursor in it.
void TestLabUndo::undoKeysInANumberFieldTakeBackTyping() {
  QFETCH(QString, field);
  QFETCH(bool, typing);
  LabWindow &window = *lab_->window;
  auto *box = child<QAbstractSpinBox>(window, qPrintable(field));
  const SceneState before = state();
  const QString shownBefore = box->text();
  if (typing) {
    box->setFocus();
    box->findChild<QLineEdit *>()->selectAll();
    QTest::keyClicks(box, QStringLiteral("9"));
    QCOMPARE(box->text().left(1), QStringLiteral("9"));
  } else {
    clickUpArrow(box);
    QVERIFY2(!sameSettings(state(), before), qPrintable(describe(state())));
    QCOMPARE(stack()->count(), 1);
  }
  QVERIFY(box->hasFocus());
  const SceneState after = state();
  const QString shownAfter = box->text();
  QVERIFY(shownAfter != shownBefore);

  QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
  QCOMPARE(box->text(), shownBefore);
  QVERIFY2(sameSettings(state(), before), qPrintable(describe(state())));
  QCOMPARE(stack()->index(), 0);
  QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  QCOMPARE(box->text(), shownAfter);
  QVERIFY2(sameSettings(state(), after), qPrintable(describe(state())));
  // Typing is no step until it is confirmed.
  QCOMPARE(stack()->index(), typing ? 0 : 1);
  QVERIFY(box->hasFocus());
}

void TestLabUndo::uPlaybackAndTheCameraAreNoSteps() {
  LabWindow &window = *lab_->window;
  LabViewer *viewer = lab_->viewer;
  const qglviewer::Vec cameraBefore = viewer->camera()->position();
  // u by the slider's keys, the window's keys and its number field.
  QSlider *slider = child<QSlider>(window, "uSlider");
  slider->setFocus();
  QTest::keyClick(slider, Qt::Key_PageUp);
  viewer->setFocus();
  QTest::keyClick(viewer, Qt::Key_Right);
  typeInto(child<QAbstractSpinBox>(window, "uBox"), QStringLiteral("0.7"));
  QCOMPARE(window.scene()->u(), 0.7);
  // Playing and pausing.
  viewer->setFocus();
  QTest::keyClick(viewer, Qt::Key_Space);
  QVERIFY(window.playback()->isPlaying());
  QTRY_VERIFY(window.scene()->u() != 0.7);
  QTest::keyClick(viewer, Qt::Key_Space);
  QVERIFY(!window.playback()->isPlaying());
  // The camera: a plain drag turns it, the wheel moves it, Fit view
  // frames the curve again.
  QTest::mousePress(viewer, Qt::LeftButton, {}, QPoint(200, 200));
  auto sendMove = [&](const QPoint &at) {
    QMouseEvent event(QEvent::MouseMove, at, viewer->mapToGlobal(at), Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(viewer, &event);
  };
  for (int i = 1; i <= 5; ++i)
    sendMove(QPoint(200 + 10 * i, 200 + 5 * i));
  QTest::mouseRelease(viewer, Qt::LeftButton, {}, QPoint(250, 225));
  QWheelEvent wheel(QPointF(200, 200), QPointF(viewer->mapToGlobal(QPoint(200, 200))), QPoint(), QPoint(0, 120),
                    Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(viewer, &wheel);
  QVERIFY(viewer->camera()->position() != cameraBefore);
  window.fitViewAction()->trigger();
  QCOMPARE(stack()->count(), 0);
  QVERIFY(!editMenuAction(window, 0)->isEnabled());
}

// The unsaved-changes question and the title's mark go by the clean state.
void TestLabUndo::savingMarksTheStepsClean() {
  LabWindow &window = *lab_->window;
  LabViewer *viewer = lab_->viewer;
  const QPoint end = lab_->screenPointOf(viewer->pointPosition(LabScene::End));
  QTest::mouseClick(viewer, Qt::LeftButton, Qt::ShiftModifier, end);
  QTRY_VERIFY(viewer->isPointSelected(LabScene::End));
  drag(end, end + QPoint(40, -30));
  QVERIFY(!stack()->isClean());
  QVERIFY(window.isWindowModified());

  QVERIFY(window.document()->saveTo(QDir::current().filePath(QStringLiteral("saved.corvelin"))));
  QVERIFY(stack()->isClean());
  QVERIFY(!window.isWindowModified());
  // Back before the save is a change; forward to it again is none.
  undoByKey();
  QVERIFY(window.isWindowModified());
  redoByKey();
  QVERIFY(!window.isWindowModified());
  typeInto(child<QAbstractSpinBox>(window, "sampleCount"), QStringLiteral("12"));
  QVERIFY(window.isWindowModified());
  // u and playback leave a saved scene saved.
  undoByKey();
  QVERIFY(!window.isWindowModified());
  viewer->setFocus();
  QTest::keyClick(viewer, Qt::Key_Right);
  QVERIFY(window.scene()->u() > 0.0);
  QVERIFY(!window.isWindowModified());
}

QTEST_MAIN(TestLabUndo)
#include "tst_labundo.moc"
