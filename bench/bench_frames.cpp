// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Whole frames of the heaviest states against two floors: the same frame's
// vertex stream replayed from arrays, and an empty frame of the same viewer
// (the points only). Also the evaluators per call.
// Run under a display: xvfb-run -a -s "-screen 0 1440x960x24 -dpi 96" bench_frames
#include "bench/benchviewer.h"
#include "bench/ratioreporter.h"
#include "curves/curvegeometry.h"
#include "curves/helixrun.h"
#include "points/selectablething.h"
#include "points/vecconversion.h"

#include <QApplication>
#include <QTest>

#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace {

BenchViewer *viewer = nullptr;

// Enough repetitions for the median and quartiles of the ratios to say
// something on a machine that others share.
constexpr int frameRepetitions = 21;
constexpr double secondsPerRepetition = 0.2;

const char *const ratioNames[] = {"own/replay", "own/empty", "replay/empty"};

void setHeaviest(int slider) {
  viewer->replay = nullptr;
  viewer->S_ToggleCurve3(true);
  viewer->S_ToggleParam1(true);
  viewer->S_ToggleParam2(true);
  viewer->S_ToggleParam3(true);
  viewer->S_SetAlpha(slider);
}

double secondsOfOneFrame() {
  const auto start = std::chrono::steady_clock::now();
  viewer->frame();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Each iteration renders one frame of each variant, starting with a
// different one each time, so that all three see the same load and none
// always follows the same other. The iteration's time is the own frame's;
// the floors and the ratios come as counters.
void timeFrames(benchmark::State &state, int slider) {
  setHeaviest(slider);
  const std::vector<GlRecorder::Strip> stream = viewer->recordFrame().lineStrips();
  const std::function<void()> variants[] = {
      [] {},
      [&stream] { viewer->replay = &stream; },
      [] { viewer->curve = 0; },  // only the control points
  };
  double seconds[3] = {0.0, 0.0, 0.0};
  std::size_t first = 0;
  for (auto _ : state) {
    double own = 0.0;
    for (std::size_t k = 0; k < 3; ++k) {
      const std::size_t variant = (first + k) % 3;
      variants[variant]();
      const double s = secondsOfOneFrame();
      viewer->replay = nullptr;
      viewer->curve = 3;
      seconds[variant] += s;
      if (variant == 0)
        own = s;
    }
    first = (first + 1) % 3;
    state.SetIterationTime(own);
  }
  using benchmark::Counter;
  state.counters["replay_us"] = Counter(seconds[1] * 1e6, Counter::kAvgIterations);
  state.counters["empty_us"] = Counter(seconds[2] * 1e6, Counter::kAvgIterations);
  state.counters[ratioNames[0]] = seconds[0] / seconds[1];
  state.counters[ratioNames[1]] = seconds[0] / seconds[2];
  state.counters[ratioNames[2]] = seconds[1] / seconds[2];
}

void registerFrames(const std::string &name, int slider) {
  benchmark::RegisterBenchmark(("frame/" + name).c_str(), timeFrames, slider)
      ->UseManualTime()
      ->Repetitions(frameRepetitions)
      ->MinTime(secondsPerRepetition)
      ->Unit(benchmark::kMicrosecond);
}

template <qglviewer::Vec (JViewer::*evaluator)(float)>
void evaluate(benchmark::State &state) {
  float t = 0.0f;
  for (auto _ : state) {
    benchmark::DoNotOptimize((viewer->*evaluator)(t));
    t = t < 1.0f ? t + 0.001f : 0.0f;
  }
}

// The helix along the walk, as a frame draws it: most loop points come from
// the previous vertex.
void evaluateHelixRun(benchmark::State &state) {
  const Vec3f p0 = toVec3f(viewer->things[0]->position());
  const Vec3f p1 = toVec3f(viewer->things[1]->position());
  HelixRun helix(p0, p1, CurveGeometry::helixStartOffset(p0, p1));
  float t = 0.0f;
  for (auto _ : state) {
    benchmark::DoNotOptimize(helix(t));
    t = t < 1.0f ? t + 0.001f : 0.0f;
  }
}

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
  benchmark::RegisterBenchmark("evaluate/helixRun", evaluateHelixRun);
  registerFrames("helix_all_alpha1", 200);
  registerFrames("helix_all_alpha0.5", 100);

  benchmark::Initialize(&argc, argv);
  RatioReporter reporter({{ratioNames[0], "the frame against its own stream replayed"},
                          {ratioNames[1], "the frame against the points alone"},
                          {ratioNames[2], "the replayed stream against the points alone"}});
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
