// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef CORVELIN_LABEXPORT_FRAMESCHEDULE_H
#define CORVELIN_LABEXPORT_FRAMESCHEDULE_H

// The frames of one pass of u from 0 to 1: with n = round(passSeconds ·
// rate) steps, frame k shows u = k / n, k = 0 .. n, so that the first and
// the last frame show both ends of the pass.
class FrameSchedule {
public:
  FrameSchedule(double passSeconds, int rate);

  int rate() const { return rate_; }
  int steps() const { return steps_; }
  int frameCount() const { return steps_ + 1; }
  double uAt(int frame) const;
  // How long frame k stays, in the hundredths of a second a GIF counts:
  // rounded where the frame starts and ends, so that the delays add up to
  // the frames' time however the rate divides 100.
  int delayCentiseconds(int frame) const;

private:
  int rate_;
  int steps_;
};

#endif
