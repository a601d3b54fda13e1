// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Playback of the Lab's heaviest state (Helix, all five parameterizations,
// 200 samples) in the real window at 1274 x 730:
//   lab_playback [seconds]
// plays for that long (default 5) and prints the frames drawn per second,
// the median and the 95th percentile of the time between frames, and the
// CPU time the process used per second of playing; then the CPU it uses
// paused in that state over 5 s. Run by bench/lab_playback.sh, pinned to
// two cores.
#include "desktop/highdpi.h"
#include "lab/labviewer.h"
#include "lab/labwindow.h"
#include "labmodel/playback.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int pausedSeconds = 5;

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

}  // namespace

int main(int argc, char **argv) {
  HighDpi::enableScaling();
  QApplication application(argc, argv);
  const double seconds = argc > 1 ? QString::fromLocal8Bit(argv[1]).toDouble() : 5.0;
  if (!(seconds >= 1.0 && seconds <= 600.0)) {
    std::fprintf(stderr, "lab_playback: the duration must be 1 to 600 seconds, not \"%s\"\n",
                 argc > 1 ? argv[1] : "");
    return 2;
  }

  LabWindow window;
  window.resize(1274, 730);
  window.show();
  if (!QTest::qWaitForWindowExposed(&window))
    return 1;
  SceneState heaviest;
  heaviest.curve = CurveKind::Helix;
  heaviest.enabled.fill(true);
  heaviest.sampleCount = LabScene::maxSampleCount;
  window.scene()->setState(heaviest);
  QTest::qWait(500);  // the first frames of the new state, then steady

  std::vector<double> intervals;
  QElapsedTimer clock;
  qint64 last = -1;
  QObject::connect(window.viewer(), &QGLViewer::drawFinished, [&] {
    const qint64 now = clock.nsecsElapsed();
    if (last >= 0)
      intervals.push_back((now - last) / 1e6);
    last = now;
  });
  const double cpuBefore = cpuSeconds();
  clock.start();
  window.playback()->play();
  QTimer::singleShot(static_cast<int>(seconds * 1000), Qt::PreciseTimer, &application, &QApplication::quit);
  application.exec();
  window.playback()->pause();
  const double elapsed = clock.nsecsElapsed() / 1e9;
  const double cpu = cpuSeconds() - cpuBefore;

  // Then paused in the same state: the last frames drawn, then 5 s of the
  // event loop with nothing to do.
  QTest::qWait(500);
  const std::size_t framesPlayed = intervals.size();
  const double cpuBeforePause = cpuSeconds();
  QElapsedTimer pausedClock;
  pausedClock.start();
  QTimer::singleShot(pausedSeconds * 1000, Qt::PreciseTimer, &application, &QApplication::quit);
  application.exec();
  const double pausedCpu = cpuSeconds() - cpuBeforePause;
  const double pausedElapsed = pausedClock.nsecsElapsed() / 1e9;
  const std::size_t pausedFrames = intervals.size() - framesPlayed;

  intervals.resize(framesPlayed);
  if (intervals.size() < 2) {
    std::fprintf(stderr, "lab_playback: %zu frames drawn while playing\n", intervals.size());
    return 1;
  }
  double drawing = 0.0;  // from the first frame drawn to the last
  for (double interval : intervals)
    drawing += interval / 1e3;
  std::printf("playing: %.1f frames/s, frame interval median %.2f ms, 95th percentile %.2f ms, "
              "CPU %.0f %% of a core (%zu frames in %.1f s)\n",
              intervals.size() / drawing, percentile(intervals, 0.5), percentile(intervals, 0.95),
              100.0 * cpu / elapsed, intervals.size() + 1, elapsed);
  std::printf("paused in the same state: CPU %.2f %% of a core over %.1f s, %zu frames drawn\n",
              100.0 * pausedCpu / pausedElapsed, pausedElapsed, pausedFrames);
  return 0;
}
