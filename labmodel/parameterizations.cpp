// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "labmodel/parameterizations.h"

#include "curves/easing.h"

#include <QCoreApplication>

namespace {

// Adapters for the easings whose formula has no exponent.
double uniform(double u, double) { return Easing::uniform(u); }
double uniformSlope(double u, double) { return Easing::uniformSlope(u); }
double easeInOut(double u, double) { return Easing::easeInOut(u); }
double easeInOutSlope(double u, double) { return Easing::easeInOutSlope(u); }
double uniformSecondDerivative(double u, double) { return Easing::uniformSecondDerivative(u); }
double easeInOutSecondDerivative(double u, double) { return Easing::easeInOutSecondDerivative(u); }

// The colours: the Okabe–Ito palette, which stays apart under the common
// colour-vision deficiencies; its green and purple darkened a little (same
// hue) so that every colour keeps a contrast of 3:1 against white and light
// grey. For constant speed, the reference the others are read against, an
// indigo: black read as a shadow, and indigo stays apart from the other
// four, the red control points and the grey rest under each of those
// deficiencies.
const std::array<ParameterizationRow, parameterizationCount> rows{{
    {"uniform", QT_TRANSLATE_NOOP("Parameterizations", "Uniform"), "t = u",
     qRgb(0x00, 0x72, 0xb2) /* blue */, true, nullptr, uniform, uniformSlope,
     uniformSecondDerivative, false},
    {"easeIn", QT_TRANSLATE_NOOP("Parameterizations", "Ease-in"), "t = uᵃ",
     qRgb(0xd5, 0x5e, 0x00) /* vermillion */, false, "a", Easing::easeIn, Easing::easeInSlope,
     Easing::easeInSecondDerivative, false},
    {"easeOut", QT_TRANSLATE_NOOP("Parameterizations", "Ease-out"), "t = 1 − (1 − u)ᵇ",
     qRgb(0x00, 0x8a, 0x64) /* bluish green */, false, "b", Easing::easeOut,
     Easing::easeOutSlope, Easing::easeOutSecondDerivative, false},
    {"easeInOut", QT_TRANSLATE_NOOP("Parameterizations", "Ease-in-out"), "t = 3u² − 2u³",
     qRgb(0xb8, 0x58, 0x9a) /* reddish purple */, false, nullptr, easeInOut, easeInOutSlope,
     easeInOutSecondDerivative, false},
    // Uniform along the curve's length.
    {"constantSpeed", QT_TRANSLATE_NOOP("Parameterizations", "Constant speed"),
     "arc length reached = u × whole length", qRgb(0x55, 0x33, 0xbb) /* indigo */, true, nullptr,
     uniform, uniformSlope, uniformSecondDerivative, true},
}};

}  // namespace

namespace Parameterizations {

const ParameterizationRow &row(Parameterization p) { return rows[static_cast<std::size_t>(indexOf(p))]; }

QString key(Parameterization p) { return QLatin1String(row(p).key); }

QString name(Parameterization p) {
  return QCoreApplication::translate("Parameterizations", row(p).name);
}

QString formula(Parameterization p) { return QString::fromUtf8(row(p).formula); }

QColor colour(Parameterization p) { return QColor(row(p).colour); }

bool hasExponent(Parameterization p) { return row(p).exponentName != nullptr; }

}  // namespace Parameterizations
