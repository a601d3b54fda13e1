// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "lab/stripcache.h"

#include "curves/striplayout.h"

StripCache::StripCache(const LabScene *scene, const SceneGeometry *geometry)
    : scene_(scene), geometry_(geometry) {}

Vec3f StripCache::pointAt(Parameterization p, double u) const {
  const int k = static_cast<int>(p);
  return StripLayout::point(geometry_->curve(), geometry_->parameterAt(p, u),
                            slot_[k], enabledCount_);
}

void StripCache::refresh() {
  if (!stale_)
    return;
  stale_ = false;
  enabledCount_ = 0;
  for (int k = 0; k < parameterizationCount; ++k) {
    if (scene_->isEnabled(static_cast<Parameterization>(k)))
      slot_[k] = enabledCount_++;
  }
  const int last = scene_->sampleCount() - 1;
  for (int k = 0; k < parameterizationCount; ++k) {
    const auto p = static_cast<Parameterization>(k);
    strips_[k].clear();
    samples_[k].clear();
    if (!scene_->isEnabled(p))
      continue;
    strips_[k].reserve(segments + 1);
    for (int j = 0; j <= segments; ++j)
      strips_[k].push_back(pointAt(p, static_cast<double>(j) / segments));
    samples_[k].reserve(last + 1);
    for (int j = 0; j <= last; ++j)
      samples_[k].push_back(pointAt(p, static_cast<double>(j) / last));
  }
  curve_.clear();
  curve_.reserve(segments + 1);
  const LabCurve &curve = geometry_->curve();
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

Vec3f StripCache::stripAt(Parameterization p, double u) {
  refresh();
  return pointAt(p, u);
}
