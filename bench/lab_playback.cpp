// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Playback of the Lab's heaviest state (Helix, every parameterization, 200
// samples, both arrows, plots shown) in the real window at 1274 x 730:
//   lab_playback [seconds]
// plays it for that long (default 10), and an empty viewer of the same
// size under the same pacing for as long, the floor beside which the
// Lab's figures are read, the two taking turns of about 2 s; prints for
// each the frames drawn per second, the median and the 95th percentile of
// the time between frames, and the CPU time the process used per second
// of playing; then how long a pass of 4 s played once lasted; last, the
// CPU the Lab uses paused in the heaviest state over 5 s. Run by
// bench/lab_playback.sh, pinned to two cores.
#include "desktop/highdpi.h"
#include "lab/labviewer.h"
#include "lab/labwindow.h"
#include "lab/motionactions.h"
#include "lab/refreshratefollower.h"
#include "labmodel/playback.h"

#include <QAction>
#include <QApplication>
#include <QDockWidget>
#include <QElapsedTimer>
#include <QGLViewer/qglviewer.h>
#include <QTest>
#include <QTimer>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int pausedSeconds = 5;
// Each of the two plays in turns of about this long.
constexpr double roundSeconds = 2.0;
constexpr double passSeconds = 4.0;
const QSize windowSize(1274, 730);

double cpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  auto seconds = [](const timeval &t) { return t.tv_sec + t.tv_usec / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

double percentile(std::vector<double> values, double fraction) {
  std::sort(values.begin(), values.end());
  return values[static_cast<size_t>(fraction * (values.size() - 1))];
}

// Runs the event loop for that long, or until something quits it sooner
// (whose time limit then goes with it).
void runFor(double seconds) {
  QTimer limit;
  limit.setSingleShot(true);
  limit.setTimerType(Qt::PreciseTimer);
  QObject::connect(&limit, &QTimer::timeout, qApp, &QApplication::quit);
  limit.start(static_cast<int>(seconds * 1000));
  QApplication::exec();
}

// The frames of one kind of playing, gathered over several rounds.
struct Tally {
  std::vector<double> intervals;  // between frames drawn, in ms
  double cpu = 0.0;               // seconds, while playing
  double elapsed = 0.0;           // seconds of playing
};

// Shows the window, lets its first frames pass, plays for that long and
// adds the time between the frames the viewer drew and the CPU used to
// the tally; then hides the window again.
bool playRound(QWidget *window, QGLViewer *viewer, Playback *playback, double seconds, Tally &tally) {
  window->show();
  if (!QTest::qWaitForWindowExposed(window))
    return false;
  QTest::qWait(300);
  QElapsedTimer clock;
  qint64 last = -1;
  const QMetaObject::Connection counting = QObject::connect(viewer, &QGLViewer::drawFinished, [&] {
    const qint64 now = clock.nsecsElapsed();
    if (last >= 0)
      tally.intervals.push_back((now - last) / 1e6);
    last = now;
  });
  const double cpuBefore = cpuSeconds();
  clock.start();
  playback->play();
  runFor(seconds);
  playback->pause();
  tally.elapsed += clock.nsecsElapsed() / 1e9;
  tally.cpu += cpuSeconds() - cpuBefore;
  QObject::disconnect(counting);
  window->hide();
  return true;
}

// Prints the frame rate, the median and 95th percentile of the time
// between frames, and the CPU used; false if next to nothing was drawn.
bool report(const char *what, const Tally &tally, const Playback &playback) {
  const std::vector<double> &intervals = tally.intervals;
  if (intervals.size() < 2) {
    std::fprintf(stderr, "lab_playback: %zu frames drawn while playing %s\n", intervals.size(), what);
    return false;
  }
  double drawing = 0.0;  // from the first frame drawn to the last, round by round
  for (double interval : intervals)
    drawing += interval / 1e3;
  std::printf("%s: %.1f frames/s, frame interval median %.2f ms, 95th percentile %.2f ms, "
              "CPU %.0f %% of a core (%zu intervals in %.1f s, frames asked for every %.2f ms)\n",
              what, intervals.size() / drawing, percentile(intervals, 0.5), percentile(intervals, 0.95),
              100.0 * tally.cpu / tally.elapsed, intervals.size(), tally.elapsed, playback.frameInterval());
  return true;
}

// Plays one pass from 0 to 1 and prints how long it lasted, from play to
// the frame that shows u = 1.
bool reportPass(LabWindow *window) {
  LabScene *scene = window->scene();
  scene->setPlaybackMode(PlaybackMode::Once);
  scene->setPassSeconds(passSeconds);
  scene->setU(0.0);
  QElapsedTimer clock;
  double lasted = -1.0;
  double longestGap = 0.0;
  qint64 last = -1;
  const QMetaObject::Connection timing = QObject::connect(window->viewer(), &QGLViewer::drawFinished, [&] {
    const qint64 now = clock.nsecsElapsed();
    if (last >= 0)
      longestGap = std::max(longestGap, (now - last) / 1e6);
    last = now;
    if (lasted < 0.0 && scene->u() >= 1.0) {
      lasted = now / 1e9;
      QApplication::quit();
    }
  });
  clock.start();
  window->playback()->play();
  runFor(3.0 * passSeconds);
  QObject::disconnect(timing);
  if (lasted < 0.0) {
    std::fprintf(stderr, "lab_playback: a pass of %.0f s never reached its end\n", passSeconds);
    return false;
  }
  std::printf("a pass of %.0f s lasted %.3f s to the frame showing its end (%+.1f ms; frames up to "
              "%.1f ms apart)\n",
              passSeconds, lasted, (lasted - passSeconds) * 1e3, longestGap);
  return true;
}

}  // namespace

int main(int argc, char **argv) {
  HighDpi::enableScaling();
  QApplication application(argc, argv);
  const double seconds = argc > 1 ? QString::fromLocal8Bit(argv[1]).toDouble() : 10.0;
  if (!(seconds >= 1.0 && seconds <= 600.0)) {
    std::fprintf(stderr, "lab_playback: the duration must be 1 to 600 seconds, not \"%s\"\n",
                 argc > 1 ? argv[1] : "");
    return 2;
  }

  auto *window = new LabWindow;
  window->resize(windowSize);
  window->show();
  if (!QTest::qWaitForWindowExposed(window))
    return 1;
  window->findChild<QDockWidget *>(QStringLiteral("plotDock"))->show();
  // Both arrows at every marker, switched on as from the View menu.
  window->motionActions()->velocityAction()->setChecked(true);
  window->motionActions()->accelerationAction()->setChecked(true);
  SceneState heaviest;
  heaviest.curve = CurveKind::Helix;
  heaviest.enabled.fill(true);
  heaviest.sampleCount = LabScene::maxSampleCount;
  window->scene()->setState(heaviest);

  // The floor: an empty viewer of the window's size, redrawn on each step
  // of u of a playback paced the same way.
  LabScene emptyScene;
  QGLViewer emptyViewer;
  Playback emptyPlayback(&emptyScene);
  new RefreshRateFollower(&emptyViewer, &emptyPlayback);
  QObject::connect(&emptyScene, &LabScene::uChanged, &emptyViewer, [&] { emptyViewer.update(); });
  emptyViewer.resize(windowSize);

  // The two take turns, a round at a time, so that whatever else the
  // machine does weighs on both alike.
  Tally heavy, empty;
  const int rounds = std::max(1, static_cast<int>(std::lround(seconds / roundSeconds)));
  for (int round = 0; round < rounds; ++round) {
    if (!playRound(window, window->viewer(), window->playback(), seconds / rounds, heavy) ||
        !playRound(&emptyViewer, &emptyViewer, &emptyPlayback, seconds / rounds, empty))
      return 1;
  }
  if (!report("playing", heavy, *window->playback()) ||
      !report("empty viewer, same size and pacing", empty, emptyPlayback))
    return 1;
  window->show();
  if (!QTest::qWaitForWindowExposed(window) || !reportPass(window))
    return 1;

  // Then paused in the heaviest state: the last frames drawn, then 5 s of
  // the event loop with nothing to do.
  window->scene()->setState(heaviest);
  QTest::qWait(500);
  std::size_t pausedFrames = 0;
  QObject::connect(window->viewer(), &QGLViewer::drawFinished, [&] { ++pausedFrames; });
  const double cpuBeforePause = cpuSeconds();
  QElapsedTimer pausedClock;
  pausedClock.start();
  runFor(pausedSeconds);
  const double pausedCpu = cpuSeconds() - cpuBeforePause;
  const double pausedElapsed = pausedClock.nsecsElapsed() / 1e9;
  std::printf("paused in the same state: CPU %.2f %% of a core over %.1f s, %zu frames drawn\n",
              100.0 * pausedCpu / pausedElapsed, pausedElapsed, pausedFrames);
  delete window;
  return 0;
}
