// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The Lab's geometry without a window: one rebuild of the constant-speed
// table (what a point's move costs) on each curve, and the curve's
// evaluators per call. No display needed: bench_lab_geometry
#include "curves/arclengthtable.h"
#include "curves/labcurve.h"

#include <benchmark/benchmark.h>

namespace {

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

}  // namespace

BENCHMARK_TEMPLATE(rebuildTable, CurveKind::Line)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(rebuildTable, CurveKind::Loop)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(rebuildTable, CurveKind::Helix)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(evaluate, CurveKind::Loop, &LabCurve::at);
BENCHMARK_TEMPLATE(evaluate, CurveKind::Helix, &LabCurve::at);
BENCHMARK_TEMPLATE(evaluate, CurveKind::Helix, &LabCurve::across);

BENCHMARK_MAIN();
