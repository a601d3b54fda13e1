// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef CORVELIN_CURVES_VEC3F_H
#define CORVELIN_CURVES_VEC3F_H

#include <cmath>

// The curves are computed in single precision: this small vector keeps
// every operation in float.
struct Vec3f {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;

  Vec3f() = default;
  Vec3f(float ax, float ay, float az) : x(ax), y(ay), z(az) {}
  friend Vec3f operator+(const Vec3f &a, const Vec3f &b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
  }
  friend Vec3f operator-(const Vec3f &a, const Vec3f &b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
  }
  friend Vec3f operator*(float k, const Vec3f &a) {
    return {k * a.x, k * a.y, k * a.z};
  }
  friend Vec3f operator*(const Vec3f &a, float k) { return k * a; }
  friend bool operator==(const Vec3f &a, const Vec3f &b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
  }
  friend bool operator!=(const Vec3f &a, const Vec3f &b) { return !(a == b); }

  friend Vec3f cross(const Vec3f &a, const Vec3f &b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z,
            a.x * b.y - a.y * b.x};
  }

  float norm() const { return std::sqrt(x * x + y * y + z * z); }

  // Division by the length, unguarded: a zero vector gives NaNs.
  Vec3f normalized() const {
    const float n = norm();
    return {x / n, y / n, z / n};
  }
};

#endif
