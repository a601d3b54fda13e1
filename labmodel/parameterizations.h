// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef CORVELIN_LABMODEL_PARAMETERIZATIONS_H
#define CORVELIN_LABMODEL_PARAMETERIZATIONS_H

#include <QColor>
#include <QString>

#include <array>

// The parameterizations the Lab shows, in the side panel's order. Each is
// one row of the table below: the side panel, readouts, plots, scene
// files, undo texts and the strips are built from the rows, so adding one
// means adding its value here, its row and its easing function.
enum class Parameterization { Uniform, EaseIn, EaseOut, EaseInOut, ConstantSpeed };
constexpr int parameterizationCount = 5;

struct ParameterizationRow {
  // Its name in scene files, and the start of its widgets' object names.
  const char *key;
  const char *name;     // as the window shows it: "Ease-in"
  // "t = u", "t = uᵃ", ...: plain text, exponents as superscript letters.
  const char *formula;
  QRgb colour;          // of its strip, marker, dots, readout and plots
  bool enabledAtFirst;  // in a new scene
  // The letter its exponent goes by in the formula, or nullptr for a
  // parameterization without one.
  const char *exponentName;
  // u to the eased value, and its slope; +infinity where the slope has no
  // bound.
  double (*ease)(double u, double exponent);
  double (*easeSlope)(double u, double exponent);
  // The slope's rate, d2/du2 of the eased value; infinite where it has no
  // bound.
  double (*easeSecondDerivative)(double u, double exponent);
  // The eased value is the fraction of the curve's length reached, not
  // the curve's parameter: t is the arc-length table's inverse of it.
  bool alongDistance;
};

namespace Parameterizations {

constexpr double defaultExponent = 2.0;

const ParameterizationRow &row(Parameterization p);
constexpr Parameterization at(int index) { return static_cast<Parameterization>(index); }
constexpr int indexOf(Parameterization p) { return static_cast<int>(p); }

QString key(Parameterization p);
QString name(Parameterization p);
QString formula(Parameterization p);
QColor colour(Parameterization p);
bool hasExponent(Parameterization p);

}  // namespace Parameterizations

#endif
