// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "labmodel/stripcache.h"

#include "curves/striplayout.h"
#include "curves/unitinterval.h"

#include <algorithm>
#include <utility>

// Works out the points of the curve, the shown strips and their sample dots, and keeps them until
// invalidate() is called. Every getter goes through refresh(), which does nothing unless the cache
// is stale. The cache listens to no signals itself, so its owner must invalidate it after a change
// to the scene, the geometry or the view.
StripCache::StripCache(const LabScene *scene, const SceneGeometry *geometry, const StripView *view)
    : scene_(scene), geometry_(geometry), view_(view) {}

void StripCache::setSlotOrder(std::vector<Parameterization> order) {
  slotOrder_ = std::move(order);
  invalidate();
}

void StripCache::refresh() {
  if (!stale_)
    return;
  stale_ = false;
  enabledCount_ = 0;
  std::array<Parameterization, parameterizationCount> enabled{};
  // The order set, then the rest, each once.
  std::vector<Parameterization> ordered;
  // With p2 set first, the candidates are p2, p0, p1, p2 and so on; dropping repeats leaves p2,
  // p0, p1. Repeats within the set order go the same way.
  std::vector<Parameterization> candidates = slotOrder_;
  for (int k = 0; k < parameterizationCount; ++k) {
    // Cleared for all, so that a strip no longer shown reads as empty.
    strips_[k].clear();
    samples_[k].clear();
    candidates.push_back(static_cast<Parameterization>(k));
  }
  for (const Parameterization p : candidates)
    if (std::find(ordered.begin(), ordered.end(), p) == ordered.end())
      ordered.push_back(p);
  for (const Parameterization p : ordered) {
    if (view_ ? view_->isShown(p) : scene_->isEnabled(p)) {
      const int k = static_cast<int>(p);
      enabled[enabledCount_] = p;
      slot_[k] = enabledCount_++;
      strips_[k].reserve(segments + 1);
    }
  }
  // Apart, each strip is alone on its copy of the curve.
  const bool apart = view_ && view_->layout() == StripView::Layout::Apart;
  slotCount_ = apart ? 1 : enabledCount_;
  // Every strip then takes slot 0 of 1. Side by side, three shown strips have slots 0, 1 and 2 of
  // 3.
  if (apart)
    slot_.fill(0);
  const LabCurve &curve = geometry_->curve();
  // The curve and every strip share their parameters: one frame of the
  // curve at each serves them all.
  curve_.clear();
  curve_.reserve(segments + 1);
  // Both ends are included: 1000 segments make 1001 points.
  for (int j = 0; j <= segments; ++j) {
    const LabCurve::Frame frame = curve.frameAt(static_cast<double>(j) / segments);
    curve_.push_back(frame.point);
    for (int e = 0; e < enabledCount_; ++e) {
      const int k = static_cast<int>(enabled[e]);
      strips_[k].push_back(StripLayout::point(frame, slot_[k], slotCount_));
    }
  }
  // The dots lie at each strip's own parameters t = f(u).
  const int last = scene_->sampleCount() - 1;
  for (int e = 0; e < enabledCount_; ++e) {
    const Parameterization p = enabled[e];
    const int k = static_cast<int>(p);
    samples_[k].reserve(last + 1);
    for (int j = 0; j <= last; ++j)
      samples_[k].push_back(StripLayout::point(
          curve, geometry_->heldParameterAt(p, static_cast<double>(j) / last),
          slot_[k], slotCount_));
  }
}

// The reference is to the cache's own array, which a later refresh rewrites.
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

// Worked out afresh at each call, with only the slot taken from the cache. Side by side, refresh()
// gives slots to shown strips only, so p should be one of them.
Vec3f StripCache::stripAt(Parameterization p, double t) {
  refresh();
  return StripLayout::point(geometry_->curve(), clampedToUnit(t), slot_[static_cast<int>(p)],
                            slotCount_);
}
