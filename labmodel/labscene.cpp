// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "labmodel/labscene.h"

#include <algorithm>
#include <cmath>

namespace {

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

bool LabScene::storeCurve(CurveKind curve) {
  if (curve == state_.curve)
    return false;
  state_.curve = curve;
  return true;
}

void LabScene::setCurve(CurveKind curve) {
  if (!storeCurve(curve))
    return;
  Q_EMIT curveChanged(curve);
  Q_EMIT changed();
}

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
  Q_EMIT changed();
}

bool LabScene::storePoints(const Vec3f &start, const Vec3f &end) {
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
  setPoints(defaults.start, defaults.end);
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
  if (!storeExponent(p, exponent))
    return;
  Q_EMIT parameterizationChanged(p);
  Q_EMIT changed();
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
  Q_EMIT uChanged(state_.u);
  Q_EMIT changed();
}

bool LabScene::storeSampleCount(int count) {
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
  const bool points = storePoints(state.start, state.end);
  std::array<bool, parameterizationCount> parameterization{};
  for (int k = 0; k < parameterizationCount; ++k) {
    const auto p = static_cast<Parameterization>(k);
    parameterization[k] = storeEnabled(p, state.enabled[k]);
    if (Parameterizations::hasExponent(p) && storeExponent(p, state.exponents[k]))
      parameterization[k] = true;
  }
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
  if (seconds || mode)
    Q_EMIT playbackSettingsChanged();
  if (anything)
    Q_EMIT changed();
}
