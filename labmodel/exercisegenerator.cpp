// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "labmodel/exercisegenerator.h"

#include "labmodel/curvekinds.h"

#include <algorithm>
#include <numeric>

namespace {

// A curve's ends lie at least this far apart, so that its shape shows.
constexpr float shortestSpan = 0.6f;
// In hundredths: the reach of the ends and of a Bézier's handles or a
// spline's inner points from the origin, in x and y.
constexpr int endReach = 80;
constexpr int innerReach = 90;
constexpr int mostInnerPoints = 3;
// One question in so many asks "which is which".
constexpr int whichIsWhichShare = 4;
// One parameterization that can switch in so many eases the distance.
constexpr int alongDistanceShare = 4;

}  // namespace

int ExerciseGenerator::below(int count) {
  // The top 53 bits as a double in [0, 1): the same on every machine.
  const double unit = static_cast<double>(engine_() >> 11) * 0x1.0p-53;
  return std::min(count - 1, static_cast<int>(unit * count));
}

double ExerciseGenerator::hundredths(int low, int high) { return (low + below(high - low + 1)) / 100.0; }

Vec3f ExerciseGenerator::pointWithin(int reach) {
  const auto x = static_cast<float>(hundredths(-reach, reach));
  const auto y = static_cast<float>(hundredths(-reach, reach));
  return Vec3f(x, y, 0.0f);
}

std::vector<int> ExerciseGenerator::shuffled(int count) {
  std::vector<int> order(static_cast<std::size_t>(std::max(count, 0)));
  std::iota(order.begin(), order.end(), 0);
  for (int k = count - 1; k > 0; --k)
    std::swap(order[std::size_t(k)], order[std::size_t(below(k + 1))]);
  return order;
}

ExerciseSet ExerciseGenerator::make(int count) {
  ExerciseSet set;
  for (int k = 0; k < std::clamp(count, 1, ExerciseSet::mostQuestions); ++k)
    set.questions.push_back(question());
  return set;
}

ExerciseQuestion ExerciseGenerator::question() {
  ExerciseQuestion question;
  SceneState &s = question.scene;
  const bool whichIsWhich = below(whichIsWhichShare) == 0;
  // On a line, uniform and constant speed are one: "which is which" asks
  // about the other kinds.
  const int firstKind = whichIsWhich ? 1 : 0;
  s.curve = CurveKinds::at(firstKind + below(CurveKinds::count - firstKind));
  do {
    s.start = pointWithin(endReach);
    s.end = pointWithin(endReach);
  } while ((s.end - s.start).norm() < shortestSpan);
  if (s.curve == CurveKind::Bezier)
    for (Vec3f &handle : s.shape.handles)
      handle = pointWithin(innerReach);
  if (s.curve == CurveKind::Spline) {
    const int inner = 1 + below(mostInnerPoints);
    for (int k = 0; k < inner; ++k)
      s.shape.through.push_back(pointWithin(innerReach));
  }

  // The parameterizations in a drawn order, the first one or several of it.
  const std::vector<int> order = shuffled(parameterizationCount);
  const int shownCount =
      whichIsWhich ? ExerciseQuestion::fewestWhichIsWhich +
                         below(ExerciseQuestion::mostWhichIsWhich - ExerciseQuestion::fewestWhichIsWhich + 1)
                   : 1;
  s.enabled.fill(false);
  for (int j = 0; j < shownCount; ++j) {
    const int k = order[std::size_t(j)];
    const Parameterization p = Parameterizations::at(k);
    const ParameterizationRow &row = Parameterizations::row(p);
    question.shown.push_back(p);
    s.enabled[k] = true;
    // Exponents in tenths from 0.5 to 4 but 1, which makes the easing
    // uniform's (nothing to find); handles in hundredths.
    if (row.exponentName) {
      const int tenths = 5 + below(35);
      s.exponents[k] = (tenths < 10 ? tenths : tenths + 1) / 10.0;
    }
    if (row.hasHandles)
      s.handles = {hundredths(0, 100), hundredths(-20, 120), hundredths(0, 100), hundredths(-20, 120)};
    if (row.hasNamedEasing)
      s.namedEasing = below(Parameterizations::namedEasingCount());
    if (row.switchesToDistance)
      s.alongDistance[k] = below(alongDistanceShare) == 0;
  }
  // Strips to compare need length; a marker to find may be anywhere.
  s.u = whichIsWhich ? hundredths(30, 90) : hundredths(5, 95);
  return question;
}
