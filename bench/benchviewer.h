// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef CORVELIN_BENCH_BENCHVIEWER_H
#define CORVELIN_BENCH_BENCHVIEWER_H

#include "bench/timedframes.h"
#include "tests/support/glrecorder.h"
#include "viewer/jviewer.h"

#include <vector>

// The real viewer, with two ways of timing one whole frame: its own
// drawing, or the vertex stream of a recorded frame replayed from arrays.
class BenchViewer : public TimedFrames<JViewer> {
public:
  void draw() override;

  // While set, draw() sends these strips instead of evaluating the curve.
  const std::vector<GlRecorder::Strip> *replay = nullptr;
};

#endif
