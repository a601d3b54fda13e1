// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef CORVELIN_LABMODEL_SCENESTATE_H
#define CORVELIN_LABMODEL_SCENESTATE_H

#include "curves/curvekind.h"
#include "curves/vec3f.h"

#include <array>

enum class Parameterization { Uniform, EaseIn, EaseOut, EaseInOut, ConstantSpeed };
constexpr int parameterizationCount = 5;

// What a pass does at its end: start again from 0, turn back, or stop.
enum class PlaybackMode { Loop, PingPong, Once };

// The values the user of the Lab can change, with their defaults. The
// curve runs from the start point (t = 0) to the end point (t = 1); the
// defaults are the classic window's two points, the curve starting at the
// upper one.
struct SceneState {
  CurveKind curve = CurveKind::Line;
  Vec3f start{0.0f, 0.6f, 0.0f};
  Vec3f end{0.0f, 0.0f, 0.0f};
  // Indexed by Parameterization.
  std::array<bool, parameterizationCount> enabled{true, false, false, false, true};
  double easeInExponent = 2.0;
  double easeOutExponent = 2.0;
  double u = 0.0;
  int sampleCount = 11;
  double passSeconds = 4.0;
  PlaybackMode playbackMode = PlaybackMode::Loop;
};

// The name of a parameterization in scene files and in the object names of
// its widgets.
constexpr const char *parameterizationKey(Parameterization p) {
  switch (p) {
  case Parameterization::Uniform:
    return "uniform";
  case Parameterization::EaseIn:
    return "easeIn";
  case Parameterization::EaseOut:
    return "easeOut";
  case Parameterization::EaseInOut:
    return "easeInOut";
  case Parameterization::ConstantSpeed:
    return "constantSpeed";
  }
  return "";
}

// Where a parameterization's exponent is kept: nullptr for one that has
// none.
constexpr double SceneState::*exponentOf(Parameterization p) {
  switch (p) {
  case Parameterization::EaseIn:
    return &SceneState::easeInExponent;
  case Parameterization::EaseOut:
    return &SceneState::easeOutExponent;
  default:
    return nullptr;
  }
}

constexpr bool hasExponent(Parameterization p) { return exponentOf(p) != nullptr; }

#endif
