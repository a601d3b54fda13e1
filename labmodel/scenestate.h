// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef CORVELIN_LABMODEL_SCENESTATE_H
#define CORVELIN_LABMODEL_SCENESTATE_H

#include "curves/curvekind.h"
#include "curves/labcurve.h"
#include "curves/vec3f.h"
#include "labmodel/parameterizations.h"

#include <array>

// What a pass does at its end: start again from 0, turn back, or stop.
enum class PlaybackMode { Loop, PingPong, Once };

// The values the user of the Lab can change, with their defaults. The
// curve runs from the start point (t = 0) to the end point (t = 1); the
// defaults are the classic window's two points, the curve starting at the
// upper one.
struct SceneState {
  static std::array<bool, parameterizationCount> enabledAtFirst();
  static std::array<double, parameterizationCount> defaultExponents();

  // What p's easing reads from this scene.
  EasingValues easingOf(Parameterization p) const;

  CurveKind curve = CurveKind::Line;
  Vec3f start{0.0f, 0.6f, 0.0f};
  Vec3f end{0.0f, 0.0f, 0.0f};
  // A Bézier's handles and a spline's inner points, made anew when the
  // curve is switched to its kind (undo brings the earlier ones back).
  CurveShape shape;
  // Indexed by Parameterization; an exponent matters only to a
  // parameterization whose formula has one, the switch to distance only to
  // one that has it.
  std::array<bool, parameterizationCount> enabled = enabledAtFirst();
  std::array<double, parameterizationCount> exponents = defaultExponents();
  std::array<bool, parameterizationCount> alongDistance{};
  // The one cubic-bezier easing's handles and the one named easing.
  BezierHandles handles = Parameterizations::defaultHandles;
  int namedEasing = Parameterizations::defaultNamedEasing;
  double u = 0.0;
  int sampleCount = 11;
  double passSeconds = 4.0;
  PlaybackMode playbackMode = PlaybackMode::Loop;
};

#endif
