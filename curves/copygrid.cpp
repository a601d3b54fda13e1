// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "curves/copygrid.h"

#include <algorithm>
#include <cmath>

namespace CopyGrid {

namespace {

// A gap of its own for a curve of no width or height (both points at one
// place), so that its copies do not lie on one another.
constexpr float leastGap = 0.05f;

}  // namespace

int columns(int count) {
  if (count <= 3)
    return std::max(count, 1);
  return static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count))));
}

Vec3f offset(int copy, int count, const Vec3f &low, const Vec3f &high) {
  const float width = high.x - low.x;
  const float height = high.y - low.y;
  const float gap = std::max(0.25f * std::max(width, height), leastGap);
  const int across = columns(count);
  return {static_cast<float>(copy % across) * (width + gap),
          -static_cast<float>(copy / across) * (height + gap), 0.0f};
}

}  // namespace CopyGrid
