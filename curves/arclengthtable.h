// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef CORVELIN_CURVES_ARCLENGTHTABLE_H
#define CORVELIN_CURVES_ARCLENGTHTABLE_H

#include <functional>
#include <vector>

#include "curves/vec3d.h"

// Cumulative arc lengths of a curve over a fixed, dense set of equally
// spaced parameter samples, normalised to 0..1, and their inverse: the
// constant-speed parameterization. Between the samples both directions
// are monotone cubics through the samples with the curve's speed there as
// their slope (Fritsch and Carlson's limits keep them monotone), so that
// constant speed stays constant within each segment too: a straight
// interpolation has a slope that jumps from segment to segment by the
// change of speed along one, about 1 % on a tightly wound helix. Where
// the inverse would need a slope that no cubic within those limits
// follows (the curve standing still at a sample), and everywhere in a
// table built from the curve's own speeds, the way forward is solved for
// t instead.
class ArcLengthTable {
public:
  static constexpr int defaultSamples = 4096;

  ArcLengthTable() = default;

  // From the curve's points at t = k / (points - 1), k = 0..points - 1:
  // LabCurve::sampledEvenly(defaultSamples) gives them, as fast as a
  // rebuild after every move of a point needs. Fewer than two points, or a
  // curve whose length is zero or not a number, leave the table degenerate.
  void rebuild(const std::vector<Vec3d> &evenSamples);

  // |dC/dt| on one piece of a curve made of pieces, at the piece's own
  // parameter s in 0..1 (t = (piece + s) / pieces), from the piece's own
  // formula at its ends too: where the speed jumps between two pieces,
  // s = 1 on the first gives the speed from the left, s = 0 on the next
  // the speed from the right.
  using PieceSpeed = std::function<double(int piece, double s)>;
  static constexpr int samplesPerPieceAtLeast = 128;
  // From the speeds of a curve of one or more pieces, integrated between
  // the samples; each piece gets the same number of samples (about
  // defaultSamples in all), so that every join is a sample with the speed
  // from either side, and the slopes of the cubics jump with the curve's
  // speed. Fewer than one piece, or a curve whose length is zero or not a
  // number, leave the table degenerate.
  void rebuild(int pieces, const PieceSpeed &speed);

  double length() const { return length_; }
  // A curve of zero length (both points at one place): every lookup falls
  // back to the identity, t = u.
  bool isDegenerate() const { return degenerate_; }

  // Arguments outside 0..1 are clamped; one that is not a number counts
  // as 0.

  // The t at which the arc length from the start is fraction times the
  // whole length. Never decreases as the fraction grows.
  double parameterAt(double fraction) const;
  // dt/d(fraction) there: the slope of parameterAt; +infinity where the
  // curve stands still at a sample with length on the side looked up.
  double parameterSlopeAt(double fraction) const;
  // The fraction of the whole length reached at t.
  double fractionAt(double t) const;
  // d(fraction)/dt at t, that is |dC/dt| divided by the length: the speed
  // along t of the uniform parameterization, relative to constant speed.
  double relativeSpeedAt(double t) const;

private:
  int segments() const { return static_cast<int>(fractions_.size()) - 1; }
  // The segment holding fraction, k with fractions_[k] <= fraction <=
  // fractions_[k + 1], stepping over segments of no length.
  int segmentOfFraction(double fraction) const;
  // The segment's rise in fraction and the slopes at its ends relative to
  // that rise, both ways: (speed at the ends) / (rise / step) for the
  // fraction as a function of t, and the inverse ratios for t as a
  // function of the fraction, each limited to 0..3. invertible: the
  // inverse cubic serves, in a table from even samples where neither
  // inverse ratio had to be limited. A table from the curve's own speeds
  // solves the forward cubic instead: both ways are then one function,
  // while an inverse cubic is off by 1 % where the speed halves within a
  // segment, as it does beside a point where the curve comes to rest.
  struct Segment {
    double rise;
    double startRatio, endRatio;
    double inverseStartRatio, inverseEndRatio;
    bool invertible;
    // The share of the rise reached at x in 0..1, its slope, and the x
    // that reaches a share.
    double along(double x) const;
    double alongSlope(double x) const;
    double placeOf(double share) const;
  };
  Segment segment(int k) const;
  // The segment k holding a fraction, where it lies across its rise (y)
  // and across its step in t (x), both 0..1.
  struct Inverse {
    int k;
    Segment segment;
    double y, x;
  };
  Inverse inverseAt(double fraction) const;
  // Divides the cumulative lengths and the speeds by the whole length, or
  // leaves the table degenerate.
  void normalise();

  std::vector<double> fractions_;     // fractions_[k] at t = k / segments
  std::vector<double> speedsAfter_;   // d(fraction)/dt there, from the right
  std::vector<double> speedsBefore_;  // the same from the left
  double length_ = 0.0;
  bool degenerate_ = true;
  bool fromEvenSamples_ = true;
};

#endif
