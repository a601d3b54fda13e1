// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "curves/arclengthtable.h"

#include "curves/unitinterval.h"

#include <algorithm>
#include <cmath>
#include <limits>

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
constexpr double maximumRatio = 3.0;

double limitedRatio(double slope, double secant) {
  const double ratio = slope / secant;
  return ratio < maximumRatio ? std::max(ratio, 0.0) : maximumRatio;
}

}  // namespace

double ArcLengthTable::Segment::along(double x) const { return hermite(x, startRatio, endRatio); }

double ArcLengthTable::Segment::alongSlope(double x) const {
  return hermiteSlope(x, startRatio, endRatio);
}

// Newton's steps, kept within the bracket that holds the answer by halving
// it where a step would leave it.
double ArcLengthTable::Segment::placeOf(double share) const {
  double low = 0.0, high = 1.0, x = share;
  for (int iteration = 0; iteration < 100; ++iteration) {
    const double miss = along(x) - share;
    if (miss == 0.0)
      break;
    (miss < 0.0 ? low : high) = x;
    const double slope = alongSlope(x);
    double next = slope > 0.0 ? x - miss / slope : low;
    if (!(next > low && next < high))
      next = 0.5 * (low + high);
    const bool settled = std::abs(next - x) <= 1e-15;
    x = next;
    if (settled)
      break;
  }
  return x;
}

void ArcLengthTable::normalise() {
  length_ = fractions_.empty() ? 0.0 : fractions_.back();
  degenerate_ = fractions_.size() < 2 || !(std::isfinite(length_) && length_ > 0.0);
  if (degenerate_) {
    fractions_.clear();
    speedsAfter_.clear();
    speedsBefore_.clear();
    length_ = 0.0;
    return;
  }
  for (std::vector<double> *values : {&fractions_, &speedsAfter_, &speedsBefore_}) {
    for (double &value : *values)
      value /= length_;
  }
  fractions_.back() = 1.0;  // exactly, whatever the division's rounding
}

void ArcLengthTable::rebuild(const std::vector<Vec3d> &evenSamples) {
  fractions_.assign(evenSamples.size(), 0.0);
  speedsAfter_.clear();
  speedsBefore_.clear();
  double sum = 0.0;
  for (size_t k = 1; k < evenSamples.size(); ++k) {
    sum += (evenSamples[k] - evenSamples[k - 1]).norm();
    fractions_[k] = sum;
  }
  normalise();
  if (degenerate_)
    return;

  // Central differences, and at the ends one-sided ones of the same order
  // where there are three samples.
  const int n = segments();
  const auto f = [this](int k) { return fractions_[static_cast<size_t>(k)]; };
  std::vector<double> &speeds = speedsAfter_;
  speeds.assign(fractions_.size(), 0.0);
  if (n == 1) {
    speeds[0] = speeds[1] = 1.0;
  } else {
    for (int k = 1; k < n; ++k)
      speeds[static_cast<size_t>(k)] = (f(k + 1) - f(k - 1)) * n / 2.0;
    speeds[0] = std::max(0.0, (4.0 * f(1) - 3.0 * f(0) - f(2)) * n / 2.0);
    speeds.back() = std::max(0.0, (3.0 * f(n) - 4.0 * f(n - 1) + f(n - 2)) * n / 2.0);
  }
  speedsBefore_ = speeds;  // one speed at every sample
  fromEvenSamples_ = true;
}

void ArcLengthTable::rebuild(int pieces, const PieceSpeed &speed) {
  fractions_.clear();
  speedsAfter_.clear();
  speedsBefore_.clear();
  if (pieces < 1) {
    normalise();
    return;
  }
  const int perPiece = std::max(samplesPerPieceAtLeast, defaultSamples / pieces);
  const size_t samples = static_cast<size_t>(pieces) * static_cast<size_t>(perPiece) + 1;
  fractions_.assign(samples, 0.0);
  speedsAfter_.assign(samples, 0.0);
  speedsBefore_.assign(samples, 0.0);
  // Gauss and Legendre's three points on -1..1 and their weights: exact
  // for polynomials up to the fifth degree, and over an interval this
  // short the speed of a cubic is as smooth as one wherever it moves.
  const double node = std::sqrt(0.6);
  const double nodes[] = {-node, 0.0, node};
  const double weights[] = {5.0 / 9.0, 8.0 / 9.0, 5.0 / 9.0};
  const double step = 1.0 / perPiece;  // in s
  size_t i = 0;
  double sum = 0.0;
  for (int piece = 0; piece < pieces; ++piece) {
    // Within a piece the speed is continuous: one evaluation serves the
    // end of an interval and the start of the next.
    double atFrom = speed(piece, 0.0);
    for (int j = 0; j < perPiece; ++j, ++i) {
      const double from = static_cast<double>(j) / perPiece;
      const double to = static_cast<double>(j + 1) / perPiece;
      double integral = 0.0;
      for (int g = 0; g < 3; ++g)
        integral += weights[g] * speed(piece, from + 0.5 * step * (nodes[g] + 1.0));
      // dt = ds / pieces
      sum += integral * 0.5 * step / pieces;
      fractions_[i + 1] = sum;
      const double atTo = speed(piece, to);
      speedsAfter_[i] = atFrom;
      speedsBefore_[i + 1] = atTo;
      atFrom = atTo;
    }
  }
  speedsBefore_.front() = speedsAfter_.front();
  speedsAfter_.back() = speedsBefore_.back();
  normalise();
  fromEvenSamples_ = false;
}

ArcLengthTable::Segment ArcLengthTable::segment(int k) const {
  const size_t i = static_cast<size_t>(k);
  const double rise = fractions_[i + 1] - fractions_[i];
  const double secant = rise * segments();
  const double after = speedsAfter_[i], before = speedsBefore_[i + 1];
  return {rise,
          limitedRatio(after, secant),
          limitedRatio(before, secant),
          limitedRatio(secant, after),
          limitedRatio(secant, before),
          fromEvenSamples_ && secant <= maximumRatio * after && secant <= maximumRatio * before};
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

ArcLengthTable::Inverse ArcLengthTable::inverseAt(double fraction) const {
  Inverse inverse;
  inverse.k = segmentOfFraction(fraction);
  inverse.segment = segment(inverse.k);
  const Segment &s = inverse.segment;
  inverse.y = (fraction - fractions_[static_cast<size_t>(inverse.k)]) / s.rise;
  inverse.x = s.invertible ? hermite(inverse.y, s.inverseStartRatio, s.inverseEndRatio)
                           : s.placeOf(inverse.y);
  return inverse;
}

double ArcLengthTable::parameterAt(double fraction) const {
  fraction = clampedToUnit(fraction);
  if (degenerate_ || fraction == 0.0 || fraction == 1.0)
    return fraction;
  const Inverse inverse = inverseAt(fraction);
  return (inverse.k + inverse.x) / segments();
}

double ArcLengthTable::parameterSlopeAt(double fraction) const {
  if (degenerate_)
    return 1.0;
  const Inverse inverse = inverseAt(clampedToUnit(fraction));
  const Segment &s = inverse.segment;
  if (s.invertible)
    return hermiteSlope(inverse.y, s.inverseStartRatio, s.inverseEndRatio) /
           (s.rise * segments());
  const double forwardSlope = s.alongSlope(inverse.x);
  return forwardSlope > 0.0 ? 1.0 / (s.rise * segments() * forwardSlope)
                            : std::numeric_limits<double>::infinity();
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
         s.rise * s.along(position - k);
}

double ArcLengthTable::relativeSpeedAt(double t) const {
  if (degenerate_)
    return 1.0;
  const double position = clampedToUnit(t) * segments();
  const int k = std::min(static_cast<int>(position), segments() - 1);
  const Segment s = segment(k);
  if (!(s.rise > 0.0))
    return 0.0;  // standing still
  return s.rise * segments() * s.alongSlope(position - k);
}
