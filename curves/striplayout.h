// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef CORVELIN_CURVES_STRIPLAYOUT_H
#define CORVELIN_CURVES_STRIPLAYOUT_H

#include "curves/labcurve.h"
#include "curves/vec3f.h"

// Where the strips of several parameterizations lie side by side: each in
// a slot of its own across the curve, neighbouring slots a fixed spacing
// apart, the whole band centred on the curve: n strips lie within
// (n - 1) / 2 spacings of it.
namespace StripLayout {

constexpr double defaultSpacing = 0.01;  // scene units

// The signed distance across the curve of slot (0 .. count - 1) among
// count strips.
double offset(int slot, int count, double spacing);

// The strip's vertex where the curve has this frame: the frame's point
// moved by the slot's offset along its direction across. One frame serves
// every strip at the same parameter.
Vec3f point(const LabCurve::Frame &frame, int slot, int count,
            double spacing = defaultSpacing);

// The strip's vertex for curve parameter t: curve.at(t) moved by its
// offset along curve.across(t).
Vec3f point(const LabCurve &curve, double t, int slot, int count,
            double spacing = defaultSpacing);

}  // namespace StripLayout

#endif
