// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "labmodel/curvepick.h"

#include <algorithm>
#include <cmath>

namespace CurvePick {

// Walks the line segment by segment, joins neighbouring segments within the radius into one pass
// that keeps its nearest point, and lets a finished pass replace the best only when its depth is
// smaller.
std::optional<double> pick(const std::vector<ScreenPoint> &vertices, double x, double y, double radius) {
  const int segments = static_cast<int>(vertices.size()) - 1;
  if (segments < 1)
    return std::nullopt;
  // The nearest point of the pass being walked, and of the best pass.
  struct Near {
    double distance, depth, t;
  };
  std::optional<Near> pass, best;
  const auto endPass = [&] {
    if (pass && (!best || pass->depth < best->depth))
      best = pass;
    pass.reset();
  };
  for (int k = 0; k < segments; ++k) {
    const ScreenPoint &a = vertices[std::size_t(k)];
    const ScreenPoint &b = vertices[std::size_t(k) + 1];
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double lengthSquared = dx * dx + dy * dy;
    const double s = lengthSquared > 0.0 ? std::clamp(((x - a.x) * dx + (y - a.y) * dy) / lengthSquared, 0.0, 1.0)
                                         : 0.0;
    const double distance = std::hypot(a.x + s * dx - x, a.y + s * dy - y);
    // Negated so that a NaN distance also counts as out of reach.
    if (!(distance <= radius)) {
      endPass();
      continue;
    }
    // With 5 vertices, halfway along segment k = 1 is t = (1 + 0.5) / 4 = 0.375.
    const Near here{distance, a.depth + s * (b.depth - a.depth), (k + s) / segments};
    if (!pass || here.distance < pass->distance)
      pass = here;
  }
  // A pass that reaches the last vertex is still open and not yet compared.
  endPass();
  if (!best)
    return std::nullopt;
  return best->t;
}

}  // namespace CurvePick
