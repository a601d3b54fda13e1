// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "curves/stripcolour.h"

namespace StripColour {

namespace {
// Colours a strip by its parameter: two channels carry u, a third stays at 0.5, and withTicks may
// replace the result.
bool inOpenInterval(double value, double low, double high) {
  return low < value && value < high;
}
}  // namespace

bool inTickZone(float u) {
  // Compared in double, matching the bounds: 0.5 lies in the first zone.
  const double v = u;
  return inOpenInterval(v, 0.48, 0.52) || inOpenInterval(v, 0.23, 0.27) ||
         inOpenInterval(v, 0.73, 0.77);
}

Rgb uniform(float u) { return {u, u, 0.5f}; }
Rgb accel(float u) { return {0.5f, u, u}; }
Rgb decel(float u) { return {u, 0.5f, u}; }

Rgb withTicks(Rgb outside, float u, bool showTicks) {
  return showTicks && inTickZone(u) ? tick : outside;
}

}  // namespace StripColour
