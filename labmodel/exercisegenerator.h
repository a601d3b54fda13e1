// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef CORVELIN_LABMODEL_EXERCISEGENERATOR_H
#define CORVELIN_LABMODEL_EXERCISEGENERATOR_H

#include "labmodel/exerciseset.h"

#include <cstdint>
#include <random>
#include <vector>

// A set of questions drawn at random from a seed: every curve kind with its
// points moved within the view, every parameterization with its exponent
// or handles, and u. The same seed gives the same set on every machine
// and compiler: std::mt19937_64's output is fixed by the standard, and its
// raw numbers are mapped to ranges here (the standard library's
// distributions differ between implementations). Every value drawn is a
// short decimal (u = 0.35, a = 2.4), which the set's file then says as it is.
class ExerciseGenerator {
public:
  static constexpr int defaultQuestions = 10;

  explicit ExerciseGenerator(std::uint64_t seed) : engine_(seed) {}

  // count within 1..ExerciseSet::mostQuestions.
  ExerciseSet make(int count);
  // 0..count - 1 in a drawn order.
  std::vector<int> shuffled(int count);

private:
  ExerciseQuestion question();
  // One of 0..count - 1.
  int below(int count);
  // A whole number of hundredths from low to high (both in hundredths).
  double hundredths(int low, int high);
  Vec3f pointWithin(int reach);

  std::mt19937_64 engine_;
};

#endif
