// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef CORVELIN_LAB_SPHEREMESH_H
#define CORVELIN_LAB_SPHEREMESH_H

#include "curves/vec3f.h"

#include <vector>

// The triangles of a unit sphere around the origin, slices around its
// axis (z) by stacks from pole to pole, each vertex its own outward
// normal; counter-clockwise seen from outside. Made once, drawn as one
// primitive: the markers cost a draw call each, where a quadric's sphere
// costs one per stack.
class SphereMesh {
public:
  SphereMesh(int slices, int stacks);

  const std::vector<Vec3f> &triangles() const { return triangles_; }

private:
  std::vector<Vec3f> triangles_;
};

#endif
