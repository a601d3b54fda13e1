// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The cubic Bézier and the centripetal Catmull-Rom spline without a
// window: each against its definition written here on its own (Bernstein
// and de Casteljau for the Bézier, Barry and Goldman's pyramid for the
// spline), and constant speed along both from the arc-length table.
#include "curves/arclengthtable.h"
#include "curves/catmullromspline.h"
#include "curves/cubicbezier.h"

#include <QTest>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <vector>

namespace {

constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();

QByteArray text(const Vec3d &v) {
  return QStringLiteral("(%1, %2, %3)").arg(v.x, 0, 'g', 12).arg(v.y, 0, 'g', 12).arg(v.z, 0, 'g', 12).toLatin1();
}

QByteArray at(double t) { return QByteArray("at t = ") + QByteArray::number(t, 'g', 12); }

bool isFinite(const Vec3d &v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// De Casteljau's repeated interpolation: the Bézier by another road than
// the Bernstein sum.
Vec3d deCasteljau(std::vector<Vec3d> points, double t) {
  for (size_t level = points.size() - 1; level > 0; --level) {
    for (size_t k = 0; k < level; ++k)
      points[k] = (1.0 - t) * points[k] + t * points[k + 1];
  }
  return points.front();
}

// Barry and Goldman's pyramid for one segment, knots t0 < t1 < t2 < t3
// from the square roots of the chords, evaluated at tau in t1..t2.
Vec3d pyramid(const Vec3d &p0, const Vec3d &p1, const Vec3d &p2, const Vec3d &p3, double tau) {
  const double t0 = 0.0;
  const double t1 = t0 + std::sqrt((p1 - p0).norm());
  const double t2 = t1 + std::sqrt((p2 - p1).norm());
  const double t3 = t2 + std::sqrt((p3 - p2).norm());
  const auto blend = [tau](const Vec3d &a, const Vec3d &b, double from, double to) {
    return ((to - tau) / (to - from)) * a + ((tau - from) / (to - from)) * b;
  };
  const Vec3d a1 = blend(p0, p1, t0, t1), a2 = blend(p1, p2, t1, t2), a3 = blend(p2, p3, t2, t3);
  const Vec3d b1 = blend(a1, a2, t0, t2), b2 = blend(a2, a3, t1, t3);
  return blend(b1, b2, t1, t2);
}

// The spline through points as the pyramid gives it: segment k of n over t
// in k/n..(k+1)/n, its knot interval mapped linearly onto that, with the
// mirrored neighbours beyond the ends.
struct PyramidSpline {
  std::vector<Vec3d> points;

  int segments() const { return static_cast<int>(points.size()) - 1; }
  Vec3d neighbour(int k) const {
    const int last = segments();
    if (k < 0)
      return 2.0 * points[0] - points[1];
    if (k > last)
      return 2.0 * points[size_t(last)] - points[size_t(last) - 1];
    return points[size_t(k)];
  }
  // On segment k at its own parameter s (which may pass its ends a little,
  // for differences).
  Vec3d onSegment(int k, double s) const {
    const Vec3d p0 = neighbour(k - 1), p1 = neighbour(k), p2 = neighbour(k + 1), p3 = neighbour(k + 2);
    const double t1 = std::sqrt((p1 - p0).norm());
    const double t2 = t1 + std::sqrt((p2 - p1).norm());
    return pyramid(p0, p1, p2, p3, t1 + s * (t2 - t1));
  }
  // Whether every knot interval of segment k has a length: the pyramid
  // divides by them.
  bool hasKnots(int k) const {
    for (int j = k - 1; j <= k + 1; ++j) {
      if (!((neighbour(j + 1) - neighbour(j)).norm() > 0.0))
        return false;
    }
    return true;
  }
};

// Differences along t = (k + s) / n of f(s): central, of the first and the
// second order; a step of 1e-4 keeps both far above rounding.
struct Differences {
  Vec3d first, second;
};
Differences differences(const std::function<Vec3d(double)> &f, double t, double dsdt) {
  const double h = 1e-4;
  const Vec3d before = f(t - h), here = f(t), after = f(t + h);
  return {(dsdt / (2.0 * h)) * (after - before), (dsdt * dsdt / (h * h)) * (after - 2.0 * here + before)};
}

// Points that wander in all three directions with steps between 0.01 and
// 0.5 in no order, some turning sharply.
std::vector<Vec3d> irregularPoints(int count) {
  std::vector<Vec3d> points{Vec3d(0.0, 0.6, 0.0)};
  for (int k = 1; k < count; ++k) {
    const double shuffled = std::fmod(k * 0.6180339887, 1.0);
    const double step = 0.01 + 0.49 * shuffled * shuffled;
    const double angle = 2.399963 * k;
    points.push_back(points.back() + step * Vec3d(std::cos(angle), std::sin(angle), 0.3 * std::sin(1.7 * k)));
  }
  return points;
}

CatmullRomSpline splineThrough(const std::vector<Vec3d> &points) {
  return CatmullRomSpline(points.front(), std::vector<Vec3d>(points.begin() + 1, points.end() - 1), points.back());
}

// Three points whose second chord is 2.25 times the first: the knot
// intervals, and so the speed along t, grow by 1.5 at the middle one.
std::vector<Vec3d> speedJumpPoints() {
  const double third = 2.0 * 3.14159265358979323846 / 3.0;
  const Vec3d middle(0.4, 0.0, 0.0);
  return {Vec3d(), middle, middle + 0.9 * Vec3d(std::cos(third), std::sin(third), 0.0)};
}

std::vector<Vec3d> withDoublePoint() {
  return {Vec3d(0.0, 0.6, 0.0), Vec3d(0.2, 0.4, 0.0), Vec3d(0.2, 0.4, 0.0), Vec3d(0.5, 0.1, 0.3), Vec3d()};
}

// A curve of pieces for the arc-length table, seen through its derivative
// along t on each piece.
struct Path {
  int pieces = 1;
  std::function<Vec3d(int piece, double s)> velocityOn;
  // The pieces at least this far apart at a join, |C'| after over before;
  // 0 where not looked at.
  double joinJump = 0.0;

  // At t, on the piece that starts there at a join (t within rounding of
  // one).
  Vec3d velocityAt(double t) const {
    const double position = t * pieces;
    const double join = std::round(position);
    const int piece = std::min(static_cast<int>(std::abs(position - join) <= 1e-12 * pieces ? join : std::floor(position)),
                               pieces - 1);
    return velocityOn(piece, position - piece);
  }
  ArcLengthTable table() const {
    ArcLengthTable table;
    table.rebuild(pieces, [this](int piece, double s) { return velocityOn(piece, s).norm(); });
    return table;
  }
};

Path pathOf(const CubicBezier &bezier) {
  return {1, [bezier](int, double s) { return bezier.velocity(s); }, 0.0};
}

Path pathOf(const std::vector<Vec3d> &points, double joinJump = 0.0) {
  const CatmullRomSpline spline = splineThrough(points);
  return {spline.segmentCount(), [spline](int piece, double s) { return spline.onSegment(piece, s).velocity; },
          joinJump};
}

// The arc length from t = 0, by Simpson's rule on a fine grid of each
// piece, split at every join; past the grid, Simpson again on the rest.
class ReferenceArcLength {
public:
  explicit ReferenceArcLength(const Path &path) : path_(path) {
    cumulative_.push_back(0.0);
    for (int piece = 0; piece < path.pieces; ++piece) {
      for (int j = 0; j < perPiece; ++j)
        cumulative_.push_back(cumulative_.back() + simpson(piece, double(j) / perPiece, double(j + 1) / perPiece));
    }
  }
  double length() const { return cumulative_.back(); }
  double fractionAt(double t) const {
    const double position = t * path_.pieces;
    const int piece = std::min(static_cast<int>(position), path_.pieces - 1);
    const double s = position - piece;
    const int j = std::min(static_cast<int>(s * perPiece), perPiece - 1);
    const double reached = cumulative_[size_t(piece * perPiece + j)] + simpson(piece, double(j) / perPiece, s);
    return reached / length();
  }

private:
  static constexpr int perPiece = 2000;
  double simpson(int piece, double from, double to) const {
    const int steps = 16;
    const double h = (to - from) / steps;
    double sum = 0.0;
    for (int k = 0; k <= steps; ++k) {
      const double weight = k == 0 || k == steps ? 1.0 : (k % 2 == 1 ? 4.0 : 2.0);
      sum += weight * path_.velocityOn(piece, from + k * h).norm();
    }
    return sum * h / 3.0 / path_.pieces;  // dt = ds / pieces
  }
  const Path &path_;
  std::vector<double> cumulative_;
};

}  // namespace

Q_DECLARE_METATYPE(Vec3d)
Q_DECLARE_METATYPE(std::vector<Vec3d>)
Q_DECLARE_METATYPE(Path)

class TestCurveFamilies : public QObject {
  Q_OBJECT

private Q_SLOTS:
  void bezierFollowsItsDefinition_data();
  void bezierFollowsItsDefinition();
  void defaultHandlesLiftTheThirds_data();
  void defaultHandlesLiftTheThirds();
  void defaultHandlesTurnWithThePoints();
  void splines_data();
  void splinePassesThroughItsPointsSmoothly_data() { splines_data(); }
  void splinePassesThroughItsPointsSmoothly();
  void splineFollowsThePyramid_data() { splines_data(); }
  void splineFollowsThePyramid();
  void splineOutsideItsParameters();
  void constantSpeedHoldsOnEveryCurve_data();
  void constantSpeedHoldsOnEveryCurve();
  void tableOfNoCurveIsDegenerate_data();
  void tableOfNoCurveIsDegenerate();
};

void TestCurveFamilies::bezierFollowsItsDefinition_data() {
  QTest::addColumn<std::vector<Vec3d>>("controls");
  QTest::newRow("bowed in space") << std::vector<Vec3d>{Vec3d(0.0, 0.6, 0.0), Vec3d(0.5, 0.9, 0.2),
                                                        Vec3d(0.8, -0.3, -0.1), Vec3d()};
  QTest::newRow("handles crossed over, far out")
      << std::vector<Vec3d>{Vec3d(-3.0, 1.0, 2.0), Vec3d(40.0, -7.0, 1.0), Vec3d(-35.0, 12.0, -4.0), Vec3d(2.0, 2.0, 2.0)};
  QTest::newRow("start handle on its point")
      << std::vector<Vec3d>{Vec3d(0.0, 0.6, 0.0), Vec3d(0.0, 0.6, 0.0), Vec3d(0.3, 0.1, 0.0), Vec3d()};
  QTest::newRow("all at one place")
      << std::vector<Vec3d>{Vec3d(0.1, 0.2, 0.3), Vec3d(0.1, 0.2, 0.3), Vec3d(0.1, 0.2, 0.3), Vec3d(0.1, 0.2, 0.3)};
}

// The point against de Casteljau's construction, the derivatives against
// its differences, and the ends and their tangents along the handles.
void TestCurveFamilies::bezierFollowsItsDefinition() {
  QFETCH(std::vector<Vec3d>, controls);
  const CubicBezier bezier(controls[0], controls[1], controls[2], controls[3]);
  double scale = 1.0;
  for (const Vec3d &c : controls)
    scale = std::max(scale, c.norm());
  const auto reference = [&controls](double t) { return deCasteljau(controls, t); };
  for (int k = 0; k <= 200; ++k) {
    const double t = k / 200.0;
    const QByteArray where = at(t);
    QVERIFY2((bezier.at(t) - reference(t)).norm() <= 1e-14 * scale, (where + " " + text(bezier.at(t))).constData());
    const Differences d = differences(reference, t, 1.0);
    QVERIFY2((bezier.velocity(t) - d.first).norm() <= 1e-7 * scale, (where + " " + text(bezier.velocity(t))).constData());
    QVERIFY2((bezier.acceleration(t) - d.second).norm() <= 1e-6 * scale,
             (where + " " + text(bezier.acceleration(t))).constData());
  }
  QVERIFY((bezier.at(0.0) - controls[0]).norm() == 0.0);
  QVERIFY((bezier.at(1.0) - controls[3]).norm() == 0.0);
  QVERIFY((bezier.velocity(0.0) - 3.0 * (controls[1] - controls[0])).norm() <= 1e-15 * scale);
  QVERIFY((bezier.velocity(1.0) - 3.0 * (controls[3] - controls[2])).norm() <= 1e-15 * scale);
}

void TestCurveFamilies::defaultHandlesLiftTheThirds_data() {
  QTest::addColumn<Vec3d>("start");
  QTest::addColumn<Vec3d>("end");
  QTest::newRow("the Lab's points") << Vec3d(0.0, 0.6, 0.0) << Vec3d();
  QTest::newRow("across XY, rising") << Vec3d(-0.2, 0.1, -0.5) << Vec3d(0.7, 0.4, 0.3);
  QTest::newRow("nearly along z") << Vec3d(0.0, 0.0, 0.0) << Vec3d(1e-6, 0.0, 1.0);
  QTest::newRow("along z") << Vec3d(0.3, 0.3, -1.0) << Vec3d(0.3, 0.3, 1.0);
  QTest::newRow("far out") << Vec3d(1e6, -1e6, 3.0) << Vec3d(-1e6, 2e6, 0.0);
  QTest::newRow("tiny") << Vec3d(0.5, 0.5, 0.5) << Vec3d(0.5 + 1e-12, 0.5, 0.5);
  QTest::newRow("both at one place") << Vec3d(0.2, -0.1, 0.4) << Vec3d(0.2, -0.1, 0.4);
  QTest::newRow("both at the origin") << Vec3d() << Vec3d();
}

// One third and two thirds along the line, a quarter of its length off it
// to one side, perpendicular; parallel to XY and to the right of the
// travel seen from +z wherever the line has a part in XY.
void TestCurveFamilies::defaultHandlesLiftTheThirds() {
  QFETCH(Vec3d, start);
  QFETCH(Vec3d, end);
  const CubicBezier::Handles handles = CubicBezier::defaultHandles(start, end);
  QVERIFY2(isFinite(handles.startHandle) && isFinite(handles.endHandle), text(handles.startHandle).constData());
  const Vec3d line = end - start;
  const double length = line.norm();
  const double tolerance = 1e-14 * std::max({1.0, start.norm(), end.norm()});
  const Vec3d startLift = handles.startHandle - (start + (1.0 / 3.0) * line);
  const Vec3d endLift = handles.endHandle - (start + (2.0 / 3.0) * line);
  QVERIFY2((startLift - endLift).norm() <= tolerance, (text(startLift) + " against " + text(endLift)).constData());
  QVERIFY2(std::abs(startLift.norm() - 0.25 * length) <= tolerance, text(startLift).constData());
  QVERIFY2(std::abs(dot(startLift, line)) <= tolerance * length, text(startLift).constData());
  if (std::hypot(line.x, line.y) > 1e-9 * length)
    QVERIFY2(startLift.z == 0.0 && cross(line, startLift).z < 0.0, text(startLift).constData());
}

// Going round in XY, and tilting up toward z, the handles move a little
// for a little move of the end.
void TestCurveFamilies::defaultHandlesTurnWithThePoints() {
  const Vec3d start(0.1, -0.2, 0.3);
  const int steps = 3600;
  for (double tilt : {0.0, 0.7, 1.5}) {
    CubicBezier::Handles previous{};
    for (int k = 0; k <= steps; ++k) {
      const double angle = 2.0 * 3.14159265358979323846 * k / steps;
      const Vec3d end = start + Vec3d(std::cos(angle) * std::cos(tilt), std::sin(angle) * std::cos(tilt), std::sin(tilt));
      const CubicBezier::Handles handles = CubicBezier::defaultHandles(start, end);
      if (k > 0) {
        const double moved = std::max((handles.startHandle - previous.startHandle).norm(),
                                      (handles.endHandle - previous.endHandle).norm());
        QVERIFY2(moved <= 0.01, (QByteArray("tilt ") + QByteArray::number(tilt) + " " + at(angle)).constData());
      }
      previous = handles;
    }
  }
}

void TestCurveFamilies::splines_data() {
  QTest::addColumn<std::vector<Vec3d>>("points");
  QTest::newRow("start and end alone") << std::vector<Vec3d>{Vec3d(0.0, 0.6, 0.0), Vec3d()};
  QTest::newRow("one inner point") << std::vector<Vec3d>{Vec3d(0.0, 0.6, 0.0), Vec3d(0.4, 0.3, 0.1), Vec3d()};
  QTest::newRow("speed jumping at the join") << speedJumpPoints();
  QTest::newRow("64 points, irregular") << irregularPoints(CatmullRomSpline::maxInnerPoints + 2);
  QTest::newRow("two neighbours at one place") << withDoublePoint();
  QTest::newRow("start doubled")
      << std::vector<Vec3d>{Vec3d(0.0, 0.6, 0.0), Vec3d(0.0, 0.6, 0.0), Vec3d(0.4, 0.3, 0.1), Vec3d()};
  QTest::newRow("end doubled") << std::vector<Vec3d>{Vec3d(0.0, 0.6, 0.0), Vec3d(0.4, 0.3, 0.1), Vec3d(), Vec3d()};
  QTest::newRow("all at one place")
      << std::vector<Vec3d>{Vec3d(0.3, 0.3, 0.3), Vec3d(0.3, 0.3, 0.3), Vec3d(0.3, 0.3, 0.3)};
}

// Exactly through point k at t = k / n from both sides; everywhere finite;
// at every join one place and one direction from both sides, the speed
// growing by the ratio of the knot intervals (the square roots of the
// chords); a segment of no length stands on its point.
void TestCurveFamilies::splinePassesThroughItsPointsSmoothly() {
  QFETCH(std::vector<Vec3d>, points);
  const CatmullRomSpline spline = splineThrough(points);
  const int n = spline.segmentCount();
  QCOMPARE(n, static_cast<int>(points.size()) - 1);
  for (int k = 0; k <= n; ++k) {
    const double t = static_cast<double>(k) / n;
    const CatmullRomSpline::Derivatives after = spline.at(t), before = spline.fromLeftAt(t);
    const QByteArray where = "point " + QByteArray::number(k);
    QVERIFY2((after.point - points[size_t(k)]).norm() == 0.0, (where + " " + text(after.point)).constData());
    QVERIFY2((before.point - points[size_t(k)]).norm() == 0.0, (where + " " + text(before.point)).constData());
    if (k == 0 || k == n)
      continue;
    const double chordBefore = (points[size_t(k)] - points[size_t(k) - 1]).norm();
    const double chordAfter = (points[size_t(k) + 1] - points[size_t(k)]).norm();
    const double speedBefore = before.velocity.norm(), speedAfter = after.velocity.norm();
    if (chordBefore == 0.0 || chordAfter == 0.0) {
      QVERIFY2(speedBefore == 0.0 && speedAfter == 0.0, where.constData());
      continue;
    }
    QVERIFY2(cross(before.velocity, after.velocity).norm() <= 1e-12 * speedBefore * speedAfter &&
                 dot(before.velocity, after.velocity) > 0.0,
             (where + " " + text(before.velocity) + " then " + text(after.velocity)).constData());
    const double jump = std::sqrt(chordAfter / chordBefore);
    QVERIFY2(std::abs(speedAfter / speedBefore - jump) <= 1e-12 * jump, where.constData());
  }
  for (int k = 0; k <= 20 * n; ++k) {
    const double t = k / (20.0 * n);
    const CatmullRomSpline::Derivatives d = spline.at(t);
    QVERIFY2(isFinite(d.point) && isFinite(d.velocity) && isFinite(d.acceleration), at(t).constData());
  }
  for (int k = 0; k < n; ++k) {
    if ((points[size_t(k) + 1] - points[size_t(k)]).norm() > 0.0)
      continue;
    for (double s : {0.0, 0.3, 1.0}) {
      const CatmullRomSpline::Derivatives d = spline.onSegment(k, s);
      QVERIFY2((d.point - points[size_t(k)]).norm() <= 1e-15 && d.velocity.norm() == 0.0 && d.acceleration.norm() == 0.0,
               ("segment " + QByteArray::number(k)).constData());
    }
  }
}

// Point, velocity and acceleration along t against the pyramid and its
// differences, on every segment whose knots all differ; at(t) and
// fromLeftAt(t) give the segment that starts and the one that ends at a
// join, and inside a segment both give it.
void TestCurveFamilies::splineFollowsThePyramid() {
  QFETCH(std::vector<Vec3d>, points);
  const CatmullRomSpline spline = splineThrough(points);
  const PyramidSpline reference{points};
  const int n = spline.segmentCount();
  for (int k = 0; k < n; ++k) {
    if (!reference.hasKnots(k))
      continue;
    double scale = 1e-3;  // against the segment's size and speeds
    for (int j = k - 1; j <= k + 2; ++j)
      scale = std::max(scale, (reference.neighbour(j) - reference.neighbour(k)).norm());
    const auto onSegment = [&reference, k](double s) { return reference.onSegment(k, s); };
    for (int step = 0; step <= 50; ++step) {
      const double s = step / 50.0;
      const CatmullRomSpline::Derivatives d = spline.onSegment(k, s);
      const Differences expected = differences(onSegment, s, n);
      const QByteArray where = "segment " + QByteArray::number(k) + " at s = " + QByteArray::number(s);
      QVERIFY2((d.point - onSegment(s)).norm() <= 1e-12 * scale, (where + " " + text(d.point)).constData());
      QVERIFY2((d.velocity - expected.first).norm() <= 1e-6 * n * scale, (where + " " + text(d.velocity)).constData());
      QVERIFY2((d.acceleration - expected.second).norm() <= 1e-4 * n * n * scale,
               (where + " " + text(d.acceleration)).constData());
      const double t = (k + s) / n;
      const CatmullRomSpline::Derivatives viaT = step == 50 ? spline.fromLeftAt(t) : spline.at(t);
      QVERIFY2((viaT.point - d.point).norm() <= 1e-12 * scale &&
                   (viaT.velocity - d.velocity).norm() <= 1e-9 * n * scale &&
                   (viaT.acceleration - d.acceleration).norm() <= 1e-9 * n * n * scale,
               (where + " through t").constData());
      if (step != 0 && step != 50)
        QVERIFY2((spline.fromLeftAt(t).velocity - viaT.velocity).norm() == 0.0, (where + " from the left").constData());
    }
  }
}

// Clamped to 0..1, not a number counting as 0; at t = 1 the last segment,
// from both sides.
void TestCurveFamilies::splineOutsideItsParameters() {
  const std::vector<Vec3d> points = speedJumpPoints();
  const CatmullRomSpline spline = splineThrough(points);
  const auto same = [](const CatmullRomSpline::Derivatives &a, const CatmullRomSpline::Derivatives &b) {
    return (a.point - b.point).norm() == 0.0 && (a.velocity - b.velocity).norm() == 0.0 &&
           (a.acceleration - b.acceleration).norm() == 0.0;
  };
  QVERIFY(same(spline.at(-0.5), spline.onSegment(0, 0.0)));
  QVERIFY(same(spline.at(notANumber), spline.onSegment(0, 0.0)));
  QVERIFY(same(spline.fromLeftAt(0.0), spline.onSegment(0, 0.0)));
  QVERIFY(same(spline.at(1.5), spline.onSegment(1, 1.0)));
  QVERIFY(same(spline.at(1.0), spline.onSegment(1, 1.0)));
  QVERIFY(same(spline.fromLeftAt(1.0), spline.onSegment(1, 1.0)));
  QVERIFY(same(spline.at(0.5), spline.onSegment(1, 0.0)));
  QVERIFY(same(spline.fromLeftAt(0.5), spline.onSegment(0, 1.0)));
}

void TestCurveFamilies::constantSpeedHoldsOnEveryCurve_data() {
  QTest::addColumn<Path>("path");
  const Vec3d start(0.0, 0.6, 0.0), end;
  const CubicBezier::Handles handles = CubicBezier::defaultHandles(start, end);
  QTest::newRow("Bézier with the default handles")
      << pathOf(CubicBezier(start, handles.startHandle, handles.endHandle, end));
  QTest::newRow("Bézier bowed in space")
      << pathOf(CubicBezier(start, Vec3d(0.5, 0.9, 0.2), Vec3d(0.8, -0.3, -0.1), end));
  QTest::newRow("Bézier with a handle on its start point")
      << pathOf(CubicBezier(start, start, Vec3d(0.3, 0.1, 0.0), end));
  QTest::newRow("Bézier with both handles on their points") << pathOf(CubicBezier(start, start, end, end));
  QTest::newRow("64-point spline, irregular") << pathOf(irregularPoints(CatmullRomSpline::maxInnerPoints + 2));
  QTest::newRow("spline with two neighbours at one place") << pathOf(withDoublePoint());
  QTest::newRow("spline whose speed jumps 1.5 times at its join") << pathOf(speedJumpPoints(), 1.5);
}

// At 2001 equal steps of u, constant speed reaches the fraction u of the
// length (measured on the curve apart from the table) and moves at the
// length per unit of u: |C'(t)| dt/du over the length is 1, on either
// side of the joins too. Where the curve stands still that is 0 times an unbounded slope,
// and its limit is taken a hair further along u.
void TestCurveFamilies::constantSpeedHoldsOnEveryCurve() {
  QFETCH(Path, path);
  const ArcLengthTable table = path.table();
  const ReferenceArcLength reference(path);
  QVERIFY(!table.isDegenerate());
  QVERIFY2(std::abs(table.length() / reference.length() - 1.0) <= 1e-9, QByteArray::number(table.length()).constData());
  if (path.joinJump > 0.0) {
    const double jump = path.velocityOn(1, 0.0).norm() / path.velocityOn(0, 1.0).norm();
    QVERIFY2(std::abs(jump - path.joinJump) <= 1e-9, QByteArray::number(jump).constData());
  }
  const auto relativeSpeed = [&](double u) {
    return path.velocityAt(table.parameterAt(u)).norm() * table.parameterSlopeAt(u) / reference.length();
  };
  double worstFraction = 0.0, worstSpeed = 0.0;
  const auto check = [&](double u, const QByteArray &which) {
    const double t = table.parameterAt(u);
    const QByteArray where = which + "at u = " + QByteArray::number(u, 'g', 12) + ", " + at(t);
    const double fractionError = std::abs(reference.fractionAt(t) - u);
    const bool standsStill = path.velocityAt(t).norm() == 0.0;
    const double speed = standsStill ? relativeSpeed(u < 1.0 ? u + 1e-9 : u - 1e-9) : relativeSpeed(u);
    const double speedError = std::abs(speed - 1.0);
    worstFraction = std::max(worstFraction, fractionError);
    worstSpeed = std::max(worstSpeed, speedError);
    if (fractionError > 1e-4)
      return where + ": fraction off by " + QByteArray::number(fractionError);
    if (speedError > 1e-3)
      return where + ": speed " + QByteArray::number(speed, 'g', 9);
    return QByteArray();
  };
  const int steps = 2000;
  double previousT = 0.0;
  for (int k = 0; k <= steps; ++k) {
    const double u = static_cast<double>(k) / steps;
    const double t = table.parameterAt(u);
    QVERIFY2(t >= previousT, at(u).constData());
    previousT = t;
    const QByteArray failure = check(u, QByteArray());
    QVERIFY2(failure.isEmpty(), failure.constData());
  }
  // Where the speed along t jumps, the equal steps may miss the table's
  // samples on either side of the join.
  for (int join = 1; join < path.pieces; ++join) {
    const double fraction = table.fractionAt(static_cast<double>(join) / path.pieces);
    for (double u : {fraction - 1e-6, fraction + 1e-6}) {
      const QByteArray failure = check(u, "beside join " + QByteArray::number(join) + " ");
      QVERIFY2(failure.isEmpty(), failure.constData());
    }
  }
  qInfo("worst fraction %.3g, worst speed %.3g", worstFraction, worstSpeed);
}

void TestCurveFamilies::tableOfNoCurveIsDegenerate_data() {
  QTest::addColumn<Path>("path");
  const Vec3d place(0.2, -0.1, 0.4);
  QTest::newRow("Bézier all at one place") << pathOf(CubicBezier(place, place, place, place));
  QTest::newRow("spline all at one place") << pathOf(std::vector<Vec3d>{place, place, place});
  QTest::newRow("no pieces") << Path{0, [](int, double) { return Vec3d(1.0, 0.0, 0.0); }, 0.0};
  QTest::newRow("a speed that is not a number")
      << Path{2, [](int piece, double) { return Vec3d(piece == 1 ? notANumber : 1.0, 0.0, 0.0); }, 0.0};
}

// Nothing to walk along: every lookup is the identity, as for the curves
// sampled evenly.
void TestCurveFamilies::tableOfNoCurveIsDegenerate() {
  QFETCH(Path, path);
  const ArcLengthTable table = path.table();
  QVERIFY(table.isDegenerate());
  QCOMPARE(table.length(), 0.0);
  for (double u : {0.0, 0.3, 1.0}) {
    QCOMPARE(table.parameterAt(u), u);
    QCOMPARE(table.parameterSlopeAt(u), 1.0);
    QCOMPARE(table.relativeSpeedAt(u), 1.0);
  }
}

QTEST_APPLESS_MAIN(TestCurveFamilies)
#include "tst_curvefamilies.moc"
