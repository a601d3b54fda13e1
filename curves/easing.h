// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef CORVELIN_CURVES_EASING_H
#define CORVELIN_CURVES_EASING_H

// Parameterizations given by a formula: u in [0, 1] to the curve
// parameter t in [0, 1], their slopes dt/du for the speed along u, and
// the slopes' own rates d2t/du2 for how that speed changes.
// Each maps 0 to 0 and 1 to 1 and rises monotonically in between.
// (Constant speed depends on the curve: see ArcLengthTable.)
namespace Easing {

double uniform(double u);                      // t = u
double easeIn(double u, double exponent);      // t = u^a
double easeOut(double u, double exponent);     // t = 1 - (1 - u)^b
double easeInOut(double u);                    // t = 3u^2 - 2u^3

// dt/du; +infinity where the slope has no bound: u^a at u = 0 and
// 1 - (1 - u)^b at u = 1, for an exponent below 1.
double uniformSlope(double u);
double easeInSlope(double u, double exponent);
double easeOutSlope(double u, double exponent);
double easeInOutSlope(double u);

// d2t/du2; infinite where it has no bound: u^a at u = 0 and
// 1 - (1 - u)^b at u = 1, for an exponent below 2 other than 1.
double uniformSecondDerivative(double u);
double easeInSecondDerivative(double u, double exponent);
double easeOutSecondDerivative(double u, double exponent);
double easeInOutSecondDerivative(double u);

}  // namespace Easing

#endif
