// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef CORVELIN_LAB_STRIPCACHE_H
#define CORVELIN_LAB_STRIPCACHE_H

#include "curves/vec3f.h"
#include "lab/scenegeometry.h"

#include <array>
#include <vector>

// What the viewer draws along the curve, worked out once per change of
// the curve, the points, the parameterizations or the number of samples,
// so that a repaint during playback only replays arrays. The enabled
// strips lie side by side across the curve, in the order of the
// parameterizations, the band centred on the curve.
class StripCache {
public:
  // Segments of a whole strip (u from 0 to 1) and of the whole curve.
  static constexpr int segments = 1000;

  StripCache(const LabScene *scene, const SceneGeometry *geometry);

  // Marks everything stale; the next read works it out again.
  void invalidate() { stale_ = true; }

  // The strip's vertices at u = k / segments, k = 0..segments (empty for a
  // disabled parameterization).
  const std::vector<Vec3f> &strip(Parameterization p);
  // The strip's points at the equal-u samples u = k / (N - 1).
  const std::vector<Vec3f> &samples(Parameterization p);
  // The curve itself at t = k / segments.
  const std::vector<Vec3f> &curve();
  // The strip's point at any u.
  Vec3f stripAt(Parameterization p, double u);

private:
  void refresh();
  Vec3f pointAt(Parameterization p, double u) const;

  const LabScene *scene_;
  const SceneGeometry *geometry_;
  bool stale_ = true;
  std::array<int, parameterizationCount> slot_{};
  int enabledCount_ = 0;
  std::array<std::vector<Vec3f>, parameterizationCount> strips_;
  std::array<std::vector<Vec3f>, parameterizationCount> samples_;
  std::vector<Vec3f> curve_;
};

#endif
