// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef CORVELIN_CURVES_UNITINTERVAL_H
#define CORVELIN_CURVES_UNITINTERVAL_H

#include <algorithm>

// Into 0..1, where every parameter and fraction of a curve lives. A value
// that is not a number counts as 0, so that it gives the curve's start
// instead of spreading through every result worked out from it.
inline double clampedToUnit(double x) { return x > 0.0 ? std::min(x, 1.0) : 0.0; }

#endif
