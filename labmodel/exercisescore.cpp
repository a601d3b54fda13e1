// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "labmodel/exercisescore.h"

#include <algorithm>
#include <cmath>

namespace ExerciseScore {

double errorPercent(double guessFraction, double trueFraction) {
  return 100.0 * std::abs(guessFraction - trueFraction);
}

int points(double guessFraction, double trueFraction) {
  const double share = 1.0 - errorPercent(guessFraction, trueFraction) / noPointsPercent;
  // A guess that is not a number scores nothing.
  return std::isnan(share) ? 0 : static_cast<int>(std::lround(100.0 * std::clamp(share, 0.0, 1.0)));
}

int points(int right, int shown) {
  return shown > 0 ? static_cast<int>(std::lround(100.0 * std::clamp(right, 0, shown) / shown)) : 0;
}

}  // namespace ExerciseScore
