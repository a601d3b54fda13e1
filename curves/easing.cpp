// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "curves/easing.h"

#include <cmath>

namespace Easing {

double uniform(double u) { return u; }

double easeIn(double u, double exponent) { return std::pow(u, exponent); }

double easeOut(double u, double exponent) {
  return 1.0 - std::pow(1.0 - u, exponent);
}

double easeInOut(double u) { return u * u * (3.0 - 2.0 * u); }

double uniformSlope(double) { return 1.0; }

// pow(0, negative) is +infinity, which is the slope's limit there.
double easeInSlope(double u, double exponent) {
  return exponent * std::pow(u, exponent - 1.0);
}

double easeOutSlope(double u, double exponent) {
  return exponent * std::pow(1.0 - u, exponent - 1.0);
}

double easeInOutSlope(double u) { return 6.0 * u * (1.0 - u); }

double uniformSecondDerivative(double) { return 0.0; }

// An exponent of 1 is a straight line: its factor 0 would meet pow(0, -1)
// at the end, and 0 times infinity is not a number.
double easeInSecondDerivative(double u, double exponent) {
  return exponent == 1.0 ? 0.0 : exponent * (exponent - 1.0) * std::pow(u, exponent - 2.0);
}

double easeOutSecondDerivative(double u, double exponent) {
  return exponent == 1.0 ? 0.0 : -exponent * (exponent - 1.0) * std::pow(1.0 - u, exponent - 2.0);
}

double easeInOutSecondDerivative(double u) { return 6.0 - 12.0 * u; }

}  // namespace Easing
