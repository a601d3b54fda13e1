// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef CORVELIN_LABMODEL_STRIPCACHE_H
#define CORVELIN_LABMODEL_STRIPCACHE_H

#include "curves/vec3f.h"
#include "labmodel/scenegeometry.h"
#include "labmodel/stripview.h"

#include <array>
#include <vector>

// What the viewer draws along the curve, worked out once per change of
// the curve, the points, the parameterizations, the number of samples or
// the strips' view, so that a repaint during playback only replays
// arrays. The shown strips lie side by side across the curve, in the
// order of the parameterizations unless another is set, the band centred
// on the curve; laid out apart, each lies on the curve itself, and is
// drawn on a copy of it.
//
// Every strip and the curve itself are sampled at the same parameters
// t = k / segments: a strip from u = 0 to u is the stretch of its array
// from t = 0 to t = f(u), whatever f is, so the strips' vertices lie side
// by side and the curve is drawn as finely everywhere.
class StripCache {
public:
  // Segments of a whole strip (t from 0 to 1) and of the whole curve.
  static constexpr int segments = 1000;

  // Without a view, every enabled strip is shown side by side.
  StripCache(const LabScene *scene, const SceneGeometry *geometry, const StripView *view = nullptr);

  // Marks everything stale; the next read works it out again.
  void invalidate() { stale_ = true; }
  // The enabled strips' order across the curve, first to last; those it
  // leaves out follow in the parameterizations' order. Empty: that order
  // alone.
  void setSlotOrder(std::vector<Parameterization> order);

  // The strip's vertices at t = k / segments, k = 0..segments (empty for a
  // parameterization not shown).
  const std::vector<Vec3f> &strip(Parameterization p);
  // The strip's points at the equal-u samples u = k / (N - 1).
  const std::vector<Vec3f> &samples(Parameterization p);
  // The curve itself at t = k / segments.
  const std::vector<Vec3f> &curve();
  // The strip's point at curve parameter t, held at the nearer end for a t
  // outside [0, 1].
  Vec3f stripAt(Parameterization p, double t);

private:
  void refresh();

  const LabScene *scene_;
  const SceneGeometry *geometry_;
  const StripView *view_;
  bool stale_ = true;
  std::vector<Parameterization> slotOrder_;
  std::array<int, parameterizationCount> slot_{};
  int enabledCount_ = 0;  // strips shown
  int slotCount_ = 0;     // slots across the curve they lie in
  std::array<std::vector<Vec3f>, parameterizationCount> strips_;
  std::array<std::vector<Vec3f>, parameterizationCount> samples_;
  std::vector<Vec3f> curve_;
};

#endif
