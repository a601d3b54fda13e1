// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "lab/spheremesh.h"

#include <cmath>

namespace {

constexpr double pi = 3.14159265358979323846;

}  // namespace

SphereMesh::SphereMesh(int slices, int stacks) {
  // The point at stack j (0 at +z, stacks at -z) and slice i.
  const auto at = [slices, stacks](int j, int i) {
    const double polar = pi * j / stacks, around = 2.0 * pi * i / slices;
    return Vec3f(static_cast<float>(std::sin(polar) * std::cos(around)),
                 static_cast<float>(std::sin(polar) * std::sin(around)), static_cast<float>(std::cos(polar)));
  };
  for (int j = 0; j < stacks; ++j)
    for (int i = 0; i < slices; ++i) {
      const Vec3f a = at(j, i), b = at(j + 1, i), c = at(j + 1, i + 1), d = at(j, i + 1);
      // At a pole one of each pair is a single point: that one is left out.
      if (j > 0)
        triangles_.insert(triangles_.end(), {a, b, d});
      if (j + 1 < stacks)
        triangles_.insert(triangles_.end(), {d, b, c});
    }
}
