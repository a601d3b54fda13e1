// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef CORVELIN_LABMODEL_PLAYBACK_H
#define CORVELIN_LABMODEL_PLAYBACK_H

#include "labmodel/labscene.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <functional>

// Moves the scene's u while playing: one pass from 0 to 1 takes the
// scene's pass duration. In repeat mode (PlaybackMode::Loop, "loop" in
// scene files) u wraps from 1 back to 0; in ping-pong mode it turns back
// at either end; once, it stops at 1. Paused, no timer runs.
//
// Playing starts from where u is. In repeat and once modes a u already at 1
// starts again from 0 (a pass from 1 would end at once); in ping-pong mode
// u runs back from 1 and forward from 0.
//
// u is read from a steady clock at each frame, so a pass lasts its
// duration whatever the frame rate. Frames are asked for on the cadence of
// the display's refresh (the window gives its rate): one per refresh
// interval at most, and a frame that comes late skips the slots it missed
// instead of being followed by another one right away.
class Playback : public QObject {
  Q_OBJECT

public:
  // Milliseconds from any fixed origin, as fine as the clock gives; monotone.
  using Clock = std::function<double()>;

  // Used until the window says the rate of its screen.
  static constexpr double defaultRefreshRate = 60.0;

  explicit Playback(LabScene *scene, QObject *parent = nullptr);

  bool isPlaying() const { return playing_; }
  // +1 while u grows, -1 while it runs back (ping-pong only).
  int direction() const { return direction_; }

  // Replaces the steady clock, so that time can be driven step by step.
  void setClock(Clock clock);

  // Milliseconds between the frames asked for while playing.
  double frameInterval() const { return frameInterval_; }

public Q_SLOTS:
  // The refresh rate of the screen the view is on, in hertz. A screen that
  // reports none, or an implausible one, gets the default.
  void setRefreshRate(qreal hertz);
  void play();
  void pause();
  void togglePlaying();
  // u set by hand (a key, the slider, the u box): playing stops there.
  void seek(double u);
  // Moves u by the time passed on the clock since the last advance (or
  // since play), then sets the timer for the next frame; the timer calls
  // it, and so can a test.
  void advance();

Q_SIGNALS:
  void playingChanged(bool playing);

private:
  void moveBy(double passes);
  void requestNextFrame(double now);

  LabScene *scene_;
  QTimer timer_;
  Clock clock_;
  QElapsedTimer steadyClock_;
  double frameInterval_;
  double lastAdvance_ = 0.0;
  // The slot of the refresh cadence the timer is set for, on the clock.
  double nextFrame_ = 0.0;
  bool playing_ = false;
  int direction_ = 1;
};

#endif
