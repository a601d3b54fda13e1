// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "labmodel/labscene.h"

#include "curves/cubicbeziereasing.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Keeps the Lab's scene in one SceneState and splits a change into two steps. A store function
// checks a value, writes it to state_ and says whether it differed; the public setter then signals
// only if it did, so a view that sets back the value it was just told of ends the round there.
// Edits of the curve's inner points work on a copy of the shape and hand it to storeShape, which
// limits their number and range. setState runs the store functions for the whole scene, collects
// their answers and signals afterwards.
template <typename T> T clamped(T value, T low, T high) {
  return std::min(std::max(value, low), high);
}

}  // namespace

LabScene::LabScene(QObject *parent) : QObject(parent) {}

Vec3f LabScene::point(Point which) const {
  return which == Start ? state_.start : state_.end;
}

bool LabScene::isEnabled(Parameterization p) const {
  return state_.enabled[static_cast<int>(p)];
}

// A Bézier gives four points, a spline with three inner points five, and another curve just the
// two ends. Inner point i of a spline is therefore curve point i + 1, which inserting and removing
// rely on.
std::vector<Vec3f> LabScene::curvePoints() const {
  std::vector<Vec3f> points{state_.start};
  if (state_.curve == CurveKind::Bezier)
    points.insert(points.end(), state_.shape.handles.begin(), state_.shape.handles.end());
  if (state_.curve == CurveKind::Spline)
    points.insert(points.end(), state_.shape.through.begin(), state_.shape.through.end());
  points.push_back(state_.end);
  return points;
}

// Built from the state at each call, so a result kept by the caller does not follow later changes.
LabCurve LabScene::labCurve() const {
  return LabCurve(state_.curve, state_.start, state_.end, state_.shape);
}

// Starts from a copy of the present shape, so the points that belong to the other kind are carried
// over. It reads the stored start and end, which must be up to date before the call.
CurveShape LabScene::shapeFor(CurveKind curve) const {
  CurveShape shape = state_.shape;
  const Vec3d start(state_.start), end(state_.end);
  if (curve == CurveKind::Bezier) {
    const CubicBezier::Handles handles = CubicBezier::defaultHandles(start, end);
    shape.handles = {handles.startHandle.rounded(), handles.endHandle.rounded()};
  }
  if (curve == CurveKind::Spline) {
    // Unevenly spaced on both sides of the line, so that equal steps of u
    // (equal time per segment) are seen not to be equal steps of distance.
    const CubicBezier::Handles aside = CubicBezier::defaultHandles(start, end);
    // The offset of the default start handle from the point a third of the way along the line. It
    // gives the inner points below a direction to leave the line by, and a distance that goes with
    // the handle's.
    const Vec3d lift = aside.startHandle - ((2.0 / 3.0) * start + (1.0 / 3.0) * end);
    shape.through.clear();
    // From (0, 0, 0) to (1, 0, 0) the points are (0.15, 0, 0) plus the lift, (0.35, 0, 0) minus
    // 0.6 of it and (0.8, 0, 0) plus 0.8 of it. The negative side makes the curve cross the line.
    for (const auto &[along, side] : {std::pair{0.15, 1.0}, {0.35, -0.6}, {0.8, 0.8}})
      shape.through.push_back(((1.0 - along) * start + along * end + side * lift).rounded());
  }
  return shape;
}

// Changes the kind alone and leaves the shape, since setState brings a shape of its own.
bool LabScene::storeCurve(CurveKind curve) {
  if (curve == state_.curve)
    return false;
  state_.curve = curve;
  return true;
}

void LabScene::setCurve(CurveKind curve) {
  // Switched to by hand, a Bézier or a spline starts from a shape that
  // shows what it is.
  if (curve == state_.curve)
    return;
  // Shape and kind are both stored before the first signal. The shape is made anew each time, so
  // handles moved earlier are lost by switching away and back. For a curve without inner points
  // the shape stays as it is and curveChanged alone tells that curvePoints() differs.
  const bool shaped = storeShape(shapeFor(curve));
  storeCurve(curve);
  Q_EMIT curveChanged(curve);
  if (shaped)
    Q_EMIT pointsChanged();
  Q_EMIT changed();
}

bool LabScene::storeShape(const CurveShape &shape) {
  CurveShape kept = state_.shape;
  bool moved = false;
  // storePoint stands left of the || so that it runs for both handles; the other way round, a
  // first move would keep the second from being stored.
  for (int k = 0; k < 2; ++k)
    moved = storePoint(kept.handles[k], shape.handles[k]) || moved;
  // Inner points beyond the maximum are dropped from the end of the list. A different count is a
  // change in itself, even if the points that remain are the same.
  const auto count = std::min(shape.through.size(), std::size_t(CatmullRomSpline::maxInnerPoints));
  if (kept.through.size() != count) {
    kept.through.resize(count);
    moved = true;
  }
  for (std::size_t k = 0; k < count; ++k) {
    // A point that is not three numbers stays where it was, or at the start.
    if (k >= state_.shape.through.size())
      kept.through[k] = state_.start;
    moved = storePoint(kept.through[k], shape.through[k]) || moved;
  }
  if (moved)
    state_.shape = kept;
  return moved;
}

void LabScene::announcePoints() {
  Q_EMIT pointsChanged();
  Q_EMIT changed();
}

void LabScene::setCurvePoints(const std::vector<Vec3f> &points) {
  const std::vector<Vec3f> now = curvePoints();
  if (points.size() != now.size())
    return;
  CurveShape shape = state_.shape;
  // There is a start and an end in any curve, so the list has at least two points and this range
  // is valid, if perhaps empty. The equal sizes checked above also mean that a Bézier copies
  // exactly two handles.
  const auto inner = points.begin() + 1, innerEnd = points.end() - 1;
  if (state_.curve == CurveKind::Bezier)
    std::copy(inner, innerEnd, shape.handles.begin());
  if (state_.curve == CurveKind::Spline)
    shape.through.assign(inner, innerEnd);
  const bool ends = storePoints(points.front(), points.back());
  // storeShape comes first in the condition, so it runs even when the ends have moved already, and
  // one announcement covers both.
  if (storeShape(shape) || ends)
    announcePoints();
}

void LabScene::insertCurvePoint(int index) {
  // The index of the last point is also the number of segments, and is at least 1.
  const int last = static_cast<int>(curvePoints().size()) - 1;
  if (state_.curve != CurveKind::Spline || index < 0 || index > last ||
      static_cast<int>(state_.shape.through.size()) >= CatmullRomSpline::maxInnerPoints)
    return;
  // Point k of n segments is at t = k / n; the new one halfway along the
  // segment after it, or before the end.
  const int segment = std::min(index, last - 1);
  // With three inner points last is 4. Index 1 gives segment 1 and t = 1.5 / 4 = 0.375; index 4,
  // the end, is brought back to segment 3 and t = 3.5 / 4 = 0.875.
  const Vec3f middle = labCurve().at((segment + 0.5) / last);
  CurveShape shape = state_.shape;
  // The inner point at position segment is curve point segment + 1, so the new one goes in right
  // after the point that begins the segment.
  shape.through.insert(shape.through.begin() + segment, middle);
  if (storeShape(shape))
    announcePoints();
}

void LabScene::removeCurvePoints(const std::vector<int> &indices) {
  if (state_.curve != CurveKind::Spline)
    return;
  CurveShape shape = state_.shape;
  // The points are marked first and taken out afterwards, so the order of indices and repeats in
  // it do not matter and no index shifts on the way. With three inner points, {0, 2, 2, 4} takes
  // out only the middle one: 0 is the start and 4 the end.
  std::vector<bool> removed(shape.through.size(), false);
  for (int index : indices)
    if (index >= 1 && index <= static_cast<int>(shape.through.size()))
      removed[static_cast<std::size_t>(index - 1)] = true;
  shape.through.clear();
  for (std::size_t k = 0; k < removed.size(); ++k)
    if (!removed[k])
      shape.through.push_back(state_.shape.through[k]);
  if (storeShape(shape))
    announcePoints();
}

bool LabScene::storePoint(Vec3f &stored, const Vec3f &position) {
  // One coordinate that is infinite or not a number rejects the whole point, so a position is
  // never stored in part.
  if (!std::isfinite(position.x) || !std::isfinite(position.y) ||
      !std::isfinite(position.z))
    return false;
  const Vec3f kept(clamped(position.x, -pointLimit, pointLimit),
                   clamped(position.y, -pointLimit, pointLimit),
                   clamped(position.z, -pointLimit, pointLimit));
  // Compared after clamping: a point already at the limit of 1000 that is moved to 1500 has not
  // changed, and nothing is signalled.
  if (kept.x == stored.x && kept.y == stored.y && kept.z == stored.z)
    return false;
  stored = kept;
  return true;
}

void LabScene::setPoint(Point which, const Vec3f &position) {
  if (!storePoint(which == Start ? state_.start : state_.end, position))
    return;
  Q_EMIT pointsChanged();
  Q_EMIT changed();
}

bool LabScene::storePoints(const Vec3f &start, const Vec3f &end) {
  // Each result is kept in a variable, so the end is stored whether or not the start moved.
  const bool startMoved = storePoint(state_.start, start);
  const bool endMoved = storePoint(state_.end, end);
  return startMoved || endMoved;
}

void LabScene::setPoints(const Vec3f &start, const Vec3f &end) {
  if (!storePoints(start, end))
    return;
  Q_EMIT pointsChanged();
  Q_EMIT changed();
}

void LabScene::resetPoints() {
  const SceneState defaults;
  // The ends are stored first because shapeFor lays the new shape out between the stored points.
  // The curve kind is kept.
  const bool ends = storePoints(defaults.start, defaults.end);
  if (storeShape(shapeFor(state_.curve)) || ends)
    announcePoints();
}

bool LabScene::storeEnabled(Parameterization p, bool on) {
  bool &stored = state_.enabled[static_cast<int>(p)];
  if (stored == on)
    return false;
  stored = on;
  return true;
}

void LabScene::setEnabled(Parameterization p, bool on) {
  if (!storeEnabled(p, on))
    return;
  Q_EMIT parameterizationChanged(p);
  Q_EMIT changed();
}

bool LabScene::storeExponent(Parameterization p, double exponent) {
  // NaN would pass through clamped(), as comparisons with it are false, and once stored it would
  // never equal itself, so each later call would count as a change. An infinity needs no such
  // test: it clamps to a limit.
  if (std::isnan(exponent))
    return false;
  exponent = clamped(exponent, minExponent, maxExponent);
  double &stored = state_.exponents[Parameterizations::indexOf(p)];
  if (exponent == stored)
    return false;
  stored = exponent;
  return true;
}

void LabScene::setExponent(Parameterization p, double exponent) {
  if (storeExponent(p, exponent))
    announceParameterization(p);
}

void LabScene::announceParameterization(Parameterization p) {
  Q_EMIT parameterizationChanged(p);
  Q_EMIT changed();
}

bool LabScene::storeHandles(const BezierHandles &handles) {
  if (std::any_of(handles.begin(), handles.end(), [](double v) { return std::isnan(v); }))
    return false;
  // The easing keeps its handles in range: the scene keeps what it keeps.
  const CubicBezierEasing kept(handles[0], handles[1], handles[2], handles[3]);
  const BezierHandles clampedHandles{kept.x1(), kept.y1(), kept.x2(), kept.y2()};
  // Compared as the easing keeps them, so handles out of range that come back to the present ones
  // are no change.
  if (clampedHandles == state_.handles)
    return false;
  state_.handles = clampedHandles;
  return true;
}

void LabScene::setHandles(const BezierHandles &handles) {
  if (storeHandles(handles))
    announceParameterization(Parameterization::CubicBezier);
}

bool LabScene::storeNamedEasing(int index) {
  if (index < 0 || index >= Parameterizations::namedEasingCount() || index == state_.namedEasing)
    return false;
  state_.namedEasing = index;
  return true;
}

void LabScene::setNamedEasing(int index) {
  if (storeNamedEasing(index))
    announceParameterization(Parameterization::Named);
}

bool LabScene::storeAlongDistance(Parameterization p, bool on) {
  bool &stored = state_.alongDistance[static_cast<std::size_t>(Parameterizations::indexOf(p))];
  if (!Parameterizations::row(p).switchesToDistance || stored == on)
    return false;
  stored = on;
  return true;
}

void LabScene::setAlongDistance(Parameterization p, bool on) {
  if (storeAlongDistance(p, on))
    announceParameterization(p);
}

bool LabScene::storeU(double u) {
  if (std::isnan(u))
    return false;
  u = clamped(u, 0.0, 1.0);
  if (u == state_.u)
    return false;
  state_.u = u;
  return true;
}

void LabScene::setU(double u) {
  if (!storeU(u))
    return;
  // Sends the stored value, not the argument: setU(1.2) announces 1, and a view showing 1.2 can
  // correct itself.
  Q_EMIT uChanged(state_.u);
  Q_EMIT changed();
}

bool LabScene::storeSampleCount(int count) {
  // A count of 1 becomes 2 and one of 500 becomes 200.
  count = clamped(count, minSampleCount, maxSampleCount);
  if (count == state_.sampleCount)
    return false;
  state_.sampleCount = count;
  return true;
}

void LabScene::setSampleCount(int count) {
  if (!storeSampleCount(count))
    return;
  Q_EMIT sampleCountChanged(state_.sampleCount);
  Q_EMIT changed();
}

bool LabScene::storePassSeconds(double seconds) {
  if (std::isnan(seconds))
    return false;
  seconds = clamped(seconds, minPassSeconds, maxPassSeconds);
  if (seconds == state_.passSeconds)
    return false;
  state_.passSeconds = seconds;
  return true;
}

void LabScene::setPassSeconds(double seconds) {
  if (!storePassSeconds(seconds))
    return;
  Q_EMIT playbackSettingsChanged();
  Q_EMIT changed();
}

bool LabScene::storePlaybackMode(PlaybackMode mode) {
  if (mode == state_.playbackMode)
    return false;
  state_.playbackMode = mode;
  return true;
}

void LabScene::setPlaybackMode(PlaybackMode mode) {
  if (!storePlaybackMode(mode))
    return;
  Q_EMIT playbackSettingsChanged();
  Q_EMIT changed();
}

void LabScene::setState(const SceneState &state) {
  // Every value is stored, each checked as by its setter, before any
  // signal: a listener to one change reads the whole new scene (the
  // viewer frames the new curve between the new points).
  const bool curve = storeCurve(state.curve);
  // The ends go before the shape: an added inner point that is not three numbers falls back to the
  // stored start, which must be the new one by then.
  const bool ends = storePoints(state.start, state.end);
  const bool points = storeShape(state.shape) || ends;
  // One flag for each parameterization, so that a changed switch, exponent and distance setting
  // together give one signal.
  std::array<bool, parameterizationCount> parameterization{};
  for (int k = 0; k < parameterizationCount; ++k) {
    const auto p = static_cast<Parameterization>(k);
    // This assigns the flag while the later steps only raise it, so it has to come first.
    parameterization[k] = storeEnabled(p, state.enabled[k]);
    // An exponent given for a parameterization without one is passed over and causes no signal.
    if (Parameterizations::hasExponent(p) && storeExponent(p, state.exponents[k]))
      parameterization[k] = true;
    if (storeAlongDistance(p, state.alongDistance[k]))
      parameterization[k] = true;
  }
  // The handles and the named easing each belong to a single parameterization. They follow the
  // loop, which would otherwise overwrite their flags.
  if (storeHandles(state.handles))
    parameterization[Parameterizations::indexOf(Parameterization::CubicBezier)] = true;
  if (storeNamedEasing(state.namedEasing))
    parameterization[Parameterizations::indexOf(Parameterization::Named)] = true;
  const bool u = storeU(state.u);
  const bool samples = storeSampleCount(state.sampleCount);
  const bool seconds = storePassSeconds(state.passSeconds);
  const bool mode = storePlaybackMode(state.playbackMode);

  bool anything = curve || points || u || samples || seconds || mode;
  if (curve)
    Q_EMIT curveChanged(state_.curve);
  if (points)
    Q_EMIT pointsChanged();
  for (int k = 0; k < parameterizationCount; ++k)
    if (parameterization[k]) {
      anything = true;
      Q_EMIT parameterizationChanged(static_cast<Parameterization>(k));
    }
  if (u)
    Q_EMIT uChanged(state_.u);
  if (samples)
    Q_EMIT sampleCountChanged(state_.sampleCount);
  // Pass time and mode share a signal, so it is sent once even if both changed.
  if (seconds || mode)
    Q_EMIT playbackSettingsChanged();
  if (anything)
    Q_EMIT changed();
}
