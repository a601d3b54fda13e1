// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef CORVELIN_TESTS_SCENEREFERENCE_H
#define CORVELIN_TESTS_SCENEREFERENCE_H

#include "curves/easing.h"
#include "labmodel/labscene.h"
#include "tests/geometry/labcurvereference.h"

// t = f(u) and dt/du of each formula parameterization under the scene's
// exponents, from the formulas themselves (the identity for the others).
inline double formulaAt(const LabScene &scene, Parameterization p, double u) {
  switch (p) {
  case Parameterization::EaseIn:
    return Easing::easeIn(u, scene.exponent(Parameterization::EaseIn));
  case Parameterization::EaseOut:
    return Easing::easeOut(u, scene.exponent(Parameterization::EaseOut));
  case Parameterization::EaseInOut:
    return Easing::easeInOut(u);
  default:
    return u;
  }
}

inline double formulaSlopeAt(const LabScene &scene, Parameterization p, double u) {
  switch (p) {
  case Parameterization::EaseIn:
    return Easing::easeInSlope(u, scene.exponent(Parameterization::EaseIn));
  case Parameterization::EaseOut:
    return Easing::easeOutSlope(u, scene.exponent(Parameterization::EaseOut));
  case Parameterization::EaseInOut:
    return Easing::easeInOutSlope(u);
  default:
    return 1.0;
  }
}

// The scene showing the curve case.
inline void placeCurve(LabScene &scene, const CurveCase &curve) {
  scene.setCurve(curve.kind);
  scene.setPoints(curve.start, curve.end);
}

#endif
