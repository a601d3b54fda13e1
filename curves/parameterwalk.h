// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef CORVELIN_CURVES_PARAMETERWALK_H
#define CORVELIN_CURVES_PARAMETERWALK_H

// The values s, s + step, s + 2 step, ... strictly below a bound, the step
// accumulated in single precision (so they drift from exact multiples).
// The walk also ends where adding the step no longer changes the value,
// which happens for large values in float; it would never end otherwise.
class ParameterWalk {
public:
  static constexpr float step = 0.001f;

  class Iterator {
  public:
    Iterator(float value, double bound) : value_(value), bound_(bound) {
      ended_ = !(value_ < bound_);
    }
    Iterator() = default;

    float operator*() const { return value_; }
    Iterator &operator++() {
      const float next = value_ + step;
      ended_ = next == value_ || !(next < bound_);
      value_ = next;
      return *this;
    }
    // Only the end of the walk compares: the walk is an input range.
    bool operator!=(const Iterator &other) const {
      return ended_ != other.ended_;
    }

  private:
    float value_ = 0.0f;
    double bound_ = 0.0;
    bool ended_ = true;
  };

  ParameterWalk(float start, double bound) : start_(start), bound_(bound) {}

  Iterator begin() const { return Iterator(start_, bound_); }
  Iterator end() const { return Iterator(); }

private:
  float start_;
  double bound_;
};

#endif
