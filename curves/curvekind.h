// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef CORVELIN_CURVES_CURVEKIND_H
#define CORVELIN_CURVES_CURVEKIND_H

// The Lab's curves: the classic window's three families, and the two that
// animations move along.
enum class CurveKind { Line, Loop, Helix, Bezier, Spline };

#endif
