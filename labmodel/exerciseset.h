// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef CORVELIN_LABMODEL_EXERCISESET_H
#define CORVELIN_LABMODEL_EXERCISESET_H

#include "labmodel/scenestate.h"

#include <QString>

#include <vector>

// One question of an exercise: a curve, the parameterizations it names and
// a u. With one parameterization the student clicks where its marker lands
// at u ("where does u land"); with two to five, their strips up to u are
// drawn in one grey and the student names each ("which is which").
struct ExerciseQuestion {
  static constexpr int fewestWhichIsWhich = 2;
  static constexpr int mostWhichIsWhich = 5;

  bool isWhichIsWhich() const { return shown.size() > 1; }

  // The curve, its points, the named parameterizations' values and u as a
  // scene holds them; exactly the shown parameterizations are enabled.
  SceneState scene;
  // In the order the question lists them, each at most once: the strips
  // of "which is which" are numbered in this order.
  std::vector<Parameterization> shown;
};

// A set of questions to hand out, one round in the window.
struct ExerciseSet {
  static constexpr int mostQuestions = 100;

  QString title;
  std::vector<ExerciseQuestion> questions;
};

#endif
