// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "labmodel/scenestate.h"

// Supplies a new scene's per-parameterization defaults, and gathers what one parameterization's
// easing reads from the state.
std::array<bool, parameterizationCount> SceneState::enabledAtFirst() {
  std::array<bool, parameterizationCount> enabled{};
  for (int k = 0; k < parameterizationCount; ++k)
    enabled[k] = Parameterizations::row(Parameterizations::at(k)).enabledAtFirst;
  return enabled;
}

std::array<double, parameterizationCount> SceneState::defaultExponents() {
  std::array<double, parameterizationCount> exponents;
  exponents.fill(Parameterizations::defaultExponent);
  return exponents;
}

EasingValues SceneState::easingOf(Parameterization p) const {
  const auto k = static_cast<std::size_t>(Parameterizations::indexOf(p));
  const ParameterizationRow &row = Parameterizations::row(p);
  // The stored switch counts only where the row offers one; a row that is itself alongDistance
  // ignores it. Handles and named easing are shared by every parameterization.
  return {exponents[k], handles, namedEasing,
          row.alongDistance || (row.switchesToDistance && alongDistance[k])};
}
