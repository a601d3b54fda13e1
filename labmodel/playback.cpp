// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "labmodel/playback.h"

#include <algorithm>
#include <cmath>

namespace {

// Rates outside these are a screen reporting nonsense (some report 0).
constexpr double lowestRefreshRate = 20.0;
constexpr double highestRefreshRate = 500.0;

}  // namespace

Playback::Playback(LabScene *scene, QObject *parent)
    : QObject(parent), scene_(scene), timer_(this), frameInterval_(1000.0 / defaultRefreshRate) {
  steadyClock_.start();
  clock_ = [this] { return steadyClock_.nsecsElapsed() / 1e6; };
  // One shot per frame, each set for the next slot of the cadence: a
  // repeating timer would fire again at once after a long frame.
  timer_.setSingleShot(true);
  timer_.setTimerType(Qt::PreciseTimer);
  connect(&timer_, &QTimer::timeout, this, &Playback::advance);
}

void Playback::setRefreshRate(qreal hertz) {
  const bool plausible = hertz >= lowestRefreshRate && hertz <= highestRefreshRate;
  frameInterval_ = 1000.0 / (plausible ? hertz : defaultRefreshRate);
}

void Playback::setClock(Clock clock) {
  clock_ = std::move(clock);
  lastAdvance_ = clock_();
  nextFrame_ = lastAdvance_;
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
  playing_ = true;
  lastAdvance_ = clock_();
  nextFrame_ = lastAdvance_;
  requestNextFrame(lastAdvance_);
  Q_EMIT playingChanged(true);
}

void Playback::seek(double u) {
  pause();
  scene_->setU(u);
}

void Playback::pause() {
  if (!isPlaying())
    return;
  playing_ = false;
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
  const double now = clock_();
  const double elapsed = now - lastAdvance_;
  lastAdvance_ = now;
  if (elapsed > 0.0)
    moveBy(elapsed / 1000.0 / scene_->passSeconds());
  if (isPlaying())
    requestNextFrame(now);
}

void Playback::requestNextFrame(double now) {
  // The next slot of the cadence at least half an interval away: on time,
  // frames keep the display's rhythm; late by more than that, the missed
  // slots pass rather than two frames coming back to back.
  nextFrame_ += frameInterval_;
  const double earliest = now + frameInterval_ / 2.0;
  if (nextFrame_ < earliest)
    nextFrame_ += std::ceil((earliest - nextFrame_) / frameInterval_) * frameInterval_;
  timer_.start(static_cast<int>(std::lround(nextFrame_ - now)));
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
