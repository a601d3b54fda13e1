// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef CORVELIN_TESTS_EVERYPARAMETERIZATION_H
#define CORVELIN_TESTS_EVERYPARAMETERIZATION_H

#include "labmodel/labscene.h"

// A scene of this kind with every parameterization on, the curve shaped
// as when the user switches to it, ease-in and ease-out at exponents of
// their own.
inline SceneState sceneOf(CurveKind curve, const Vec3f &start = {0.0f, 0.6f, 0.0f},
                          const Vec3f &end = {0.3f, 0.0f, 0.2f}) {
  LabScene scene;
  scene.setPoints(start, end);
  scene.setCurve(curve);
  for (int k = 0; k < parameterizationCount; ++k)
    scene.setEnabled(Parameterizations::at(k), true);
  scene.setExponent(Parameterization::EaseIn, 2.5);
  scene.setExponent(Parameterization::EaseOut, 3.0);
  return scene.state();
}

inline LabCurve curveOf(const SceneState &s) { return LabCurve(s.curve, s.start, s.end, s.shape); }

#endif
