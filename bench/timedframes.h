// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef CORVELIN_BENCH_TIMEDFRAMES_H
#define CORVELIN_BENCH_TIMEDFRAMES_H

#include "tests/support/glrecorder.h"

// A viewer whose whole frame can be rendered on demand, for timing and
// recording: paintGL() called directly, since a repaint requested under a
// virtual display need not draw at all.
template <typename Viewer> class TimedFrames : public Viewer {
public:
  using Viewer::Viewer;

  // Renders one frame and waits until OpenGL has finished it.
  void frame() {
    this->makeCurrent();
    this->paintGL();
    glFinish();
  }

  // The GL calls of one real frame.
  GlRecorder::Recording recordFrame() {
    GlRecorder::start();
    frame();
    return GlRecorder::stop();
  }
};

#endif
