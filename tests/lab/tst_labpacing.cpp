// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Playback in the window paced by the screen the window is on: its refresh
// rate once shown, again when the window moves to another screen or the
// screen's rate changes, and no more frames drawn than the screen shows.

#include "lab/labviewer.h"
#include "lab/labwindow.h"
#include "labmodel/playback.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QScreen>
#include <QSignalSpy>
#include <QWindow>
#include <QtTest>

#include <memory>

namespace {

bool sameInterval(double interval, double hertz) { return qAbs(interval - 1000.0 / hertz) < 1e-9; }

}  // namespace

class TestLabPacing : public QObject {
  Q_OBJECT

private Q_SLOTS:
  void init();
  void cleanup();
  void followsTheScreenItIsOn();
  void drawsNoMoreFramesThanTheScreenShows();

private:
  std::unique_ptr<LabWindow> window_;
};

void TestLabPacing::init() {
  window_ = std::make_unique<LabWindow>();
  // A rate no screen here has, so that only the window's screen can set it.
  window_->playback()->setRefreshRate(144.0);
  window_->show();
  QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
}

void TestLabPacing::cleanup() { window_.reset(); }

void TestLabPacing::followsTheScreenItIsOn() {
  Playback *playback = window_->playback();
  QWindow *handle = window_->windowHandle();
  QScreen *screen = handle->screen();
  QVERIFY(sameInterval(playback->frameInterval(), screen->refreshRate()));

  // The window system says the window is now on a screen (the same one
  // here, as the display has only one).
  playback->setRefreshRate(144.0);
  Q_EMIT handle->screenChanged(screen);
  QVERIFY(sameInterval(playback->frameInterval(), screen->refreshRate()));

  // The screen switches to another mode.
  Q_EMIT screen->refreshRateChanged(75.0);
  QVERIFY(sameInterval(playback->frameInterval(), 75.0));
  Q_EMIT screen->refreshRateChanged(screen->refreshRate());
}

void TestLabPacing::drawsNoMoreFramesThanTheScreenShows() {
  const double hertz = window_->windowHandle()->screen()->refreshRate();
  QSignalSpy frames(window_->viewer(), &QGLViewer::drawFinished);
  QElapsedTimer clock;
  clock.start();
  window_->playback()->play();
  QTest::qWait(2000);
  window_->playback()->pause();
  const double seconds = clock.nsecsElapsed() / 1e9;
  // Under load fewer frames come; never more than one per refresh.
  QVERIFY2(frames.count() <= hertz * seconds + 2,
           qPrintable(QStringLiteral("%1 frames in %2 s at %3 Hz").arg(frames.count()).arg(seconds).arg(hertz)));
  QVERIFY2(frames.count() >= 10, qPrintable(QStringLiteral("%1 frames in %2 s").arg(frames.count()).arg(seconds)));
}

QTEST_MAIN(TestLabPacing)
#include "tst_labpacing.moc"
