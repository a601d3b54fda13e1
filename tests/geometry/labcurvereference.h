// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef CORVELIN_TESTS_LABCURVEREFERENCE_H
#define CORVELIN_TESTS_LABCURVEREFERENCE_H

#include "curves/curvekind.h"
#include "curves/labcurve.h"
#include "curves/vec3d.h"
#include "curves/vec3f.h"

#include <QMetaType>
#include <QString>
#include <QTest>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <initializer_list>
#include <vector>

// The Lab's curves as exact mathematics in double precision, written from
// their definitions rather than from LabCurve's code: the line from the
// start to the end, two turns of a circle of radius 0.1 around it, and
// fifty turns of radius 0.05 around the loop in the plane of the loop's
// acceleration and its velocity times its acceleration, moved so that it
// starts on the start point. Lengths come from dense polylines.
class LabCurveReference {
public:
  LabCurveReference(CurveKind kind, const Vec3f &start, const Vec3f &end)
      : LabCurveReference(kind, Vec3d(start), Vec3d(end)) {}
  // Points not rounded to single precision.
  LabCurveReference(CurveKind kind, const Vec3d &start, const Vec3d &end)
      : kind_(kind), start_(start), end_(end), helixStart_(helixAroundLoop(0.0)) {}

  // The classic window's three families.
  Vec3d at(double t) const {
    if (kind_ == CurveKind::Line)
      return line(t);
    if (kind_ == CurveKind::Loop)
      return loop(t);
    return start_ + (helixAroundLoop(t) - helixStart_);
  }

  // The helix's point less the loop's: what lies away from the loop.
  Vec3d awayFromLoop(double t) const { return helixAroundLoop(t) - loop(t); }

  // Central difference: far below the helix's turn, far above rounding.
  Vec3d velocity(double t) const {
    const double h = 1e-6;
    return (1.0 / (2.0 * h)) * (at(t + h) - at(t - h));
  }

  // The chords of steps of at most 5e-6 in t: about 1000 a turn of the
  // helix, which leaves an error of a few parts in a million.
  double arcLength(double from, double to) const {
    const int steps = std::max(1, static_cast<int>(std::ceil((to - from) / 5e-6)));
    double sum = 0.0;
    Vec3d previous = at(from);
    for (int k = 1; k <= steps; ++k) {
      const Vec3d p = at(from + (to - from) * k / steps);
      sum += (p - previous).norm();
      previous = p;
    }
    return sum;
  }

private:
  static constexpr double pi = 3.14159265358979323846;

  Vec3d line(double t) const { return start_ + t * (end_ - start_); }
  Vec3d loop(double t) const {
    const double a = 4.0 * pi * t;
    return line(t) + Vec3d(0.1 * (std::cos(a) - 1.0), 0.1 * std::sin(a), 0.0);
  }
  Vec3d helixAroundLoop(double t) const {
    const double a = 4.0 * pi * t, w = 4.0 * pi;
    const Vec3d v = (end_ - start_) + Vec3d(-0.1 * w * std::sin(a), 0.1 * w * std::cos(a), 0.0);
    const Vec3d acceleration(-0.1 * w * w * std::cos(a), -0.1 * w * w * std::sin(a), 0.0);
    const Vec3d b = cross(v, acceleration);
    const double angle = 100.0 * pi * t;
    return loop(t) + (0.05 * std::cos(angle) / acceleration.norm()) * acceleration +
           (0.05 * std::sin(angle) / b.norm()) * b;
  }

  CurveKind kind_;
  Vec3d start_;
  Vec3d end_;
  Vec3d helixStart_;
};

// One curve between two points, as a row of a data-driven test.
struct CurveCase {
  CurveKind kind = CurveKind::Line;
  Vec3f start;
  Vec3f end;

  LabCurve curve() const { return LabCurve(kind, start, end); }
  LabCurveReference reference() const { return LabCurveReference(kind, start, end); }
  // The size of the coordinates, which sets single precision's rounding.
  double scale() const {
    return 1.0 + std::max(Vec3d(start).norm(), Vec3d(end).norm());
  }
  // A few roundings of a coordinate.
  double roundingTolerance() const { return 4.0 * FLT_EPSILON * scale(); }
};
Q_DECLARE_METATYPE(CurveCase)

namespace LabCurveCases {

struct Placement {
  const char *name;
  Vec3f start;
  Vec3f end;
  bool atOnePlace;
};

// The default points and moved ones: far apart (the loop stretched, the
// helix's winding plane tilted against the travel), close together (the
// loop nearly a circle), both at one place, along z, and away from the
// origin, where single precision rounds coarser.
inline const std::vector<Placement> &placements() {
  static const std::vector<Placement> all{
      {"default points", {0.0f, 0.6f, 0.0f}, {0.0f, 0.0f, 0.0f}, false},
      {"far apart", {-1.5f, 1.2f, 0.8f}, {2.4f, -1.6f, -0.9f}, false},
      {"close together", {0.3f, 0.2f, 0.1f}, {0.31f, 0.2f, 0.1f}, false},
      {"at one place", {0.2f, -0.1f, 0.4f}, {0.2f, -0.1f, 0.4f}, true},
      {"along z", {0.1f, 0.1f, -0.5f}, {0.1f, 0.1f, 0.7f}, false},
      {"away from the origin", {12.0f, -7.0f, 5.0f}, {13.0f, -6.5f, 4.2f}, false},
  };
  return all;
}

inline const char *name(CurveKind kind) {
  return kind == CurveKind::Line ? "line" : kind == CurveKind::Loop ? "loop" : "helix";
}

// A column "curve" and one row per curve and placement; the line with
// both points at one place (a curve of no length) only if asked for.
inline void addRows(std::initializer_list<CurveKind> kinds, bool withPointLine = false) {
  QTest::addColumn<CurveCase>("curve");
  for (CurveKind kind : kinds) {
    for (const Placement &p : placements()) {
      if (p.atOnePlace && kind == CurveKind::Line && !withPointLine)
        continue;
      QTest::newRow(QStringLiteral("%1, %2").arg(name(kind), p.name).toLatin1().constData())
          << CurveCase{kind, p.start, p.end};
    }
  }
}

constexpr std::initializer_list<CurveKind> allKinds{CurveKind::Line, CurveKind::Loop,
                                                     CurveKind::Helix};

}  // namespace LabCurveCases

#endif
