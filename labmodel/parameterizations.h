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
enum class Parameterization { Uniform, EaseIn, EaseOut, EaseInOut, ConstantSpeed, CubicBezier, Named };
constexpr int parameterizationCount = 7;

// A cubic-bezier easing's handles, as CSS writes them: x1, y1, x2, y2.
using BezierHandles = std::array<double, 4>;

// What a parameterization's easing reads besides u, from the scene: each
// row reads only those of its own parameters.
struct EasingValues {
  double exponent;
  BezierHandles handles;
  int namedEasing;  // an index into namedEasings
  // The eased value is the fraction of the curve's length reached, not
  // the curve's parameter: t is the arc-length table's inverse of it.
  bool alongDistance;
};

struct ParameterizationRow {
  // Its name in scene files, and the start of its widgets' object names.
  const char *key;
  const char *name;     // as the window shows it: "Ease-in"
  // "t = u", "t = uᵃ", ...: plain text, exponents as superscript letters.
  const char *formula;
  QRgb colour;          // of its strip, marker, dots, readout and plots
  bool enabledAtFirst;  // in a new scene
  // Its parameters. The letter its exponent goes by in the formula, or
  // nullptr for a parameterization without one.
  const char *exponentName;
  bool hasHandles;         // a cubic-bezier's two handles
  bool hasNamedEasing;     // one of the named easings, chosen by name
  bool switchesToDistance;  // the "along distance" switch
  // u to the eased value, and its slope; +infinity where the slope has no
  // bound. The value may leave [0, 1] where the easing overshoots.
  double (*ease)(double u, const EasingValues &values);
  double (*easeSlope)(double u, const EasingValues &values);
  // The slope's rate, d2/du2 of the eased value; infinite where it has no
  // bound.
  double (*easeSecondDerivative)(double u, const EasingValues &values);
  // Always along the length, whatever the switch (constant speed).
  bool alongDistance;
  // The first scene file version that has this parameterization.
  int firstVersion;
};

namespace Parameterizations {

constexpr double defaultExponent = 2.0;
// CSS's "ease", the timing function a web page gets by default.
constexpr BezierHandles defaultHandles{0.25, 0.1, 0.25, 1.0};
// easeOutBounce, the index of a named easing that no power law comes near.
constexpr int defaultNamedEasing = 28;

const ParameterizationRow &row(Parameterization p);
constexpr Parameterization at(int index) { return static_cast<Parameterization>(index); }
constexpr int indexOf(Parameterization p) { return static_cast<int>(p); }

QString key(Parameterization p);
QString name(Parameterization p);
QString formula(Parameterization p);
QColor colour(Parameterization p);
bool hasExponent(Parameterization p);

// The handles as CSS writes them: "cubic-bezier(0.25, 0.1, 0.25, 1)", each
// to three decimals at most.
QString cssText(const BezierHandles &handles);

// CSS's named timing functions, by their CSS names.
struct BezierPreset {
  const char *name;
  BezierHandles handles;
};
const std::array<BezierPreset, 5> &bezierPresets();

// A named easing's name, its index in namedEasings, or -1 for none.
QString namedEasingName(int index);
int namedEasingIndex(const QString &name);
int namedEasingCount();

}  // namespace Parameterizations

#endif
