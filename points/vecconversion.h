// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef CORVELIN_POINTS_VECCONVERSION_H
#define CORVELIN_POINTS_VECCONVERSION_H

#include "curves/vec3f.h"

#include <QGLViewer/vec.h>

#include <array>

// The points live in the library's double-precision frames; the curves are
// computed in float. Each component is rounded once on the way down.
inline Vec3f toVec3f(const qglviewer::Vec &v) {
  return {static_cast<float>(v.x), static_cast<float>(v.y),
          static_cast<float>(v.z)};
}

inline qglviewer::Vec toVec(const Vec3f &v) { return {v.x, v.y, v.z}; }

// As plain numbers, the way a file keeps them; Vec's explicit constructor
// from anything with an index operator takes them back unchanged.
inline std::array<double, 3> toArray(const qglviewer::Vec &v) { return {v.x, v.y, v.z}; }

#endif
