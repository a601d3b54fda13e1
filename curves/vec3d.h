// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef CORVELIN_CURVES_VEC3D_H
#define CORVELIN_CURVES_VEC3D_H

#include "curves/vec3f.h"

#include <cmath>

// A point or direction in double precision, for geometry that is worked
// out exactly and rounded to single precision once, at the end.
struct Vec3d {
  double x = 0.0;
  double y = 0.0;
  double z = 0.0;

  Vec3d() = default;
  Vec3d(double ax, double ay, double az) : x(ax), y(ay), z(az) {}
  explicit Vec3d(const Vec3f &v) : x(v.x), y(v.y), z(v.z) {}

  Vec3f rounded() const {
    return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
  }

  friend Vec3d operator+(const Vec3d &a, const Vec3d &b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
  }
  friend Vec3d operator-(const Vec3d &a, const Vec3d &b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
  }
  friend Vec3d operator*(double k, const Vec3d &a) {
    return {k * a.x, k * a.y, k * a.z};
  }
  friend double dot(const Vec3d &a, const Vec3d &b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
  }
  friend Vec3d cross(const Vec3d &a, const Vec3d &b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z,
            a.x * b.y - a.y * b.x};
  }

  double norm() const { return std::sqrt(x * x + y * y + z * z); }
};

#endif
