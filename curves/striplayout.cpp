// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "curves/striplayout.h"

namespace StripLayout {

// Places strips symmetrically: with three at spacing 0.01, slots 0, 1 and 2 get offsets -0.01, 0
// and 0.01.
double offset(int slot, int count, double spacing) {
  return (slot - 0.5 * (count - 1)) * spacing;
}

Vec3f point(const LabCurve::Frame &frame, int slot, int count, double spacing) {
  // Worked out in double, then narrowed once for the float vectors.
  const float distance = static_cast<float>(offset(slot, count, spacing));
  return frame.point + distance * frame.across;
}

Vec3f point(const LabCurve &curve, double t, int slot, int count,
            double spacing) {
  return point(curve.frameAt(t), slot, count, spacing);
}

}  // namespace StripLayout
