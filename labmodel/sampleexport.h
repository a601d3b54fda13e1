// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef CORVELIN_LABMODEL_SAMPLEEXPORT_H
#define CORVELIN_LABMODEL_SAMPLEEXPORT_H

#include "labmodel/scenestate.h"

#include <QByteArray>
#include <QString>

// The scene's parameterizations sampled along u as CSV, for a spreadsheet
// or a plotting script: one row per switched-on parameterization (in the
// side panel's order, named by its key in scene files) and sample
// u = k / (samples - 1). Every column comes from the curve's own
// derivatives in double precision, not from differences of samples:
//   t                        f(u); for constant speed, the arc-length
//                            inverse of the eased fraction
//   arc_fraction             the length from the start to C(t) over the
//                            whole length
//   x, y, z                  C(t) on the curve itself
//   speed                    |dC(f(u))/du| over the whole length (constant
//                            speed is 1)
//   tangential_acceleration  d speed / du
//   curvature                |C'(t) x C''(t)| / |C'(t)|^3
// A field is empty where its value has no meaning: the curvature where the
// curve stands still (|C'(t)| below 1e-12 of its length), the fraction,
// speed and acceleration on a curve of no length. Numbers are written in
// the C locale, each in the shortest form that reads back as the same
// double; LF ends each line.
namespace SampleExport {

inline constexpr int fewestSamples = 2;
inline constexpr int mostSamples = 100000;

extern const char header[];

// A count of samples outside fewestSamples..mostSamples is taken as the
// nearest within.
QByteArray csv(const SceneState &state, int samples);

// Writes the file whole or leaves it as it was: an empty string on
// success, else the message naming the file.
QString write(const QString &path, const SceneState &state, int samples);

}  // namespace SampleExport

#endif
