// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The Lab's geometry without a window: what a move of a point costs before
// anything is drawn (the constant-speed table rebuilt on each curve and on
// a 64-point spline, the strips worked out again, and both together in the
// heaviest scene: the helix, all five parameterizations, 200 dots, u = 1),
// and the curve's evaluators per call; and the export of the samples as
// CSV at the most samples, all five parameterizations on a 64-point
// spline, which must stay under 2 s. The repetitions of all of them run
// interleaved in random order, so that a busy moment of the machine spreads
// over all.
// No display needed: bench_lab_geometry
#include "curves/arclengthtable.h"
#include "curves/catmullromspline.h"
#include "curves/labcurve.h"
#include "labmodel/labscene.h"
#include "labmodel/sampleexport.h"
#include "labmodel/scenegeometry.h"
#include "labmodel/stripcache.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr int repetitions = 21;

// The Lab's default points: the curve starts at the upper one.
const Vec3f start(0.0f, 0.6f, 0.0f);
const Vec3f end(0.0f, 0.0f, 0.0f);

template <CurveKind kind>
void rebuildTable(benchmark::State &state) {
  const LabCurve curve(kind, start, end);
  ArcLengthTable table;
  for (auto _ : state) {
    table.rebuild(curve.sampledEvenly(ArcLengthTable::defaultSamples));
    benchmark::DoNotOptimize(table.length());
  }
}

// The most inner points a spline takes, along a wandering path.
std::vector<Vec3d> wanderingInnerPoints() {
  std::vector<Vec3d> inner;
  for (int k = 1; k <= CatmullRomSpline::maxInnerPoints; ++k)
    inner.emplace_back(0.3 * std::cos(0.7 * k), 0.6 - 0.01 * k, 0.1 * std::sin(1.3 * k));
  return inner;
}

// Its table from the spline's own speeds: what a move of one of its points
// costs.
void rebuildSplineTable(benchmark::State &state) {
  const CatmullRomSpline spline(Vec3d(start), wanderingInnerPoints(), Vec3d(end));
  ArcLengthTable table;
  for (auto _ : state) {
    table.rebuild(spline.segmentCount(),
                  [&spline](int segment, double s) { return spline.onSegment(segment, s).velocity.norm(); });
    benchmark::DoNotOptimize(table.length());
  }
}

// The scene, its geometry and the strips as the viewer keeps them.
struct HeaviestScene {
  LabScene scene;
  SceneGeometry geometry{&scene};
  StripCache strips{&scene, &geometry};

  HeaviestScene() {
    scene.setCurve(CurveKind::Helix);
    for (int k = 0; k < parameterizationCount; ++k)
      scene.setEnabled(static_cast<Parameterization>(k), true);
    scene.setSampleCount(LabScene::maxSampleCount);
    scene.setU(1.0);
  }

  // Reading any of it works all of it out again.
  void refreshStrips() {
    strips.invalidate();
    benchmark::DoNotOptimize(strips.curve().data());
  }
};

void buildStrips(benchmark::State &state) {
  HeaviestScene heaviest;
  for (auto _ : state)
    heaviest.refreshStrips();
}

// A drag step: the end point moves (the scene's geometry rebuilds its table
// at once), then the strips follow.
void moveAPoint(benchmark::State &state) {
  HeaviestScene heaviest;
  const Vec3f places[] = {Vec3f(0.0f, 0.0f, 0.0f), Vec3f(0.01f, -0.01f, 0.005f)};
  int next = 1;
  for (auto _ : state) {
    heaviest.scene.setPoint(LabScene::End, places[next]);
    heaviest.refreshStrips();
    next = 1 - next;
  }
}

// Steps through the whole curve so that no single t is measured alone.
template <CurveKind kind, Vec3f (LabCurve::*evaluator)(double) const>
void evaluate(benchmark::State &state) {
  const LabCurve curve(kind, start, end);
  double t = 0.0;
  for (auto _ : state) {
    benchmark::DoNotOptimize((curve.*evaluator)(t));
    t = t < 1.0 ? t + 0.001 : 0.0;
  }
}

void repeated(benchmark::internal::Benchmark *b) {
  b->Unit(benchmark::kMicrosecond)->Repetitions(repetitions)->ReportAggregatesOnly(true);
}

// The CSV text itself, as the command line and the window write it.
void exportSamples(benchmark::State &state) {
  SceneState scene;
  scene.curve = CurveKind::Spline;
  scene.start = start;
  scene.end = end;
  for (const Vec3d &p : wanderingInnerPoints())
    scene.shape.through.push_back(p.rounded());
  scene.enabled.fill(true);
  for (auto _ : state) {
    const QByteArray csv = SampleExport::csv(scene, SampleExport::mostSamples);
    benchmark::DoNotOptimize(csv.data());
  }
  // The rows of one export, to read the time per row by.
  state.counters["rows"] = double(parameterizationCount) * SampleExport::mostSamples;
}

}  // namespace

BENCHMARK_TEMPLATE(rebuildTable, CurveKind::Line)->Apply(repeated);
BENCHMARK_TEMPLATE(rebuildTable, CurveKind::Loop)->Apply(repeated);
BENCHMARK_TEMPLATE(rebuildTable, CurveKind::Helix)->Apply(repeated);
BENCHMARK(rebuildSplineTable)->Apply(repeated);
BENCHMARK(buildStrips)->Apply(repeated);
BENCHMARK(moveAPoint)->Apply(repeated);
BENCHMARK(exportSamples)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK_TEMPLATE(evaluate, CurveKind::Loop, &LabCurve::at);
BENCHMARK_TEMPLATE(evaluate, CurveKind::Helix, &LabCurve::at);
BENCHMARK_TEMPLATE(evaluate, CurveKind::Helix, &LabCurve::across);

// Interleaved unless the command line says otherwise.
int main(int argc, char **argv) {
  std::vector<char *> arguments(argv, argv + argc);
  static char interleaved[] = "--benchmark_enable_random_interleaving=true";
  arguments.insert(arguments.begin() + 1, interleaved);
  int count = static_cast<int>(arguments.size());
  benchmark::Initialize(&count, arguments.data());
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
