// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef CORVELIN_CURVES_ARCLENGTHTABLE_H
#define CORVELIN_CURVES_ARCLENGTHTABLE_H

#include <functional>
#include <vector>

#include "curves/vec3f.h"

// Cumulative chord lengths of a curve over a fixed, dense set of equally
// spaced parameter samples, normalised to 0..1, and their inverse: the
// constant-speed parameterization. Monotone by construction.
class ArcLengthTable {
public:
  static constexpr int defaultSamples = 4096;

  ArcLengthTable() = default;

  // Samples the curve at t = k / samples, k = 0..samples (at least one
  // segment). A curve whose length is zero or not a number leaves the
  // table degenerate.
  void rebuild(const std::function<Vec3f(double)> &curveAt,
               int samples = defaultSamples);

  double length() const { return length_; }
  // A curve of zero length (both points at one place): every lookup falls
  // back to the identity, t = u.
  bool isDegenerate() const { return degenerate_; }

  // The t at which the arc length from the start is fraction times the
  // whole length (binary search, linear interpolation). Never decreases as
  // the fraction grows; fractions outside 0..1 are clamped.
  double parameterAt(double fraction) const;
  // dt/d(fraction) there: the slope of parameterAt, constant over each
  // segment of the table.
  double parameterSlopeAt(double fraction) const;
  // The fraction of the whole length reached at t.
  double fractionAt(double t) const;
  // d(fraction)/dt at t, that is |dC/dt| divided by the length: the speed
  // along t of the uniform parameterization, relative to constant speed.
  // Central differences at the samples, interpolated linearly between.
  double relativeSpeedAt(double t) const;

private:
  int segments() const { return static_cast<int>(fractions_.size()) - 1; }
  // The segment holding fraction, k with fractions_[k] <= fraction <=
  // fractions_[k + 1] and a step of its own where segments have none.
  int segmentOfFraction(double fraction) const;
  double speedAtSample(int k) const;

  std::vector<double> fractions_;  // fractions_[k] at t = k / samples
  double length_ = 0.0;
  bool degenerate_ = true;
};

#endif
