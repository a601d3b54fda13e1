// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "labmodel/exerciseround.h"

#include "curves/labcurve.h"
#include "labmodel/checkedsavefile.h"
#include "labmodel/curvekinds.h"
#include "labmodel/exercisegenerator.h"
#include "labmodel/exercisescore.h"
#include "labmodel/jsonfields.h"
#include "labmodel/motion.h"
#include "labmodel/scenefileformat.h"

#include <cstdint>
#include <utility>

namespace {

// Takes a student through a set of questions and scores the answers. answer stores what was given
// at the current index and next moves on, until the step past the last question sets over_. Scores
// are not stored: points works out the truth from the curve whenever it is asked, and totalPoints
// and csv build on it. answers_ runs parallel to the set's questions, each place empty until
// answered.
QByteArray numberText(double value) { return JsonFields::numberText(value).toLatin1(); }

// The names of a "which is which" answer or of its truth, in the
// question's order, separated by ';' (an unnamed strip left empty).
QByteArray nameList(const std::vector<std::optional<Parameterization>> &names) {
  QByteArrayList list;
  for (const auto &p : names)
    list << (p ? Parameterizations::key(*p).toLatin1() : QByteArray());
  return list.join(';');
}

// Compares place by place up to the shorter list, so names missing at the end count as wrong. An
// unnamed strip is nullopt, which equals no parameterization.
int rightNames(const ExerciseQuestion &question, const ExerciseRound::Answer &answer) {
  int right = 0;
  for (std::size_t k = 0; k < question.shown.size() && k < answer.names.size(); ++k)
    right += answer.names[k] == question.shown[k] ? 1 : 0;
  return right;
}

// FNV-1a over the values that make the question: the same on every
// machine of one byte order.
std::uint64_t seedOf(const ExerciseQuestion &question) {
  std::uint64_t hash = 0xcbf29ce484222325u;
  const auto mix = [&hash](const void *data, std::size_t size) {
    const auto *bytes = static_cast<const unsigned char *>(data);
    for (std::size_t k = 0; k < size; ++k)
      hash = (hash ^ bytes[k]) * 0x100000001b3u;
  };
  // Curve kind and inner points stay out of the hash, so questions that differ only in those share
  // a seed. The order of shown does count.
  const SceneState &s = question.scene;
  mix(&s.u, sizeof s.u);
  for (const Vec3f &v : {s.start, s.end})
    for (const float c : {v.x, v.y, v.z})
      mix(&c, sizeof c);
  for (const Parameterization p : question.shown) {
    const int k = Parameterizations::indexOf(p);
    mix(&k, sizeof k);
  }
  return hash;
}

}  // namespace

const char ExerciseRound::csvHeader[] =
    "question,curve,parameterization,u,guess_arc_fraction,true_arc_fraction,error_percent,points\n";

// answers_ takes its size from set_, as the parameter has been moved from by then; this needs set_
// declared before answers_. An empty set is over at once, having no current question.
ExerciseRound::ExerciseRound(ExerciseSet set) : set_(std::move(set)), answers_(set_.questions.size()) {
  over_ = set_.questions.empty();
}

std::optional<ExerciseQuestion> ExerciseRound::askOf(const SceneState &scene) {
  ExerciseQuestion question;
  question.scene = scene;
  for (int k = 0; k < parameterizationCount; ++k)
    if (scene.enabled[k])
      question.shown.push_back(Parameterizations::at(k));
  const int shown = static_cast<int>(question.shown.size());
  if (shown != 1 && (shown < ExerciseQuestion::fewestWhichIsWhich || shown > ExerciseQuestion::mostWhichIsWhich))
    return std::nullopt;
  // Numbered in the side panel's order, strip 1 would be the first name
  // offered.
  question.shown = sidewaysOrder(question);
  return question;
}

// askOf lists its strips by this too. As the seed depends on the listed order, a later call on
// that question draws from the new list, not the old one.
std::vector<Parameterization> ExerciseRound::sidewaysOrder(const ExerciseQuestion &question) {
  const std::vector<int> drawn = ExerciseGenerator(seedOf(question)).shuffled(int(question.shown.size()));
  std::vector<Parameterization> order;
  for (const int k : drawn)
    order.push_back(question.shown[std::size_t(k)]);
  return order;
}

double ExerciseRound::trueFraction(const ExerciseQuestion &question, Parameterization p) {
  const SceneState &s = question.scene;
  const LabCurve curve(s.curve, s.start, s.end, s.shape);
  return Motion::at(curve, curve.arcLengthTable(), Parameterizations::row(p), s.easingOf(p), s.u).fraction;
}

void ExerciseRound::answer(const Answer &given) {
  // over_ is tested first: for an empty set, answers_ has no place 0 for isAnswered to look at.
  if (over_ || isAnswered())
    return;
  answers_[static_cast<std::size_t>(index_)] = given;
}

// At the end index_ stays on the last question, so question() still has one to return. A question
// passed without an answer scores 0.
void ExerciseRound::next() {
  if (index_ + 1 < count())
    ++index_;
  else
    over_ = true;
}

int ExerciseRound::points(int k) const {
  const std::optional<Answer> &given = answer(k);
  if (!given)
    return 0;
  const ExerciseQuestion &q = set_.questions[static_cast<std::size_t>(k)];
  // Two names right of three give 66.7, rounded to 67 points. A guess of 0.40 for a truth of 0.50
  // is 10 % off: 1 - 10 / 25 = 0.6, so 60 points.
  if (q.isWhichIsWhich())
    return ExerciseScore::points(rightNames(q, *given), static_cast<int>(q.shown.size()));
  if (!given->guessFraction)
    return 0;
  return ExerciseScore::points(*given->guessFraction, trueFraction(q, q.shown.front()));
}

int ExerciseRound::totalPoints() const {
  int total = 0;
  for (int k = 0; k < count(); ++k)
    total += points(k);
  return total;
}

QByteArray ExerciseRound::csv() const {
  QByteArray text(csvHeader);
  for (int k = 0; k < count(); ++k) {
    const ExerciseQuestion &q = set_.questions[static_cast<std::size_t>(k)];
    const std::optional<Answer> &given = answer(k);
    QByteArrayList row{QByteArray::number(k + 1), CurveKinds::key(q.scene.curve).toLatin1()};
    if (q.isWhichIsWhich()) {
      const std::vector<std::optional<Parameterization>> truth(q.shown.begin(), q.shown.end());
      // The cells must follow csvHeader's columns. The truth fills both the parameterization and
      // the true fraction's column; the error stays empty, as names have no distance.
      row << nameList(truth) << numberText(q.scene.u) << (given ? nameList(given->names) : QByteArray())
          << nameList(truth) << QByteArray();
    } else {
      const Parameterization p = q.shown.front();
      const double truth = trueFraction(q, p);
      const bool guessed = given && given->guessFraction;
      const double guess = guessed ? *given->guessFraction : 0.0;
      row << Parameterizations::key(p).toLatin1() << numberText(q.scene.u)
          << (guessed ? numberText(guess) : QByteArray()) << numberText(truth)
          << (guessed ? numberText(ExerciseScore::errorPercent(guess, truth)) : QByteArray());
    }
    row << QByteArray::number(points(k));
    text += row.join(',') + '\n';
  }
  return text;
}

QString ExerciseRound::writeCsv(const QString &path) const {
  const QString error = CheckedSaveFile::save(path, csv());
  return error.isEmpty() ? QString() : SceneFileFormat::message(path, error);
}
