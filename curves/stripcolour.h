// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef CORVELIN_CURVES_STRIPCOLOUR_H
#define CORVELIN_CURVES_STRIPCOLOUR_H

// Colours of the parameterization strips: each encodes the uniform
// parameter u, and the tick zones of u are white when ticks are shown.
struct Rgb {
  float r;
  float g;
  float b;
};

namespace StripColour {

constexpr Rgb tick{1.0f, 1.0f, 1.0f};
constexpr Rgb rest{0.5f, 0.5f, 0.5f};

// u lies in (0.48, 0.52), (0.23, 0.27) or (0.73, 0.77).
bool inTickZone(float u);

Rgb uniform(float u);  // the "1" strip
Rgb accel(float u);    // the "Accel" strip
Rgb decel(float u);    // the "Decel" strip

// The strip's own colour, or white inside a tick zone when ticks are shown.
Rgb withTicks(Rgb outside, float u, bool showTicks);

}  // namespace StripColour

#endif
