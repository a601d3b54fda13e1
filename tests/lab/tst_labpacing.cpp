// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Playback in the window paced by the screen the window is on: its refresh
// rate once shown, again when the window moves to another screen or the
// screen's rate changes, and no more frames drawn than the screen shows;
// and each frame composed for the view alone, where X11 lets it be.

#include "lab/labviewer.h"
#include "lab/labwindow.h"
#include "lab/scenerenderer.h"
#include "labmodel/playback.h"

#include <QApplication>
#include <QDockWidget>
#include <QImage>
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
  void theViewIsAWindowOfItsOwnOnX11();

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

void TestLabPacing::theViewIsAWindowOfItsOwnOnX11() {
  if (QGuiApplication::platformName() != QLatin1String("xcb"))
    QSKIP("the view has a window of its own on X11 only");
  // The toolkit composes the window that holds an OpenGL widget with
  // OpenGL at each of its frames: that window is the view's own, and the
  // widgets beside it reach the screen without it.
  const LabViewer *viewer = window_->viewer();
  QVERIFY(viewer->internalWinId() != 0);
  for (const char *beside : {"sidePanel", "plotDock", "transportBar", "messageBar"}) {
    const auto *widget = window_->findChild<QWidget *>(QString::fromLatin1(beside));
    QVERIFY2(widget != nullptr, beside);
    QVERIFY2(widget->internalWinId() == 0, beside);
  }

  // And the view is on the screen as drawn, in the window's picture: its
  // background nearly all over, and the curve and markers on it.
  const QPoint place = viewer->mapTo(window_.get(), QPoint(0, 0));
  qint64 background = 0;
  const qint64 all = qint64(viewer->width()) * viewer->height();
  const auto drawnOnScreen = [&] {
    const QImage shot = window_->windowHandle()
                            ->screen()
                            ->grabWindow(window_->winId(), place.x(), place.y(), viewer->width(), viewer->height())
                            .toImage()
                            .convertToFormat(QImage::Format_RGB32);
    background = 0;
    for (int y = 0; y < shot.height(); ++y)
      for (int x = 0; x < shot.width(); ++x)
        background += shot.pixel(x, y) == SceneRenderer::background ? 1 : 0;
    return shot.size() == viewer->size() && background > all * 9 / 10 && background < all;
  };
  window_->viewer()->update();
  // Until the frame has reached the screen.
  QTRY_VERIFY2_WITH_TIMEOUT(drawnOnScreen(), qPrintable(QStringLiteral("%1 of %2 pixels of the view's background")
                                                            .arg(background)
                                                            .arg(all)),
                            5000);
}

QTEST_MAIN(TestLabPacing)
#include "tst_labpacing.moc"
