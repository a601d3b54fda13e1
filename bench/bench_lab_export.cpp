// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Corvelin Lab's animations, side by side in one run: a 4 s pass at 25
// frames per second and 1280 x 720 (101 frames) drawn off screen without
// encoding, and the same pass exported as a GIF and as an MP4, each
// encoded on its own thread while the frames are drawn. The ratios are
// the exports' times over the drawing's: at most 1.5 each.
// Run under a display: xvfb-run -a -s "-screen 0 1440x960x24 -dpi 96" bench_lab_export
#include "bench/ratioreporter.h"
#include "lab/animationexport.h"
#include "lab/exportrenderer.h"
#include "labexport/frameschedule.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <functional>

namespace {

constexpr int repetitions = 5;
constexpr int rate = 25;
constexpr QSize size(1280, 720);

// The Lab's heaviest drawing: the helix with all five parameterizations,
// velocity arrows and the frame.
ExportedView heaviest() {
  ExportedView view;
  view.state.curve = CurveKind::Helix;
  view.state.enabled.fill(true);
  view.state.passSeconds = 4.0;
  view.extras.velocity = true;
  view.extras.frame = true;
  return view;
}

double secondsOf(const std::function<bool()> &work) {
  const auto start = std::chrono::steady_clock::now();
  if (!work())
    return -1.0;
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

bool renderOnly(const ExportedView &view) {
  ExportRenderer renderer(view);
  QString error;
  if (!renderer.start(size, &error))
    return false;
  const FrameSchedule schedule(view.state.passSeconds, rate);
  for (int k = 0; k < schedule.frameCount(); ++k)
    if (renderer.frameAt(schedule.uAt(k)).isNull())
      return false;
  return true;
}

bool exported(const ExportedView &view, const QString &path) {
  const AnimationExport::Result result = AnimationExport::write(view, path, size, rate);
  if (!result.error.isEmpty())
    std::fprintf(stderr, "%s: %s\n", qPrintable(path), qPrintable(result.error));
  return result.error.isEmpty();
}

void pass(benchmark::State &state) {
  const ExportedView view = heaviest();
  QTemporaryDir folder;
  const QString gif = folder.filePath(QStringLiteral("pass.gif")), mp4 = folder.filePath(QStringLiteral("pass.mp4"));
  std::array<double, 3> seconds{};
  for (auto _ : state) {
    const std::array<double, 3> run{secondsOf([&] { return renderOnly(view); }),
                                    secondsOf([&] { return exported(view, gif); }),
                                    secondsOf([&] { return exported(view, mp4); })};
    for (double s : run)
      if (s < 0.0) {
        state.SkipWithError("the pass could not be drawn or written");
        return;
      }
    for (std::size_t k = 0; k < run.size(); ++k)
      seconds[k] += run[k];
    state.SetIterationTime(run[0] + run[1] + run[2]);
  }
  using benchmark::Counter;
  state.counters["render_ms"] = Counter(seconds[0] * 1e3, Counter::kAvgIterations);
  state.counters["gif_ms"] = Counter(seconds[1] * 1e3, Counter::kAvgIterations);
  state.counters["mp4_ms"] = Counter(seconds[2] * 1e3, Counter::kAvgIterations);
  state.counters["gif/render"] = seconds[1] / seconds[0];
  state.counters["mp4/render"] = seconds[2] / seconds[0];
}

}  // namespace

int main(int argc, char **argv) {
  QApplication application(argc, argv);
  benchmark::RegisterBenchmark("lab/export_pass_4s_25fps_1280x720", pass)
      ->UseManualTime()
      ->Iterations(1)
      ->Repetitions(repetitions)
      ->Unit(benchmark::kMillisecond);
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter({{"gif/render", "aim at most 1.5"}, {"mp4/render", "aim at most 1.5"}});
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
