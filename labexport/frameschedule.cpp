// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "labexport/frameschedule.h"

#include <algorithm>
#include <cmath>

namespace {

// round(100 k / rate), halves up, in integers so that no rate lands a
// start a hundredth off.
long long centisecondsAt(long long frame, long long rate) {
  return (200 * frame + rate) / (2 * rate);
}

}  // namespace

FrameSchedule::FrameSchedule(double passSeconds, int rate)
    : rate_(std::max(1, rate)),
      // At least one step: a pass has a first and a last frame.
      steps_(std::max(1, static_cast<int>(std::lround(passSeconds * rate_)))) {}

double FrameSchedule::uAt(int frame) const {
  return frame >= steps_ ? 1.0 : double(frame) / steps_;
}

int FrameSchedule::delayCentiseconds(int frame) const {
  return static_cast<int>(centisecondsAt(frame + 1, rate_) - centisecondsAt(frame, rate_));
}
