// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "labmodel/playback.h"

#include <algorithm>
#include <cmath>

namespace {

// About one step per repaint of a 60 Hz display; each step moves u by the
// time the clock says passed, so a late tick does not slow the pass.
constexpr int tickMilliseconds = 16;

}  // namespace

Playback::Playback(LabScene *scene, QObject *parent)
    : QObject(parent), scene_(scene), timer_(this) {
  steadyClock_.start();
  clock_ = [this] { return steadyClock_.elapsed(); };
  timer_.setInterval(tickMilliseconds);
  timer_.setTimerType(Qt::PreciseTimer);
  connect(&timer_, &QTimer::timeout, this, &Playback::advance);
}

void Playback::setClock(Clock clock) {
  clock_ = std::move(clock);
  lastAdvance_ = clock_();
}

void Playback::play() {
  if (isPlaying())
    return;
  const double u = scene_->u();
  if (scene_->playbackMode() != PlaybackMode::PingPong) {
    direction_ = 1;
    if (u >= 1.0)
      scene_->setU(0.0);
  } else if (u >= 1.0) {
    direction_ = -1;
  } else if (u <= 0.0) {
    direction_ = 1;
  }
  lastAdvance_ = clock_();
  timer_.start();
  Q_EMIT playingChanged(true);
}

void Playback::seek(double u) {
  pause();
  scene_->setU(u);
}

void Playback::pause() {
  if (!isPlaying())
    return;
  timer_.stop();
  Q_EMIT playingChanged(false);
}

void Playback::togglePlaying() {
  if (isPlaying())
    pause();
  else
    play();
}

void Playback::advance() {
  if (!isPlaying())
    return;
  const qint64 now = clock_();
  const qint64 elapsed = now - lastAdvance_;
  lastAdvance_ = now;
  if (elapsed > 0)
    moveBy(static_cast<double>(elapsed) / 1000.0 / scene_->passSeconds());
}

void Playback::moveBy(double passes) {
  double u = scene_->u();
  const PlaybackMode mode = scene_->playbackMode();
  if (mode == PlaybackMode::Once) {
    direction_ = 1;
    u = std::min(u + passes, 1.0);
  } else if (mode == PlaybackMode::Loop) {
    direction_ = 1;
    u = std::fmod(u + passes, 1.0);
  } else {
    // Ping-pong folds the path back and forth: over two passes u goes out
    // and back, so only the remainder of that cycle matters.
    double along = std::fmod((direction_ > 0 ? u : 2.0 - u) + passes, 2.0);
    direction_ = along < 1.0 ? 1 : -1;
    u = along < 1.0 ? along : 2.0 - along;
  }
  scene_->setU(u);
  if (mode == PlaybackMode::Once && u >= 1.0)
    pause();
}
