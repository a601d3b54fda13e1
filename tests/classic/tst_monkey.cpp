// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A seeded, bounded storm of the events a user makes on the shown window;
// afterwards the controls and the viewer still agree and a repaint draws
// what the final state asks for.
#include "tests/support/glrecorder.h"
#include "tests/classic/shownwindow.h"
#include "tests/support/uiactions.h"

#include "points/selectablething.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QSlider>
#include <QTest>

#include <cmath>

namespace {

// Sends up to 3000 random input events to a shown window, then checks that the widgets, the
// viewer's fields and one recorded frame agree. The random choices come from a single generator
// seeded by the data row, so a failing seed can be run again. No particular end state is assumed:
// the checks read what the storm left and derive the expected strips from it. Spinning is stopped
// and full screen left before the checks, so that they look at a settled window.
std::size_t walkLength(float start, double bound) { return UiActions::expectedWalk(start, bound).size(); }

// std::isfinite rejects NaN as well as both infinities, so one bad coordinate is enough to fail
// the whole vector.
bool finite(const qglviewer::Vec &v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

class MonkeyTest : public QObject {
  Q_OBJECT

private Q_SLOTS:
  void stormLeavesAConsistentProgram_data();
  void stormLeavesAConsistentProgram();

private:
  void mouse(QWidget *target, QEvent::Type type, const QPoint &at, Qt::MouseButton button,
             Qt::MouseButtons held, Qt::KeyboardModifiers modifiers);
};

// The button argument is the one that changes with this event, while held is the state after it: a
// press passes the button in both, a move passes NoButton with the button held, a release passes
// the button with nothing held. sendEvent delivers before it returns, so the event can live on the
// stack.
void MonkeyTest::mouse(QWidget *target, QEvent::Type type, const QPoint &at, Qt::MouseButton button,
                       Qt::MouseButtons held, Qt::KeyboardModifiers modifiers) {
  QMouseEvent event(type, at, target->mapToGlobal(at), button, held, modifiers);
  QApplication::sendEvent(target, &event);
}

void MonkeyTest::stormLeavesAConsistentProgram_data() {
  QTest::addColumn<quint32>("seed");
  QTest::newRow("seed 1") << quint32(1);
  QTest::newRow("seed 2026") << quint32(2026);
  QTest::newRow("seed 77777") << quint32(77777);
}

void MonkeyTest::stormLeavesAConsistentProgram() {
  QFETCH(quint32, seed);
  ShownWindow shown;
  ViewerInterface &w = *shown.window;
  JViewer *viewer = shown.viewer;
  QRandomGenerator random(seed);
  // The click case draws its index with bounded(8), so that bound and the length of this array
  // must change together.
  QAbstractButton *boxes[] = {w.RadioButton1, w.RadioButton2, w.RadioButton3, w.CheckBox1, w.CheckBox2,
                              w.CheckBox3,    w.CheckBox4,    w.CheckBox8};
  // The upper bound of bounded() is exclusive, which keeps the point inside the viewer. The size
  // is read at each call because full screen changes it during the storm.
  auto anywhere = [&] {
    return QPoint(random.bounded(viewer->width()), random.bounded(viewer->height()));
  };

  QElapsedTimer clock;
  clock.start();
  const int events = 3000;
  for (int i = 0; i < events && clock.elapsed() < 120000; ++i) {
    // Draws 0 to 8. Two of the nine values lead to the button clicks, so these come up twice as
    // often as any other action.
    switch (random.bounded(9)) {
    case 0: {  // a slider drag
      QSlider *s = w.Slider1;
      const int y = s->height() / 2;
      int x = random.bounded(s->width());
      mouse(s, QEvent::MouseButtonPress, QPoint(x, y), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
      for (int m = random.bounded(1, 6); m > 0; --m) {
        // The range reaches beyond both ends of the slider: for a width of 100 it gives -20 to
        // 119, so drags also push against the slider's limits.
        x = random.bounded(-20, s->width() + 20);
        mouse(s, QEvent::MouseMove, QPoint(x, y), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
      }
      mouse(s, QEvent::MouseButtonRelease, QPoint(x, y), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
      break;
    }
    case 1: {  // slider keys
      const Qt::Key keys[] = {Qt::Key_Left, Qt::Key_Right, Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Home, Qt::Key_End};
      QTest::keyClick(w.Slider1, keys[random.bounded(6)]);
      break;
    }
    case 2:
    case 3: {  // curve buttons, parameterization boxes, Ticks, Force2D
      UiActions::clickIndicator(boxes[random.bounded(8)]);
      break;
    }
    case 4:  // Shift + click anywhere in the viewer
      QTest::mouseClick(viewer, Qt::LeftButton, Qt::ShiftModifier, anywhere());
      break;
    case 5: {  // Ctrl + drag, either button
      const Qt::MouseButton button = random.bounded(2) ? Qt::LeftButton : Qt::RightButton;
      QPoint at = anywhere();
      mouse(viewer, QEvent::MouseButtonPress, at, button, button, Qt::ControlModifier);
      for (int m = random.bounded(1, 8); m > 0; --m) {
        // Each step moves up to 30 pixels either way on both axes and is not clamped, so a drag
        // may leave the viewer while the button is held.
        at += QPoint(random.bounded(-30, 31), random.bounded(-30, 31));
        mouse(viewer, QEvent::MouseMove, at, Qt::NoButton, button, Qt::ControlModifier);
      }
      mouse(viewer, QEvent::MouseButtonRelease, at, button, Qt::NoButton, Qt::ControlModifier);
      break;
    }
    case 6: {  // the wheel
      const QPoint at = anywhere();
      // In Qt's units of an eighth of a degree, 120 is one notch of a common wheel.
      QWheelEvent wheel(at, viewer->mapToGlobal(at), QPoint(), QPoint(0, random.bounded(2) ? 120 : -120),
                        Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
      QApplication::sendEvent(viewer, &wheel);
      break;
    }
    case 7:  // F, which the library binds to its frame rate display
      QTest::keyClick(viewer, Qt::Key_F);
      break;
    case 8:  // Ctrl + F, full screen
      QTest::keyClick(viewer, Qt::Key_F, Qt::ControlModifier);
      break;
    }
    // Lets queued work such as repaints and resizes run in the middle of the storm, at i = 0, 25,
    // 50 and so on.
    if (i % 25 == 0)
      QCoreApplication::processEvents();
  }
  // The loop looks at its 120 second limit only between events, so this bound leaves a minute for
  // a last slow event.
  QVERIFY2(clock.elapsed() < 180000, "the storm took too long");
  // A drag released in motion can leave a manipulated frame spinning on a timer, which would go on
  // turning selected points during the checks.
  viewer->selectionFrame->stopSpinning();
  if (viewer->isFullScreen())
    viewer->setFullScreen(false);
  QCoreApplication::processEvents();

  // The controls and the viewer agree.
  QCOMPARE(w.CheckBox8->isChecked(), viewer->planar);
  // Exactly one curve button may be on. The line that picks the chosen curve relies on this when
  // it falls through to 3.
  const int on = int(w.RadioButton1->isChecked()) + int(w.RadioButton2->isChecked()) + int(w.RadioButton3->isChecked());
  QCOMPARE(on, 1);
  const int chosen = w.RadioButton1->isChecked() ? 1 : w.RadioButton2->isChecked() ? 2 : 3;
  QCOMPARE(viewer->curve, chosen);
  QCOMPARE(viewer->showParam1, w.CheckBox1->isChecked());
  QCOMPARE(viewer->showParam2, w.CheckBox2->isChecked());
  QCOMPARE(viewer->showParam3, w.CheckBox3->isChecked());
  // The box works the other way round from the flag: checked means that the ticks are hidden.
  QCOMPARE(viewer->showTicks, !w.CheckBox4->isChecked());
  // A slider value of 100 gives an alpha of 0.5.
  QCOMPARE(viewer->alpha, static_cast<float>(w.Slider1->value() * 0.005));
  // Which control came last depends on the seed, so any of these texts will do; "Init" stays if
  // none of them was touched.
  const QStringList texts{"Init", "Change Alpha", "S_ToggleCurve1", "S_ToggleCurve2", "S_ToggleCurve3",
                          "S_ToggleParam1", "S_ToggleParam2", "S_ToggleParam3", "S_ToggleTicks",
                          "2D mode ON", "2D mode OFF"};
  QVERIFY2(texts.contains(shown.status()), qPrintable(shown.status()));
  QVERIFY(finite(viewer->things[0]->position()));
  QVERIFY(finite(viewer->things[1]->position()));

  // A repaint still draws what the final state asks for.
  GlRecorder::start();
  shown.renderFrame();
  const auto strips = GlRecorder::stop().lineStrips();
  const bool enabled[] = {viewer->showParam1, viewer->showParam2, viewer->showParam3};
  const double exponents[] = {1.0, 2.0, 0.7};
  // Starts at 1 for the grey rest of the curve, which is the last strip. With alpha 0.5 and the
  // first two parameterizations on, their ends are 0.5 and 0.25, so three strips are expected and
  // the rest starts at 0.5. With none on, reach stays 0 and the rest is the whole curve.
  std::size_t expectedStrips = 1;
  float reach = 0.0f;
  for (int k = 0; k < 3; ++k) {
    if (enabled[k]) {
      ++expectedStrips;
      reach = std::max(reach, static_cast<float>(std::pow(double(viewer->alpha), exponents[k])));
    }
  }
  QCOMPARE(strips.size(), expectedStrips);
  // Leaves out the last strip, which is checked on its own below. The others each walk from 0 to
  // alpha, whatever their exponent.
  for (std::size_t k = 0; k + 1 < strips.size(); ++k)
    QCOMPARE(strips[k].vertices.size(), walkLength(0.0f, viewer->alpha));
  QCOMPARE(strips.back().vertices.size(), walkLength(reach, 1.0));
}

QTEST_MAIN(MonkeyTest)
#include "tst_monkey.moc"
