// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "labmodel/sampleexport.h"

#include "curves/arclengthtable.h"
#include "curves/labcurve.h"
#include "curves/unitinterval.h"
#include "labmodel/checkedsavefile.h"
#include "labmodel/scenefileformat.h"

#include <QLocale>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr double none = std::numeric_limits<double>::quiet_NaN();

// The columns after the parameterization's key and u.
struct Sample {
  double t;
  double fraction;
  Vec3d point;
  double speed;
  double tangentialAcceleration;
  double curvature;
};

Sample sampleAt(const LabCurve &curve, const ArcLengthTable &table, const ParameterizationRow &row,
                const EasingValues &values, double u) {
  const double length = table.length();
  const bool degenerate = table.isDegenerate();
  const double eased = row.ease(u, values);
  const double easedSlope = row.easeSlope(u, values);
  const double easedSecond = row.easeSecondDerivative(u, values);
  // Along the length, t is the arc-length inverse of the eased fraction;
  // on a curve of no length, t = u.
  const bool inverse = values.alongDistance && !degenerate;
  const double t = inverse ? table.parameterAt(eased) : eased;
  // Where the easing overshoots, the point holds at the nearer end.
  const bool held = eased < 0.0 || eased > 1.0;
  const LabCurve::Derivatives d = curve.derivativesAt(clampedToUnit(t));
  const double curveSpeed = d.velocity.norm();
  const double along = dot(d.velocity, d.acceleration);
  const bool moving = curveSpeed > 0.0 && curveSpeed >= 1e-12 * length;

  Sample sample{t, degenerate ? none : table.fractionAt(t), d.point, none, none, none};
  if (moving)
    sample.curvature = cross(d.velocity, d.acceleration).norm() / (curveSpeed * curveSpeed * curveSpeed);
  if (held && !degenerate) {
    sample.speed = 0.0;
    sample.tangentialAcceleration = 0.0;
  }
  if (degenerate || held)
    return sample;

  // dt/du and d2t/du2.
  double slope = easedSlope, secondDerivative = easedSecond;
  if (inverse && !moving) {
    // Where the curve stands still the inverse has no slope of its own;
    // the limits are those of the eased fraction.
    sample.speed = easedSlope;
    sample.tangentialAcceleration = easedSecond;
    return sample;
  }
  if (inverse) {
    // The inverse function's derivatives: dt/du = f'(u) L / |C'(t)|, and
    // that differentiated along u.
    slope = easedSlope * length / curveSpeed;
    secondDerivative =
        easedSecond * length / curveSpeed - slope * slope * along / (curveSpeed * curveSpeed);
  }
  // speed = t' |C'(t)| / L, with t' >= 0; its rate along u follows.
  sample.speed = slope * curveSpeed / length;
  if (curveSpeed > 0.0) {
    sample.tangentialAcceleration =
        (slope * slope * along / curveSpeed + secondDerivative * curveSpeed) / length;
  } else {
    // Standing still at t, the speed rises away from it at t'^2 |C''|;
    // at the end it falls to it.
    const double rate = slope * slope * d.acceleration.norm() / length;
    sample.tangentialAcceleration = t < 1.0 ? rate : -rate;
  }
  return sample;
}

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
      const double u = static_cast<double>(j) / (samples - 1);
      const Sample s = sampleAt(curve, table, row, state.easingOf(p), u);
      text += key;
      for (const double value : {u, s.t, s.fraction, s.point.x, s.point.y, s.point.z, s.speed,
                                 s.tangentialAcceleration}) {
        appendNumber(text, value);
        text += ',';
      }
      appendNumber(text, s.curvature);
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
