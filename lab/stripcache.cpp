// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "lab/stripcache.h"

#include "curves/striplayout.h"

// Turns the scene's settings and the curve into point lists on demand. Every public read goes
// through refresh(), which returns at once unless invalidate() has marked the lists stale. They
// are rebuilt in place, so a reference from an earlier read then shows the new points.
StripCache::StripCache(const LabScene *scene, const SceneGeometry *geometry)
    : scene_(scene), geometry_(geometry) {}

void StripCache::refresh() {
  if (!stale_)
    return;
  stale_ = false;
  // Slots and the total must be final before any point is laid out, as each point needs both. With
  // the second of three parameterizations off, the others get slots 0 and 1 of 2.
  enabledCount_ = 0;
  for (int k = 0; k < parameterizationCount; ++k) {
    if (scene_->isEnabled(static_cast<Parameterization>(k)))
      slot_[k] = enabledCount_++;
  }
  const LabCurve &curve = geometry_->curve();
  const int last = scene_->sampleCount() - 1;
  for (int k = 0; k < parameterizationCount; ++k) {
    const auto p = static_cast<Parameterization>(k);
    strips_[k].clear();
    samples_[k].clear();
    if (!scene_->isEnabled(p))
      continue;
    strips_[k].reserve(segments + 1);
    for (int j = 0; j <= segments; ++j)
      strips_[k].push_back(StripLayout::point(
          curve, static_cast<double>(j) / segments, slot_[k], enabledCount_));
    samples_[k].reserve(last + 1);
    // Five samples make last 4 and u 0, 0.25, 0.5, 0.75 and 1; a single one would divide by zero.
    for (int j = 0; j <= last; ++j)
      samples_[k].push_back(StripLayout::point(
          curve, geometry_->parameterAt(p, static_cast<double>(j) / last),
          slot_[k], enabledCount_));
  }
  curve_.clear();
  curve_.reserve(segments + 1);
  for (int j = 0; j <= segments; ++j)
    curve_.push_back(curve.at(static_cast<double>(j) / segments));
}

const std::vector<Vec3f> &StripCache::strip(Parameterization p) {
  refresh();
  return strips_[static_cast<int>(p)];
}

const std::vector<Vec3f> &StripCache::samples(Parameterization p) {
  refresh();
  return samples_[static_cast<int>(p)];
}

const std::vector<Vec3f> &StripCache::curve() {
  refresh();
  return curve_;
}

// Takes t as it is, without parameterAt(); a disabled p has no current slot.
Vec3f StripCache::stripAt(Parameterization p, double t) {
  refresh();
  return StripLayout::point(geometry_->curve(), t, slot_[static_cast<int>(p)],
                            enabledCount_);
}
