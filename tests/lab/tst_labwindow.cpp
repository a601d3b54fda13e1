// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Corvelin Lab's window and its keys, typed as the window system delivers
// them: the playback keys act wherever the focus is except in a field
// being edited; playback moves u and everything that shows it; the viewer
// library's own keys are off, so Escape neither quits nor writes a state
// file.

#include "lab/labhelp.h"
#include "lab/messagebar.h"
#include "lab/numberfield.h"
#include "labmodel/playback.h"
#include "lab/readouttable.h"
#include "lab/scenedocument.h"
#include "lab/sidepanel.h"
#include "lab/transportbar.h"
#include "tests/lab/shownlab.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDockWidget>
#include <QDoubleSpinBox>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>

#include <functional>

namespace {

const char stateFile[] = "StateFile.xml";

// A clock that moves only when told, for the window's playback.
struct SteppedClock {
  qint64 now = 0;
  Playback::Clock clock() {
    return [this] { return now; };
  }
};

// Closes any modal dialog that opens, and remembers that one did: a key
// of the viewer library's that was left on would otherwise block here.
class DialogWatch : public QObject {
public:
  DialogWatch() {
    connect(&timer_, &QTimer::timeout, this, [this] {
      if (QWidget *modal = QApplication::activeModalWidget()) {
        opened_ = true;
        modal->close();
      }
    });
    timer_.start(50);
  }
  bool opened() const { return opened_; }

private:
  QTimer timer_;
  bool opened_ = false;
};

// Counts the presses of one key that reach a widget.
class KeyCounter : public QObject {
public:
  KeyCounter(QWidget *widget, int key) : key_(key) { widget->installEventFilter(this); }
  int count() const { return count_; }

protected:
  bool eventFilter(QObject *, QEvent *event) override {
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == key_)
      ++count_;
    return false;
  }

private:
  int key_;
  int count_ = 0;
};

QString cameraText(const qglviewer::Camera *camera) {
  const qglviewer::Vec p = camera->position();
  const qglviewer::Quaternion q = camera->orientation();
  return QStringLiteral("(%1, %2, %3) (%4, %5, %6, %7)")
      .arg(p.x).arg(p.y).arg(p.z).arg(q[0]).arg(q[1]).arg(q[2]).arg(q[3]);
}

}  // namespace

class TestLabWindow : public QObject {
  Q_OBJECT

private Q_SLOTS:
  void init();
  void cleanup();
  void playbackKeysWorkWhereverTheFocusIs_data();
  void playbackKeysWorkWhereverTheFocusIs();
  void anEditedFieldKeepsItsKeys_data();
  void anEditedFieldKeepsItsKeys();
  void aClickIntoAFieldLeavesThePlaybackKeys();
  void playbackMovesUAndWhatShowsIt_data();
  void playbackMovesUAndWhatShowsIt();
  void theViewerLibrarysKeysAreOff_data();
  void theViewerLibrarysKeysAreOff();
  void spaceAfterEnterInAFieldPlays_data();
  void spaceAfterEnterInAFieldPlays();
  void aValueTypedBeyondTheRangeGoesToItsEnd_data();
  void aValueTypedBeyondTheRangeGoesToItsEnd();
  void theUBoxShowsUUnlessTypedInto();
  void playedOnceItStopsAtTheEnd();
  void pressingTheSliderHandlePausesAtOnce();
  void theRepeatModeIsNamedApartFromTheLoopCurve();
  void eachMnemonicReachesOneThing();
  void theStatusLineKeepsExplainingTheMouse();
  void showingOrHidingThePlotsIsSaid();

private:
  // A key typed into the window, as from the keyboard: shortcuts first,
  // then the focus widget.
  void type(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
  void focus(QWidget *widget);

  ShownLab *shown = nullptr;
  LabScene *scene = nullptr;
};

void TestLabWindow::init() {
  QFile::remove(QString::fromLatin1(stateFile));
  shown = new ShownLab;
  scene = shown->window->scene();
  shown->window->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(shown->window));
}

void TestLabWindow::cleanup() {
  delete shown;
  shown = nullptr;
  // Not even on closing.
  QVERIFY2(!QFile::exists(QString::fromLatin1(stateFile)),
           qPrintable(QDir::current().filePath(QString::fromLatin1(stateFile))));
}

void TestLabWindow::type(int key, Qt::KeyboardModifiers modifiers) {
  QTest::keyClick(shown->window->windowHandle(), static_cast<Qt::Key>(key), modifiers);
  QCoreApplication::processEvents();
}

void TestLabWindow::focus(QWidget *widget) {
  widget->setFocus(Qt::OtherFocusReason);
  QTRY_VERIFY(widget->hasFocus());
}

namespace {

// The widgets that get the focus in these tests, by name.
QWidget *focusWidget(LabWindow *window, const QString &which) {
  if (which == QLatin1String("check box"))
    return window->sidePanel()->parameterizationBox(Parameterization::Uniform);
  if (which == QLatin1String("radio button"))
    return window->sidePanel()->curveButton(CurveKind::Line);
  if (which == QLatin1String("slider"))
    return window->transportBar()->uSlider();
  if (which == QLatin1String("mode box"))
    return window->transportBar()->playbackMode();
  if (which == QLatin1String("play button"))
    return window->transportBar()->playButton();
  if (which == QLatin1String("u box"))
    return window->transportBar()->uBox();
  if (which == QLatin1String("pass seconds"))
    return window->transportBar()->passSeconds();
  if (which == QLatin1String("exponent"))
    return window->sidePanel()->exponentField(Parameterization::EaseIn);
  if (which == QLatin1String("ease-out exponent"))
    return window->sidePanel()->exponentField(Parameterization::EaseOut);
  if (which == QLatin1String("sample count"))
    return window->sidePanel()->sampleCount();
  return window->viewer();
}

}  // namespace

void TestLabWindow::playbackKeysWorkWhereverTheFocusIs_data() {
  QTest::addColumn<QString>("focused");
  QTest::addColumn<int>("key");
  // u after the key, from 0.5; -1 for Space, which plays.
  QTest::addColumn<double>("expectedU");

  const struct {
    const char *name;
    int key;
    double u;
  } keys[] = {{"Space", Qt::Key_Space, -1.0}, {"Home", Qt::Key_Home, 0.0}, {"End", Qt::Key_End, 1.0},
              {"Left", Qt::Key_Left, 0.49}, {"Right", Qt::Key_Right, 0.51}};
  for (const char *focused : {"check box", "radio button", "slider", "mode box", "play button", "viewer",
                              "u box", "pass seconds", "exponent", "sample count"}) {
    for (const auto &k : keys)
      QTest::addRow("%s on the %s", k.name, focused) << QString::fromLatin1(focused) << k.key << k.u;
  }
}

// The key does what the window's action says and nothing else: the check
// box is not toggled, the slider does not take its own small step, the
// mode box does not open, the viewer's camera does not move, a number
// field with the focus but nothing typed into it keeps its value.
void TestLabWindow::playbackKeysWorkWhereverTheFocusIs() {
  QFETCH(QString, focused);
  QFETCH(int, key);
  QFETCH(double, expectedU);

  LabWindow *window = shown->window;
  scene->setU(0.5);
  QWidget *target = focusWidget(window, focused);
  focus(target);
  const QCheckBox *box = window->sidePanel()->parameterizationBox(Parameterization::Uniform);
  const bool boxChecked = box->isChecked();
  const CurveKind curve = scene->curve();
  const SceneState settings = scene->state();
  const QString camera = cameraText(shown->viewer->camera());
  // Revolving or flying: what a plain left drag does.
  const auto leftDrag = [this] {
    return shown->viewer->mouseAction(Qt::Key(0), Qt::NoModifier, Qt::LeftButton);
  };
  const QGLViewer::MouseAction dragAction = leftDrag();
  SteppedClock time;
  window->playback()->setClock(time.clock());

  type(key);
  if (expectedU < 0.0) {
    QVERIFY(window->playback()->isPlaying());
    QCOMPARE(window->playAction()->text(), QStringLiteral("&Pause"));
    time.now += 400;
    QTRY_VERIFY(scene->u() > 0.5);
    type(key);
    QVERIFY(!window->playback()->isPlaying());
    QCOMPARE(window->playAction()->text(), QStringLiteral("&Play"));
  } else {
    QVERIFY(!window->playback()->isPlaying());
    QVERIFY2(qAbs(scene->u() - expectedU) < 1e-12, qPrintable(QString::number(scene->u(), 'g', 17)));
  }
  QCOMPARE(box->isChecked(), boxChecked);
  QCOMPARE(scene->curve(), curve);
  QCOMPARE(scene->state().passSeconds, settings.passSeconds);
  QCOMPARE(scene->state().exponents[int(Parameterization::EaseIn)], settings.exponents[int(Parameterization::EaseIn)]);
  QCOMPARE(scene->state().sampleCount, settings.sampleCount);
  QVERIFY(!window->transportBar()->playbackMode()->view()->isVisible());
  QCOMPARE(cameraText(shown->viewer->camera()), camera);
  QCOMPARE(leftDrag(), dragAction);
  QCOMPARE(QApplication::focusWidget(), target);
}

void TestLabWindow::anEditedFieldKeepsItsKeys_data() {
  QTest::addColumn<QString>("focused");
  // What is typed into a number field first; a text field holds "ab".
  QTest::addColumn<QString>("typed");
  QTest::addColumn<int>("key");
  // Where the cursor goes from position 1, -1 for the end of the text.
  QTest::addColumn<int>("cursor");

  const struct {
    const char *name;
    int key;
    int cursor;
  } keys[] = {{"Space", Qt::Key_Space, 2}, {"Home", Qt::Key_Home, 0}, {"End", Qt::Key_End, -1},
              {"Left", Qt::Key_Left, 0}, {"Right", Qt::Key_Right, 2}};
  const struct {
    const char *name;
    const char *typed;
  } fields[] = {{"text field", ""}, {"u box", "0.25"}, {"pass seconds", "2.5"},
                {"exponent", "2.5"}, {"sample count", "25"}};
  for (const auto &f : fields) {
    for (const auto &k : keys) {
      // A number field takes no space: its cursor stays.
      const bool number = qstrcmp(f.name, "text field") != 0;
      const int cursor = number && k.key == Qt::Key_Space ? 1 : k.cursor;
      QTest::addRow("%s in the %s", k.name, f.name)
          << QString::fromLatin1(f.name) << QString::fromLatin1(f.typed) << k.key << cursor;
    }
  }
}

// In a text field, and in the Lab's own number fields once typed into,
// Space, Home, End and the arrows edit the text: playback and u stay as
// they are. A text field placed in the window (as any dialog field or
// search box would be) gets its space.
void TestLabWindow::anEditedFieldKeepsItsKeys() {
  QFETCH(QString, focused);
  QFETCH(QString, typed);
  QFETCH(int, key);
  QFETCH(int, cursor);

  LabWindow *window = shown->window;
  scene->setU(0.5);
  QLineEdit *edit = nullptr;
  QWidget *field = nullptr;
  if (focused == QLatin1String("text field")) {
    edit = new QLineEdit(QStringLiteral("ab"));
    window->sidePanel()->widget()->layout()->addWidget(edit);
    edit->show();
    field = edit;
  } else {
    field = focusWidget(window, focused);
    edit = field->findChild<QLineEdit *>();
  }
  focus(field);
  if (!typed.isEmpty()) {
    edit->selectAll();
    QTest::keyClicks(edit, typed);
  }
  edit->setCursorPosition(1);
  const QString text = edit->text();
  const KeyCounter reached(field, key);

  type(key);
  QCOMPARE(reached.count(), 1);
  QVERIFY(!window->playback()->isPlaying());
  QCOMPARE(scene->u(), 0.5);
  QCOMPARE(edit->cursorPosition(), cursor < 0 ? edit->text().length() : cursor);
  if (focused == QLatin1String("text field"))
    QCOMPARE(edit->text(), key == Qt::Key_Space ? QStringLiteral("a b") : text);
  else
    QCOMPARE(edit->text(), text);
}

// Clicked into, Samples N has the cursor but nothing typed: End goes to
// u = 1 and Space plays; a digit typed then keeps Space in the field.
void TestLabWindow::aClickIntoAFieldLeavesThePlaybackKeys() {
  LabWindow *window = shown->window;
  QWidget *field = window->sidePanel()->sampleCount();
  QLineEdit *edit = field->findChild<QLineEdit *>();
  QTest::mouseClick(edit, Qt::LeftButton, {}, edit->rect().center());
  QTRY_VERIFY(field->hasFocus());
  SteppedClock time;
  window->playback()->setClock(time.clock());

  type(Qt::Key_End);
  QCOMPARE(scene->u(), 1.0);
  QCOMPARE(window->transportBar()->uBox()->text(), QStringLiteral("1.000"));
  type(Qt::Key_Space);
  QVERIFY(window->playback()->isPlaying());
  time.now += 400;
  QTRY_VERIFY(scene->u() > 0.0 && scene->u() < 1.0);
  type(Qt::Key_Space);
  QVERIFY(!window->playback()->isPlaying());
  QCOMPARE(QApplication::focusWidget(), field);

  type(Qt::Key_End);
  type(Qt::Key_3);
  const double u = scene->u();
  type(Qt::Key_Space);
  QVERIFY(!window->playback()->isPlaying());
  type(Qt::Key_Home);
  QCOMPARE(scene->u(), u);
  QCOMPARE(edit->cursorPosition(), 0);
}

void TestLabWindow::playbackMovesUAndWhatShowsIt_data() {
  QTest::addColumn<PlaybackMode>("mode");
  QTest::addColumn<double>("startU");
  // Milliseconds of each step, and u after each.
  QTest::addColumn<QList<int>>("steps");
  QTest::addColumn<QList<double>>("expectedU");

  QTest::newRow("repeat advances") << PlaybackMode::Loop << 0.0 << QList<int>{250, 250}
                                 << QList<double>{0.25, 0.5};
  QTest::newRow("repeat starts again from 0 at the end") << PlaybackMode::Loop << 0.8 << QList<int>{100, 300}
                                                       << QList<double>{0.9, 0.2};
  QTest::newRow("repeat played at the end starts from 0") << PlaybackMode::Loop << 1.0 << QList<int>{300}
                                                        << QList<double>{0.3};
  QTest::newRow("ping-pong turns back at 1") << PlaybackMode::PingPong << 0.8 << QList<int>{100, 300, 500}
                                             << QList<double>{0.9, 0.8, 0.3};
  QTest::newRow("ping-pong turns again at 0") << PlaybackMode::PingPong << 0.8 << QList<int>{1000, 500}
                                              << QList<double>{0.2, 0.3};
  QTest::newRow("ping-pong played at the end runs back") << PlaybackMode::PingPong << 1.0 << QList<int>{250}
                                                         << QList<double>{0.75};
}

// Played with Space, on the window's own timer, from a clock the test
// moves: u follows the clock, the slider, the u box and the readout show
// it; a second Space stops it where it is.
void TestLabWindow::playbackMovesUAndWhatShowsIt() {
  QFETCH(PlaybackMode, mode);
  QFETCH(double, startU);
  QFETCH(QList<int>, steps);
  QFETCH(QList<double>, expectedU);

  LabWindow *window = shown->window;
  TransportBar *bar = window->transportBar();
  scene->setPlaybackMode(mode);
  scene->setPassSeconds(1.0);
  scene->setU(startU);
  SteppedClock time;
  window->playback()->setClock(time.clock());
  focus(shown->viewer);
  type(Qt::Key_Space);
  QVERIFY(window->playback()->isPlaying());

  for (int k = 0; k < steps.size(); ++k) {
    time.now += steps[k];
    const double u = expectedU[k];
    QTRY_VERIFY2(qAbs(scene->u() - u) < 1e-9, qPrintable(QString::number(scene->u(), 'g', 17)));
    QCOMPARE(bar->uSlider()->value(), qRound(u * TransportBar::sliderSteps));
    QCOMPARE(bar->uBox()->text(), QString::number(u, 'f', 3));
    QCOMPARE(window->sidePanel()->readoutTable()->uValue()->text(), QString::number(u, 'f', 3));
  }

  type(Qt::Key_Space);
  QVERIFY(!window->playback()->isPlaying());
  const double stopped = scene->u();
  time.now += 300;
  QTest::qWait(100);
  QCOMPARE(scene->u(), stopped);
}

void TestLabWindow::theViewerLibrarysKeysAreOff_data() {
  QTest::addColumn<int>("key");
  QTest::addColumn<int>("modifiers");

  const struct {
    const char *name;
    int key;
    Qt::KeyboardModifiers modifiers;
  } keys[] = {{"Escape", Qt::Key_Escape, Qt::NoModifier},
              {"H", Qt::Key_H, Qt::NoModifier},
              {"Ctrl+S", Qt::Key_S, Qt::ControlModifier},
              {"Return", Qt::Key_Return, Qt::NoModifier},
              {"Alt+F1", Qt::Key_F1, Qt::AltModifier},
              {"F1", Qt::Key_F1, Qt::NoModifier},
              {"Alt+F12", Qt::Key_F12, Qt::AltModifier},
              {"Up", Qt::Key_Up, Qt::NoModifier},
              {"Down", Qt::Key_Down, Qt::NoModifier}};
  for (const auto &k : keys)
    QTest::newRow(k.name) << k.key << int(k.modifiers);
}

// Typed on the viewer, none of the library's keys acts: the Lab stays
// open, writes no state file (see cleanup), opens neither the library's
// help nor its snapshot dialog, records no camera path, starts no
// animation and leaves the camera where it is.
void TestLabWindow::theViewerLibrarysKeysAreOff() {
  QFETCH(int, key);
  QFETCH(int, modifiers);

  LabViewer *viewer = shown->viewer;
  // Ctrl+S is the Lab's own Save scene: with a file to save to, it asks
  // nothing, so any dialog is the library's.
  QTemporaryDir folder;
  QVERIFY(shown->window->document()->saveTo(folder.filePath(QStringLiteral("lesson.corvelin"))));
  focus(viewer);
  const QString camera = cameraText(viewer->camera());
  const DialogWatch dialogs;

  type(key, Qt::KeyboardModifiers(modifiers));
  // Twice: Alt+F1 records a path, F1 would then play it.
  type(key, Qt::KeyboardModifiers(modifiers));
  QTest::qWait(150);
  QVERIFY(shown->window->isVisible());
  QVERIFY(!dialogs.opened());
  // F1 is the Lab's own key: its help page, and nothing else, may open.
  const bool labHelpKey = key == Qt::Key_F1 && modifiers == Qt::NoModifier;
  for (QWidget *w : QApplication::topLevelWidgets())
    QVERIFY2(w == shown->window || !w->isVisible() || (labHelpKey && qobject_cast<LabHelp *>(w)),
             qPrintable(w->metaObject()->className()));
  for (unsigned int path = 1; path <= 12; ++path)
    QVERIFY(viewer->camera()->keyFrameInterpolator(path) == nullptr);
  QVERIFY(!viewer->animationIsStarted());
  QCOMPARE(cameraText(viewer->camera()), camera);
  QVERIFY(!QFile::exists(QString::fromLatin1(stateFile)));
}

namespace {

// The value a number field holds, whatever its kind.
double fieldValue(QWidget *field) {
  if (auto *box = qobject_cast<QDoubleSpinBox *>(field))
    return box->value();
  return qobject_cast<QSpinBox *>(field)->value();
}

}  // namespace

void TestLabWindow::spaceAfterEnterInAFieldPlays_data() {
  QTest::addColumn<QString>("focused");
  QTest::addColumn<QString>("typed");
  QTest::addColumn<double>("value");

  QTest::newRow("u box") << "u box" << "0.4" << 0.4;
  QTest::newRow("pass seconds") << "pass seconds" << "3" << 3.0;
  QTest::newRow("exponent") << "exponent" << "1.5" << 1.5;
  QTest::newRow("sample count") << "sample count" << "12" << 12.0;
}

// A value typed and confirmed with Enter: the field is no longer being
// edited, so Space plays instead of typing into it.
void TestLabWindow::spaceAfterEnterInAFieldPlays() {
  QFETCH(QString, focused);
  QFETCH(QString, typed);
  QFETCH(double, value);

  LabWindow *window = shown->window;
  QWidget *field = focusWidget(window, focused);
  focus(field);
  QLineEdit *edit = field->findChild<QLineEdit *>();
  edit->selectAll();
  QTest::keyClicks(edit, typed);
  type(Qt::Key_Return);
  QCOMPARE(fieldValue(field), value);
  const QString shown = edit->text();
  SteppedClock time;
  window->playback()->setClock(time.clock());

  type(Qt::Key_Space);
  QVERIFY(window->playback()->isPlaying());
  QCOMPARE(edit->text().contains(QLatin1Char(' ')), shown.contains(QLatin1Char(' ')));
  QCOMPARE(fieldValue(field), value);
  type(Qt::Key_Space);
  QVERIFY(!window->playback()->isPlaying());
}

void TestLabWindow::aValueTypedBeyondTheRangeGoesToItsEnd_data() {
  QTest::addColumn<QString>("focused");
  QTest::addColumn<QString>("typed");
  // The key that ends the edit: Return, or Tab, which moves the focus on.
  QTest::addColumn<int>("key");
  QTest::addColumn<double>("value");
  // What the message bar says; empty where it stays hidden.
  QTest::addColumn<QString>("message");

  QTest::newRow("pass seconds above") << "pass seconds" << "25" << int(Qt::Key_Return) << LabScene::maxPassSeconds
                                      << "Pass duration goes from 1 s to 20 s: 25 s was taken as 20 s";
  QTest::newRow("pass seconds far above") << "pass seconds" << "300" << int(Qt::Key_Return)
                                          << LabScene::maxPassSeconds
                                          << "Pass duration goes from 1 s to 20 s: 300 s was taken as 20 s";
  QTest::newRow("pass seconds below") << "pass seconds" << "0.5" << int(Qt::Key_Return) << LabScene::minPassSeconds
                                      << "Pass duration goes from 1 s to 20 s: 0.5 s was taken as 1 s";
  QTest::newRow("pass seconds inside") << "pass seconds" << "12.5" << int(Qt::Key_Return) << 12.5 << "";
  QTest::newRow("exponent above") << "exponent" << "9" << int(Qt::Key_Return) << LabScene::maxExponent
                                  << "Ease-in exponent a goes from 0.1 to 5: 9 was taken as 5";
  QTest::newRow("exponent below") << "exponent" << "0.05" << int(Qt::Key_Return) << LabScene::minExponent
                                  << "Ease-in exponent a goes from 0.1 to 5: 0.05 was taken as 0.1";
  QTest::newRow("exponent inside") << "exponent" << "2.5" << int(Qt::Key_Return) << 2.5 << "";
  QTest::newRow("ease-out exponent above") << "ease-out exponent" << "7" << int(Qt::Key_Return)
                                           << LabScene::maxExponent
                                           << "Ease-out exponent b goes from 0.1 to 5: 7 was taken as 5";
  QTest::newRow("u above") << "u box" << "3" << int(Qt::Key_Return) << 1.0 << "u goes from 0 to 1: 3 was taken as 1";
  QTest::newRow("u above by Tab") << "u box" << "1.5" << int(Qt::Key_Tab) << 1.0
                                  << "u goes from 0 to 1: 1.5 was taken as 1";
  QTest::newRow("sample count above") << "sample count" << "300" << int(Qt::Key_Return)
                                      << double(LabScene::maxSampleCount)
                                      << "Samples N goes from 2 to 200: 300 was taken as 200";
  QTest::newRow("sample count above by Tab") << "sample count" << "500" << int(Qt::Key_Tab)
                                             << double(LabScene::maxSampleCount)
                                             << "Samples N goes from 2 to 200: 500 was taken as 200";
  QTest::newRow("sample count below") << "sample count" << "1" << int(Qt::Key_Return)
                                      << double(LabScene::minSampleCount)
                                      << "Samples N goes from 2 to 200: 1 was taken as 2";
  QTest::newRow("sample count at its end") << "sample count" << "200" << int(Qt::Key_Return)
                                           << double(LabScene::maxSampleCount) << "";
}

// Every digit typed stays in the field; Enter or leaving the field puts a
// value beyond the range at its nearest end, in the field and in the
// scene, and the message bar says so. Typed again, the same value beyond
// the range is said again, though nothing changes.
void TestLabWindow::aValueTypedBeyondTheRangeGoesToItsEnd() {
  QFETCH(QString, focused);
  QFETCH(QString, typed);
  QFETCH(int, key);
  QFETCH(double, value);
  QFETCH(QString, message);

  LabWindow *window = shown->window;
  auto *field = qobject_cast<QDoubleSpinBox *>(focusWidget(window, focused));
  MessageBar *bar = window->messageBar();
  for (int time = 1; time <= 2; ++time) {
    bar->hide();
    focus(field);
    QLineEdit *edit = field->findChild<QLineEdit *>();
    edit->selectAll();
    QTest::keyClicks(edit, typed);
    QCOMPARE(edit->text(), field->prefix() + typed + field->suffix());
    type(key);
    QCOMPARE(field->value(), value);
    QCOMPARE(edit->text(), field->prefix() + field->textFromValue(value) + field->suffix());
    const double inScene = focused == QLatin1String("pass seconds")        ? scene->passSeconds()
                           : focused == QLatin1String("exponent")          ? scene->exponent(Parameterization::EaseIn)
                           : focused == QLatin1String("ease-out exponent") ? scene->exponent(Parameterization::EaseOut)
                           : focused == QLatin1String("sample count")      ? double(scene->sampleCount())
                                                                           : scene->u();
    QCOMPARE(inScene, value);
    QCOMPARE(bar->isVisible(), !message.isEmpty());
    if (!message.isEmpty())
      QCOMPARE(bar->text(), message);
  }
}

// Focused but not typed into, the u box follows playback; typed into, it
// keeps what is typed until Enter.
void TestLabWindow::theUBoxShowsUUnlessTypedInto() {
  LabWindow *window = shown->window;
  NumberField *box = window->transportBar()->uBox();
  scene->setPassSeconds(4.0);
  SteppedClock time;
  window->playback()->setClock(time.clock());
  window->playback()->play();
  focus(box);
  for (int step = 1; step <= 3; ++step) {
    time.now += 250;
    QTRY_COMPARE(scene->u(), 0.0625 * step);
    QCOMPARE(box->text(), QString::number(scene->u(), 'f', 3));
  }

  QLineEdit *edit = box->findChild<QLineEdit *>();
  edit->selectAll();
  QTest::keyClicks(edit, QStringLiteral("0.9"));
  time.now += 250;
  QTRY_COMPARE(scene->u(), 0.25);
  QCOMPARE(box->text(), QStringLiteral("0.9"));
  type(Qt::Key_Return);
  QVERIFY(!window->playback()->isPlaying());
  QCOMPARE(scene->u(), 0.9);
}

// The mode chosen in its box: playing stops at u = 1 with the button
// saying Play again, and playing from there starts from 0.
void TestLabWindow::playedOnceItStopsAtTheEnd() {
  LabWindow *window = shown->window;
  QComboBox *modes = window->transportBar()->playbackMode();
  const int once = modes->findText(QStringLiteral("Once"));
  QVERIFY(once >= 0);
  modes->setCurrentIndex(once);
  Q_EMIT modes->activated(once);
  QVERIFY(scene->playbackMode() == PlaybackMode::Once);
  scene->setPassSeconds(1.0);
  scene->setU(0.8);
  SteppedClock time;
  window->playback()->setClock(time.clock());
  focus(shown->viewer);

  type(Qt::Key_Space);
  time.now += 100;
  QTRY_VERIFY(qAbs(scene->u() - 0.9) < 1e-9);
  QVERIFY(window->playback()->isPlaying());
  time.now += 300;
  QTRY_COMPARE(scene->u(), 1.0);
  QVERIFY(!window->playback()->isPlaying());
  QCOMPARE(window->playAction()->text(), QStringLiteral("&Play"));
  time.now += 300;
  QTest::qWait(50);
  QCOMPARE(scene->u(), 1.0);

  type(Qt::Key_Space);
  QVERIFY(window->playback()->isPlaying());
  time.now += 250;
  QTRY_VERIFY(qAbs(scene->u() - 0.25) < 1e-9);
}

// A press on the handle pauses before the mouse moves, so the handle stays
// under the cursor instead of sliding away while playing goes on.
void TestLabWindow::pressingTheSliderHandlePausesAtOnce() {
  LabWindow *window = shown->window;
  QSlider *slider = window->transportBar()->uSlider();
  scene->setPassSeconds(1.0);
  scene->setU(0.5);
  SteppedClock time;
  window->playback()->setClock(time.clock());
  window->playback()->play();
  time.now += 100;
  QTRY_VERIFY(qAbs(scene->u() - 0.6) < 1e-9);

  QStyleOptionSlider option;
  option.initFrom(slider);
  option.orientation = slider->orientation();
  option.minimum = slider->minimum();
  option.maximum = slider->maximum();
  option.sliderPosition = slider->sliderPosition();
  option.sliderValue = slider->value();
  const QRect handle = slider->style()->subControlRect(QStyle::CC_Slider, &option,
                                                       QStyle::SC_SliderHandle, slider);
  QTest::mousePress(slider, Qt::LeftButton, {}, handle.center());
  QVERIFY(slider->isSliderDown());
  QVERIFY(!window->playback()->isPlaying());
  QCOMPARE(window->playAction()->text(), QStringLiteral("&Play"));
  time.now += 300;
  QTest::qWait(50);
  QCOMPARE(scene->u(), 0.6);
  QCOMPARE(slider->value(), 600);
  QTest::mouseRelease(slider, Qt::LeftButton, {}, handle.center());
  QCOMPARE(scene->u(), 0.6);
  QVERIFY(!window->playback()->isPlaying());
}

// The mode that starts a pass again is "Repeat" in the window, so that it
// is not taken for the Loop curve, while scene files keep calling it
// "loop", both ways.
void TestLabWindow::theRepeatModeIsNamedApartFromTheLoopCurve() {
  LabWindow *window = shown->window;
  QComboBox *modes = window->transportBar()->playbackMode();
  QStringList texts;
  for (int k = 0; k < modes->count(); ++k)
    texts << modes->itemText(k);
  QCOMPARE(texts, (QStringList{QStringLiteral("Repeat"), QStringLiteral("Ping-pong"), QStringLiteral("Once")}));
  for (CurveKind curve : {CurveKind::Line, CurveKind::Loop, CurveKind::Helix})
    QVERIFY2(!texts.contains(window->sidePanel()->curveButton(curve)->text()),
             qPrintable(window->sidePanel()->curveButton(curve)->text()));

  scene->setPlaybackMode(PlaybackMode::Once);
  const int repeat = modes->findText(QStringLiteral("Repeat"));
  modes->setCurrentIndex(repeat);
  Q_EMIT modes->activated(repeat);
  QVERIFY(scene->playbackMode() == PlaybackMode::Loop);
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("repeat.corvelin"));
  QVERIFY(window->document()->saveTo(path));
  QFile file(path);
  QVERIFY(file.open(QIODevice::ReadOnly));
  const QJsonObject saved = QJsonDocument::fromJson(file.readAll()).object();
  QCOMPARE(saved.value(QStringLiteral("playback")).toObject().value(QStringLiteral("mode")).toString(),
           QStringLiteral("loop"));

  scene->setPlaybackMode(PlaybackMode::Once);
  QCOMPARE(modes->currentText(), QStringLiteral("Once"));
  QVERIFY(window->document()->open(path));
  QVERIFY(scene->playbackMode() == PlaybackMode::Loop);
  QCOMPARE(modes->currentText(), QStringLiteral("Repeat"));
}

// Alt and a letter open one menu or reach one field or button: a label
// sharing its menu's letter leaves the menu out of reach.
void TestLabWindow::eachMnemonicReachesOneThing() {
  LabWindow *window = shown->window;
  QMap<QString, QStringList> owners;
  auto add = [&owners](const QString &text, const QString &what) {
    const QKeySequence key = QKeySequence::mnemonic(text);
    if (!key.isEmpty())
      owners[key.toString(QKeySequence::PortableText)] << QStringLiteral("%1 \"%2\"").arg(what, text);
  };
  for (const QAction *menu : window->menuBar()->actions())
    add(menu->text(), QStringLiteral("menu"));
  for (const QLabel *label : window->findChildren<QLabel *>())
    if (label->buddy() != nullptr)
      add(label->text(), QStringLiteral("label"));
  for (const QAbstractButton *button : window->findChildren<QAbstractButton *>())
    add(button->text(), QStringLiteral("button"));
  QVERIFY2(owners.contains(QStringLiteral("Alt+P")), "the Playback menu has its letter");
  QStringList shared;
  for (auto it = owners.cbegin(); it != owners.cend(); ++it)
    if (it.value().size() > 1)
      shared << it.key() + QStringLiteral(": ") + it.value().join(QStringLiteral(", "));
  QVERIFY2(shared.isEmpty(), qPrintable(shared.join(QStringLiteral("; "))));

  // In an open menu a letter picks one item: the first of two with it
  // leaves the second out of reach.
  QStringList sharedInMenus;
  for (const QAction *menuAction : window->menuBar()->actions()) {
    QMap<QString, QStringList> items;
    for (const QAction *item : menuAction->menu()->actions()) {
      const QKeySequence key = QKeySequence::mnemonic(item->text());
      if (!key.isEmpty())
        items[key.toString(QKeySequence::PortableText)] << item->text();
    }
    for (auto it = items.cbegin(); it != items.cend(); ++it)
      if (it.value().size() > 1)
        sharedInMenus << QStringLiteral("%1 menu, %2: %3")
                             .arg(menuAction->text(), it.key(), it.value().join(QStringLiteral(", ")));
  }
  QVERIFY2(sharedInMenus.isEmpty(), qPrintable(sharedInMenus.join(QStringLiteral("; "))));
}

// What the mouse does stays on the status line, whole, whatever else it
// says about playback and the view.
void TestLabWindow::theStatusLineKeepsExplainingTheMouse() {
  LabWindow *window = shown->window;
  QStatusBar *status = window->statusBar();
  auto *hint = status->findChild<QLabel *>(QStringLiteral("mouseHint"));
  QVERIFY(hint != nullptr);
  QVERIFY2(hint->text().contains(QStringLiteral("Shift + click")), qPrintable(hint->text()));
  focus(shown->viewer);
  for (const std::function<void()> &step : std::vector<std::function<void()>>{
           [] {},
           [this] { type(Qt::Key_Space); },
           [this] { type(Qt::Key_Space); },
           [window] { window->fitViewAction()->trigger(); }}) {
    step();
    QCoreApplication::processEvents();
    QVERIFY2(!status->currentMessage().isEmpty(), "the step says what it did");
    QVERIFY2(hint->isVisible(), qPrintable(status->currentMessage()));
    QVERIFY2(hint->width() >= hint->sizeHint().width() && status->rect().contains(hint->geometry()),
             qPrintable(status->currentMessage()));
  }
}

// View > Plots, from the menu and by its letters, says what it did.
void TestLabWindow::showingOrHidingThePlotsIsSaid() {
  LabWindow *window = shown->window;
  auto *dock = window->findChild<QDockWidget *>(QStringLiteral("plotDock"));
  QVERIFY(dock != nullptr);
  QAction *plots = nullptr;
  for (QAction *action : window->findChild<QMenu *>(QStringLiteral("viewMenu"))->actions())
    if (action->text().remove(QLatin1Char('&')) == QLatin1String("Plots"))
      plots = action;
  QVERIFY(plots != nullptr);
  const bool shownAtStart = dock->isVisible();
  for (int k = 1; k <= 2; ++k) {
    plots->trigger();
    const bool visible = k % 2 == 0 ? shownAtStart : !shownAtStart;
    QTRY_COMPARE(dock->isVisible(), visible);
    QCOMPARE(window->statusBar()->currentMessage(),
             visible ? QStringLiteral("Plots shown") : QStringLiteral("Plots hidden"));
  }
}

QTEST_MAIN(TestLabWindow)
#include "tst_labwindow.moc"
