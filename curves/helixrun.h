// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef CORVELIN_CURVES_HELIXRUN_H
#define CORVELIN_CURVES_HELIXRUN_H

#include "curves/vec3f.h"

#include <array>

// The helix of fixed control points and start offset, evaluated along a run
// of parameters. Each point takes the loop at t and either side of it;
// consecutive vertices of a walk usually share two of those three loop
// points, so the last three are kept and reused when the parameter is the
// same float. Every point is helixAt's to the last bit.
class HelixRun {
public:
  HelixRun(const Vec3f &p0, const Vec3f &p1, const Vec3f &startOffset);

  Vec3f operator()(float t);

private:
  struct LoopPoint {
    float t;
    Vec3f point;
    bool known;
  };

  Vec3f loopPoint(float t) const;

  Vec3f p0_;
  Vec3f p1_;
  Vec3f startOffset_;
  std::array<LoopPoint, 3> last_{};
};

#endif
