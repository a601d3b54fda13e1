// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "lab/labscene.h"

#include <algorithm>
#include <cmath>

namespace {

// Holds the scene's state and tells listeners what changed in it. A setter turns its input into a
// value the state may hold, returns silently if nothing would change, and otherwise stores it,
// emits the signal for that value and then calls notifyChanged(). setState() runs the same setters
// but holds back the general changed() signal until the last of them is done.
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

// While setState() runs, a change is only noted here; the specific signals are not held back.
void LabScene::notifyChanged() {
  if (batching_)
    changedWhileBatching_ = true;
  else
    Q_EMIT changed();
}

void LabScene::setCurve(CurveKind curve) {
  if (curve == state_.curve)
    return;
  state_.curve = curve;
  Q_EMIT curveChanged(curve);
  notifyChanged();
}

// One NaN or infinite coordinate refuses the whole point. The comparison comes after clamping, so
// a point already at pointLimit and pushed farther out counts as unmoved.
bool LabScene::storePoint(Vec3f &stored, const Vec3f &position) {
  if (!std::isfinite(position.x) || !std::isfinite(position.y) ||
      !std::isfinite(position.z))
    return false;
  const Vec3f kept(clamped(position.x, -pointLimit, pointLimit),
                   clamped(position.y, -pointLimit, pointLimit),
                   clamped(position.z, -pointLimit, pointLimit));
  if (kept.x == stored.x && kept.y == stored.y && kept.z == stored.z)
    return false;
  stored = kept;
  return true;
}

void LabScene::setPoint(Point which, const Vec3f &position) {
  if (!storePoint(which == Start ? state_.start : state_.end, position))
    return;
  Q_EMIT pointsChanged();
  notifyChanged();
}

void LabScene::setPoints(const Vec3f &start, const Vec3f &end) {
  // Both are stored before either result is tested: joined in one || expression, a moved start
  // would leave the end unstored.
  const bool startMoved = storePoint(state_.start, start);
  const bool endMoved = storePoint(state_.end, end);
  if (!startMoved && !endMoved)
    return;
  Q_EMIT pointsChanged();
  notifyChanged();
}

void LabScene::resetPoints() {
  const SceneState defaults;
  setPoints(defaults.start, defaults.end);
}

void LabScene::setEnabled(Parameterization p, bool on) {
  bool &stored = state_.enabled[static_cast<int>(p)];
  if (stored == on)
    return;
  stored = on;
  Q_EMIT parameterizationChanged(p);
  notifyChanged();
}

// The caller must pair stored with its p, which only names the signal.
void LabScene::storeExponent(double &stored, double exponent,
                             Parameterization p) {
  // NaN would pass through clamped() and differ from every stored value; an infinite exponent just
  // becomes the nearest limit.
  if (std::isnan(exponent))
    return;
  exponent = clamped(exponent, minExponent, maxExponent);
  if (exponent == stored)
    return;
  stored = exponent;
  Q_EMIT parameterizationChanged(p);
  notifyChanged();
}

void LabScene::setEaseInExponent(double exponent) {
  storeExponent(state_.easeInExponent, exponent, Parameterization::EaseIn);
}

void LabScene::setEaseOutExponent(double exponent) {
  storeExponent(state_.easeOutExponent, exponent, Parameterization::EaseOut);
}

void LabScene::setU(double u) {
  if (std::isnan(u))
    return;
  // With u at 1.0, a call with 1.2 clamps to 1.0 and emits nothing.
  u = clamped(u, 0.0, 1.0);
  if (u == state_.u)
    return;
  state_.u = u;
  Q_EMIT uChanged(u);
  notifyChanged();
}

void LabScene::setSampleCount(int count) {
  count = clamped(count, minSampleCount, maxSampleCount);
  if (count == state_.sampleCount)
    return;
  state_.sampleCount = count;
  Q_EMIT sampleCountChanged(count);
  notifyChanged();
}

void LabScene::setPassSeconds(double seconds) {
  if (std::isnan(seconds))
    return;
  seconds = clamped(seconds, minPassSeconds, maxPassSeconds);
  if (seconds == state_.passSeconds)
    return;
  state_.passSeconds = seconds;
  Q_EMIT playbackSettingsChanged();
  notifyChanged();
}

void LabScene::setPlaybackMode(PlaybackMode mode) {
  if (mode == state_.playbackMode)
    return;
  state_.playbackMode = mode;
  Q_EMIT playbackSettingsChanged();
  notifyChanged();
}

// A NaN or non-finite point in state leaves the present value, not the default. Slots on the
// specific signals run midway, when later values are still the old ones.
void LabScene::setState(const SceneState &state) {
  // Only the signals are batched: each value goes through its own checks.
  batching_ = true;
  changedWhileBatching_ = false;
  setCurve(state.curve);
  setPoints(state.start, state.end);
  for (int k = 0; k < parameterizationCount; ++k)
    setEnabled(static_cast<Parameterization>(k), state.enabled[k]);
  setEaseInExponent(state.easeInExponent);
  setEaseOutExponent(state.easeOutExponent);
  setU(state.u);
  setSampleCount(state.sampleCount);
  setPassSeconds(state.passSeconds);
  setPlaybackMode(state.playbackMode);
  batching_ = false;
  // One signal at most, and none when state matched what was held.
  if (changedWhileBatching_)
    Q_EMIT changed();
}
