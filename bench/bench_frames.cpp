// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Whole frames of the heaviest states, side by side with two floors: an
// empty frame of the same viewer (the points only) and the same frame's
// vertex stream replayed from arrays. Also the evaluators per call.
// Run under a display: xvfb-run -a -s "-screen 0 1600x1000x24 -dpi 96" bench_frames
#include "bench/benchviewer.h"

#include <QApplication>
#include <QTest>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

namespace {

BenchViewer *viewer = nullptr;

void setHeaviest(int slider) {
  viewer->replay = nullptr;
  viewer->S_ToggleCurve3(true);
  viewer->S_ToggleParam1(true);
  viewer->S_ToggleParam2(true);
  viewer->S_ToggleParam3(true);
  viewer->S_SetAlpha(slider);
}

void registerFrames(const std::string &name, int slider) {
  benchmark::RegisterBenchmark(("frame/" + name + "/own").c_str(), [slider](benchmark::State &state) {
    setHeaviest(slider);
    for (auto _ : state)
      viewer->frame();
  })->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark(("frame/" + name + "/replay").c_str(), [slider](benchmark::State &state) {
    setHeaviest(slider);
    const std::vector<GlRecorder::Strip> stream = viewer->recordFrame();
    viewer->replay = &stream;
    for (auto _ : state)
      viewer->frame();
    viewer->replay = nullptr;
  })->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark(("frame/" + name + "/empty").c_str(), [slider](benchmark::State &state) {
    setHeaviest(slider);
    viewer->curve = 0;  // only the control points
    for (auto _ : state)
      viewer->frame();
  })->Unit(benchmark::kMicrosecond);
}

template <qglviewer::Vec (JViewer::*evaluator)(float)>
void evaluate(benchmark::State &state) {
  float t = 0.0f;
  for (auto _ : state) {
    benchmark::DoNotOptimize((viewer->*evaluator)(t));
    t = t < 1.0f ? t + 0.001f : 0.0f;
  }
}

// Prints the runs as usual, then the ratios between runs of the same frame.
class RatioReporter : public benchmark::ConsoleReporter {
public:
  void ReportRuns(const std::vector<Run> &runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run &run : runs)
      times[run.benchmark_name()] = run.GetAdjustedRealTime();
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    std::printf("\nRatios, measured side by side in this run:\n");
    for (const char *frame : {"helix_all_alpha1", "helix_all_alpha0.5"}) {
      const std::string base = std::string("frame/") + frame + "/";
      if (!times.count(base + "own") || !times.count(base + "replay") || !times.count(base + "empty"))
        continue;
      const double own = times[base + "own"], replay = times[base + "replay"], empty = times[base + "empty"];
      std::printf("  %-20s own / replay %.2f   own / empty %.2f   replay / empty %.2f\n", frame,
                  own / replay, own / empty, replay / empty);
    }
  }

private:
  std::map<std::string, double> times;
};

}  // namespace

int main(int argc, char **argv) {
  QApplication application(argc, argv);
  BenchViewer shown;
  shown.resize(1020, 560);
  shown.show();
  if (!QTest::qWaitForWindowExposed(&shown))
    return 1;
  QCoreApplication::processEvents();
  viewer = &shown;

  benchmark::RegisterBenchmark("evaluate/lineAt", evaluate<&JViewer::lineAt>);
  benchmark::RegisterBenchmark("evaluate/loopAt", evaluate<&JViewer::loopAt>);
  benchmark::RegisterBenchmark("evaluate/helixAt", evaluate<&JViewer::helixAt>);
  registerFrames("helix_all_alpha1", 200);
  registerFrames("helix_all_alpha0.5", 100);

  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
