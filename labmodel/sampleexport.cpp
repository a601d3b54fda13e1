// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "labmodel/sampleexport.h"

#include "curves/arclengthtable.h"
#include "curves/labcurve.h"
#include "curves/unitinterval.h"
#include "labmodel/checkedsavefile.h"
#include "labmodel/motion.h"
#include "labmodel/scenefileformat.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

namespace {

// Samples each switched-on parameterization of a scene at evenly spaced u and gathers the rows
// into one text, which write hands to CheckedSaveFile; a failed save comes back as a message
// naming the path. The curve and its arc-length table are built once per export and shared by all
// the rows. A value without meaning arrives here as NaN and adds nothing, which leaves its field
// empty.
void appendNumber(QByteArray &line, double value) {
  static const QLocale c = QLocale::c();
  if (!std::isnan(value))
    line += c.toString(value, 'g', QLocale::FloatingPointShortest).toLatin1();
}

}  // namespace

namespace SampleExport {

const char header[] =
    "parameterization,u,t,arc_fraction,x,y,z,speed,tangential_acceleration,curvature\n";

QByteArray csv(const SceneState &state, int samples) {
  samples = std::min(std::max(samples, fewestSamples), mostSamples);
  const LabCurve curve(state.curve, state.start, state.end, state.shape);
  const ArcLengthTable table = curve.arcLengthTableFromSpeeds();
  QByteArray text(header);
  for (int k = 0; k < parameterizationCount; ++k) {
    if (!state.enabled[k])
      continue;
    const Parameterization p = Parameterizations::at(k);
    const ParameterizationRow &row = Parameterizations::row(p);
    const QByteArray key = QByteArray(row.key) + ',';
    for (int j = 0; j < samples; ++j) {
      // The clamp above to at least two samples keeps this divisor from being zero. With 5 samples
      // u runs 0, 0.25, 0.5, 0.75, 1.
      const double u = static_cast<double>(j) / (samples - 1);
      const Motion m = Motion::at(curve, table, row, state.easingOf(p), u);
      text += key;
      for (const double value : {u, m.t, m.fraction, m.point.x, m.point.y, m.point.z, m.speed,
                                 m.tangentialAcceleration}) {
        appendNumber(text, value);
        text += ',';
      }
      // Written outside the loop so that no comma follows it.
      appendNumber(text, m.frame.curvature);
      text += '\n';
    }
  }
  return text;
}

QString write(const QString &path, const SceneState &state, int samples) {
  const QString error = CheckedSaveFile::save(path, csv(state, samples));
  return error.isEmpty() ? QString() : SceneFileFormat::message(path, error);
}

}  // namespace SampleExport
