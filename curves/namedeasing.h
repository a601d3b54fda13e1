// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef CORVELIN_CURVES_NAMEDEASING_H
#define CORVELIN_CURVES_NAMEDEASING_H

#include <array>
#include <string_view>

// The thirty easings that animators and web and game developers know by
// name (easeInSine ... easeInOutBounce): ten families, each easing in,
// out, and in and out. Each is built from its family's "in" shape f:
// out is f's mirror image, 1 - f(1 - u); in-out runs f at double speed for
// the first half and its mirror for the second, meeting at (1/2, 1/2).
// Back and Elastic overshoot: their t leaves [0, 1], and the true t is
// returned.
class NamedEasing {
public:
  enum class Family { Sine, Quad, Cubic, Quart, Quint, Expo, Circ, Back, Elastic, Bounce };
  enum class Phase { In, Out, InOut };

  constexpr NamedEasing(std::string_view name, Family family, Phase phase)
      : name_(name), family_(family), phase_(phase) {}

  std::string_view name() const { return name_; }
  Family family() const { return family_; }
  Phase phase() const { return phase_; }

  // t for u. u outside [0, 1] is clamped (not a number counts as 0); 0
  // gives 0 and 1 gives 1 exactly.
  double value(double u) const;

  // dt/du, clamped in u as value() is; +infinity where the slope has no
  // bound (Circ at its steep end). Bounce's slope jumps where it lands: at
  // those points it is the slope just after. Expo and Elastic jump by
  // about 0.001 at their ends, to meet 0 and 1 exactly: there it is the
  // slope of the curve beside the end.
  double slope(double u) const;

  // d2t/du2, clamped in u as value() is, with the same choices where the
  // slope jumps; infinite where it has no bound (Circ at its steep end).
  double secondDerivative(double u) const;

private:
  std::string_view name_;
  Family family_;
  Phase phase_;
};

// All thirty, family by family in the order of NamedEasing::Family, each
// family as In, Out, InOut.
extern const std::array<NamedEasing, 30> namedEasings;

// The easing called name (matched exactly, as written above), or nullptr.
const NamedEasing *findNamedEasing(std::string_view name);

#endif
