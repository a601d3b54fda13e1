// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "curves/arclengthtable.h"

#include "curves/unitinterval.h"

#include <algorithm>
#include <cmath>

namespace {

// The cubic from (0, 0) to (1, 1) with slopes a at 0 and b at 1; monotone
// for a and b in 0..3.
double hermite(double x, double a, double b) {
  const double x2 = x * x, x3 = x2 * x;
  return (3.0 * x2 - 2.0 * x3) + a * (x3 - 2.0 * x2 + x) + b * (x3 - x2);
}

double hermiteSlope(double x, double a, double b) {
  const double x2 = x * x;
  return 6.0 * (x - x2) + a * (3.0 * x2 - 4.0 * x + 1.0) + b * (3.0 * x2 - 2.0 * x);
}

// A slope relative to the segment's own, limited so that the cubic stays
// monotone; one without bound (an end where the other way stands still)
// takes the limit.
double limitedRatio(double slope, double secant) {
  const double limit = 3.0;
  const double ratio = slope / secant;
  return ratio < limit ? std::max(ratio, 0.0) : limit;
}

}  // namespace

void ArcLengthTable::rebuild(const std::vector<Vec3d> &evenSamples) {
  fractions_.assign(evenSamples.size(), 0.0);
  double sum = 0.0;
  for (size_t k = 1; k < evenSamples.size(); ++k) {
    sum += (evenSamples[k] - evenSamples[k - 1]).norm();
    fractions_[k] = sum;
  }
  length_ = sum;
  degenerate_ = evenSamples.size() < 2 || !(std::isfinite(sum) && sum > 0.0);
  if (degenerate_) {
    fractions_.clear();
    speeds_.clear();
    length_ = 0.0;
    return;
  }
  for (double &f : fractions_)
    f /= sum;
  fractions_.back() = 1.0;  // exactly, whatever the division's rounding

  // Central differences, and at the ends one-sided ones of the same order
  // where there are three samples.
  const int n = segments();
  const auto f = [this](int k) { return fractions_[static_cast<size_t>(k)]; };
  speeds_.assign(fractions_.size(), 0.0);
  for (int k = 1; k < n; ++k)
    speeds_[static_cast<size_t>(k)] = (f(k + 1) - f(k - 1)) * n / 2.0;
  if (n == 1) {
    speeds_[0] = speeds_[1] = 1.0;
    return;
  }
  speeds_[0] = std::max(0.0, (4.0 * f(1) - 3.0 * f(0) - f(2)) * n / 2.0);
  speeds_.back() = std::max(0.0, (3.0 * f(n) - 4.0 * f(n - 1) + f(n - 2)) * n / 2.0);
}

ArcLengthTable::Segment ArcLengthTable::segment(int k) const {
  const size_t i = static_cast<size_t>(k);
  const double rise = fractions_[i + 1] - fractions_[i];
  const double secant = rise * segments();
  return {rise,
          limitedRatio(speeds_[i], secant),
          limitedRatio(speeds_[i + 1], secant),
          limitedRatio(secant, speeds_[i]),
          limitedRatio(secant, speeds_[i + 1])};
}

int ArcLengthTable::segmentOfFraction(double fraction) const {
  // The first sample beyond the fraction ends the segment: a run of equal
  // fractions (where the curve stands still) is stepped over, so the
  // segment found has a length. At the end, the last segment with one.
  const auto beyond = fraction < 1.0
                          ? std::upper_bound(fractions_.begin(), fractions_.end(), fraction)
                          : std::lower_bound(fractions_.begin(), fractions_.end(), 1.0);
  const int k = static_cast<int>(beyond - fractions_.begin()) - 1;
  return std::min(std::max(k, 0), segments() - 1);
}

double ArcLengthTable::parameterAt(double fraction) const {
  fraction = clampedToUnit(fraction);
  if (degenerate_ || fraction == 0.0 || fraction == 1.0)
    return fraction;
  const int k = segmentOfFraction(fraction);
  const Segment s = segment(k);
  const double x = (fraction - fractions_[static_cast<size_t>(k)]) / s.rise;
  return (k + hermite(x, s.inverseStartRatio, s.inverseEndRatio)) / segments();
}

double ArcLengthTable::parameterSlopeAt(double fraction) const {
  if (degenerate_)
    return 1.0;
  fraction = clampedToUnit(fraction);
  const int k = segmentOfFraction(fraction);
  const Segment s = segment(k);
  const double x = (fraction - fractions_[static_cast<size_t>(k)]) / s.rise;
  return hermiteSlope(x, s.inverseStartRatio, s.inverseEndRatio) / (s.rise * segments());
}

double ArcLengthTable::fractionAt(double t) const {
  t = clampedToUnit(t);
  if (degenerate_ || t == 1.0)
    return t;
  const double position = t * segments();
  const int k = std::min(static_cast<int>(position), segments() - 1);
  const Segment s = segment(k);
  if (!(s.rise > 0.0))
    return fractions_[static_cast<size_t>(k)];  // standing still
  return fractions_[static_cast<size_t>(k)] +
         s.rise * hermite(position - k, s.startRatio, s.endRatio);
}

double ArcLengthTable::relativeSpeedAt(double t) const {
  if (degenerate_)
    return 1.0;
  const double position = clampedToUnit(t) * segments();
  const int k = std::min(static_cast<int>(position), segments() - 1);
  const Segment s = segment(k);
  if (!(s.rise > 0.0))
    return 0.0;  // standing still
  return s.rise * segments() * hermiteSlope(position - k, s.startRatio, s.endRatio);
}
