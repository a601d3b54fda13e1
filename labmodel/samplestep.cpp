// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "labmodel/samplestep.h"

#include <algorithm>
#include <cmath>

namespace SampleStep {

double from(double u, int steps, int samples) {
  constexpr double onSample = 1e-9;
  const int last = std::max(1, samples - 1);
  const double place = std::min(std::max(u, 0.0), 1.0) * last;
  // The sample at or just behind u in the direction of the steps.
  const double behind = steps > 0 ? std::floor(place + onSample) : std::ceil(place - onSample);
  const double k = std::min(std::max(behind + steps, 0.0), double(last));
  return k / last;
}

}  // namespace SampleStep
