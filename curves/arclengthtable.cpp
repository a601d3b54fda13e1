// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "curves/arclengthtable.h"

#include <algorithm>
#include <cmath>

namespace {

double clampedToUnit(double x) { return std::min(std::max(x, 0.0), 1.0); }

double distance(const Vec3f &a, const Vec3f &b) {
  const double dx = static_cast<double>(a.x) - b.x;
  const double dy = static_cast<double>(a.y) - b.y;
  const double dz = static_cast<double>(a.z) - b.z;
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

}  // namespace

void ArcLengthTable::rebuild(const std::function<Vec3f(double)> &curveAt,
                             int samples) {
  const int n = std::max(samples, 1);
  fractions_.resize(static_cast<size_t>(n) + 1);
  double sum = 0.0;
  Vec3f previous = curveAt(0.0);
  fractions_[0] = 0.0;
  for (int k = 1; k <= n; ++k) {
    const Vec3f p = curveAt(static_cast<double>(k) / n);
    sum += distance(previous, p);
    fractions_[static_cast<size_t>(k)] = sum;
    previous = p;
  }
  length_ = sum;
  degenerate_ = !(std::isfinite(sum) && sum > 0.0);
  if (degenerate_) {
    fractions_.clear();
    length_ = 0.0;
    return;
  }
  for (double &f : fractions_)
    f /= sum;
  fractions_.back() = 1.0;  // exactly, whatever the division's rounding
}

int ArcLengthTable::segmentOfFraction(double fraction) const {
  // The first sample beyond the fraction ends the segment: a run of equal
  // fractions (where the curve stands still) is stepped over, so the
  // segment found has a length unless it is the last.
  const auto beyond =
      std::upper_bound(fractions_.begin(), fractions_.end(), fraction);
  const int k = static_cast<int>(beyond - fractions_.begin()) - 1;
  return std::min(std::max(k, 0), segments() - 1);
}

double ArcLengthTable::parameterAt(double fraction) const {
  if (degenerate_)
    return clampedToUnit(fraction);
  if (!(fraction > 0.0))
    return 0.0;
  if (fraction >= 1.0)
    return 1.0;
  const int k = segmentOfFraction(fraction);
  const double low = fractions_[static_cast<size_t>(k)];
  const double step = fractions_[static_cast<size_t>(k) + 1] - low;
  const double within = step > 0.0 ? (fraction - low) / step : 0.0;
  return (k + within) / segments();
}

double ArcLengthTable::parameterSlopeAt(double fraction) const {
  if (degenerate_)
    return 1.0;
  const int k = segmentOfFraction(clampedToUnit(fraction));
  const double step = fractions_[static_cast<size_t>(k) + 1] -
                      fractions_[static_cast<size_t>(k)];
  return 1.0 / (step * segments());
}

double ArcLengthTable::fractionAt(double t) const {
  if (degenerate_)
    return clampedToUnit(t);
  const double x = clampedToUnit(t) * segments();
  const int k = std::min(static_cast<int>(x), segments() - 1);
  const double low = fractions_[static_cast<size_t>(k)];
  return low + (x - k) * (fractions_[static_cast<size_t>(k) + 1] - low);
}

double ArcLengthTable::speedAtSample(int k) const {
  const int first = std::max(k - 1, 0);
  const int last = std::min(k + 1, segments());
  return (fractions_[static_cast<size_t>(last)] -
          fractions_[static_cast<size_t>(first)]) *
         segments() / (last - first);
}

double ArcLengthTable::relativeSpeedAt(double t) const {
  if (degenerate_)
    return 1.0;
  const double x = clampedToUnit(t) * segments();
  const int k = std::min(static_cast<int>(x), segments() - 1);
  const double low = speedAtSample(k);
  return low + (x - k) * (speedAtSample(k + 1) - low);
}
