// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef CORVELIN_LABMODEL_EXERCISEROUND_H
#define CORVELIN_LABMODEL_EXERCISEROUND_H

#include "labmodel/exerciseset.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

// A round of an exercise set: the questions in order, each answered once,
// its truth and score worked out from the curve's own arc length (as the
// markers are drawn), and at the end the round's answers as CSV.
class ExerciseRound {
public:
  // What the student gave: where u lands, as the fraction of the curve's
  // length at the point clicked; or for "which is which" the name given to
  // each strip, in the question's order (nullopt for a strip left unnamed).
  struct Answer {
    std::optional<double> guessFraction;
    std::vector<std::optional<Parameterization>> names;
  };

  explicit ExerciseRound(ExerciseSet set);

  // A question of the scene as it is: where its one enabled
  // parameterization lands at its u, or which is which of its two to five;
  // nullopt for another count.
  static std::optional<ExerciseQuestion> askOf(const SceneState &scene);
  // The fraction of the curve's length reached by p's marker at the
  // question's u.
  static double trueFraction(const ExerciseQuestion &question, Parameterization p);
  // The order in which the strips of "which is which" lie across the
  // curve: drawn from the question's own values, so that a set shows the
  // same order every time, and apart from the order the question lists
  // them in and the names are offered in, so that no place gives a name
  // away.
  static std::vector<Parameterization> sidewaysOrder(const ExerciseQuestion &question);

  const ExerciseSet &set() const { return set_; }
  int count() const { return static_cast<int>(set_.questions.size()); }
  int index() const { return index_; }
  const ExerciseQuestion &question() const { return set_.questions[static_cast<std::size_t>(index_)]; }
  bool isAnswered() const { return answers_[static_cast<std::size_t>(index_)].has_value(); }
  const std::optional<Answer> &answer(int k) const { return answers_[static_cast<std::size_t>(k)]; }
  // After the last question's Next.
  bool isOver() const { return over_; }

  // The current question's answer, once: a second one is ignored.
  void answer(const Answer &given);
  // To the next question, or past the last one to the round's end.
  void next();

  // Question k's points (0 unanswered) and the round's sum of them.
  int points(int k) const;
  int totalPoints() const;

  static const char csvHeader[];
  // One row per question, in the round's order.
  QByteArray csv() const;
  QString writeCsv(const QString &path) const;

private:
  ExerciseSet set_;
  std::vector<std::optional<Answer>> answers_;
  int index_ = 0;
  bool over_ = false;
};

#endif
