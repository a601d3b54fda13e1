// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef CORVELIN_LABMODEL_EXERCISESCORE_H
#define CORVELIN_LABMODEL_EXERCISESCORE_H

// The score of a guess of where u lands: the arc length between the guess
// and the true point as a share of the curve's length. 100 points at 0 %,
// none at 25 % or more, linear between, in whole points.
namespace ExerciseScore {

inline constexpr double noPointsPercent = 25.0;

// Both as fractions of the curve's length reached.
double errorPercent(double guessFraction, double trueFraction);
int points(double guessFraction, double trueFraction);
// "Which is which": 100 × right / shown, in whole points.
int points(int right, int shown);

}  // namespace ExerciseScore

#endif
