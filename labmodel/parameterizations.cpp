// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "labmodel/parameterizations.h"

#include "curves/cubicbeziereasing.h"
#include "curves/easing.h"
#include "curves/namedeasing.h"

#include <QCoreApplication>
#include <QLocale>

#include <cmath>

namespace {

// Adapters from the easings' own arguments to the scene's values.
double uniform(double u, const EasingValues &) { return Easing::uniform(u); }
// The unnamed second argument is not used; it is there because a row's function pointers all share
// one signature.
double uniformSlope(double u, const EasingValues &) { return Easing::uniformSlope(u); }
double uniformSecondDerivative(double u, const EasingValues &) { return Easing::uniformSecondDerivative(u); }
// Ease-in and ease-out read the same exponent, though their formulas call it a and b, so changing
// it changes both.
double easeIn(double u, const EasingValues &v) { return Easing::easeIn(u, v.exponent); }
double easeInSlope(double u, const EasingValues &v) { return Easing::easeInSlope(u, v.exponent); }
double easeInSecondDerivative(double u, const EasingValues &v) {
  return Easing::easeInSecondDerivative(u, v.exponent);
}
double easeOut(double u, const EasingValues &v) { return Easing::easeOut(u, v.exponent); }
double easeOutSlope(double u, const EasingValues &v) { return Easing::easeOutSlope(u, v.exponent); }
double easeOutSecondDerivative(double u, const EasingValues &v) {
  return Easing::easeOutSecondDerivative(u, v.exponent);
}
// This curve is fixed: no value from the scene reaches it, which is why its row has no exponent
// name.
double easeInOut(double u, const EasingValues &) { return Easing::easeInOut(u); }
double easeInOutSlope(double u, const EasingValues &) { return Easing::easeInOutSlope(u); }
double easeInOutSecondDerivative(double u, const EasingValues &) { return Easing::easeInOutSecondDerivative(u); }

// The easing is rebuilt from the four handles at each call and nothing is cached, so value, slope
// and second derivative agree as long as they get the same values. The order is x1, y1, x2, y2.
CubicBezierEasing bezierOf(const EasingValues &v) {
  return CubicBezierEasing(v.handles[0], v.handles[1], v.handles[2], v.handles[3]);
}
double bezier(double u, const EasingValues &v) { return bezierOf(v).value(u); }
double bezierSlope(double u, const EasingValues &v) { return bezierOf(v).slope(u); }
double bezierSecondDerivative(double u, const EasingValues &v) { return bezierOf(v).secondDerivative(u); }

// An index out of range (never stored by the scene) reads as the default.
const NamedEasing &namedOf(const EasingValues &v) {
  // The size is cast to int so that the comparison stays signed. The -1 that namedEasingIndex
  // gives for an unknown name also ends up at the default here.
  const bool known = v.namedEasing >= 0 && v.namedEasing < int(namedEasings.size());
  // The default is not checked itself: index 28 needs a table of at least 29 easings.
  return namedEasings[static_cast<std::size_t>(known ? v.namedEasing : Parameterizations::defaultNamedEasing)];
}
double named(double u, const EasingValues &v) { return namedOf(v).value(u); }
double namedSlope(double u, const EasingValues &v) { return namedOf(v).slope(u); }
double namedSecondDerivative(double u, const EasingValues &v) { return namedOf(v).secondDerivative(u); }

// The colours: the Okabe–Ito palette, which stays apart under the common
// colour-vision deficiencies; its green, purple, orange and yellow darkened
// (same hue) so that every colour keeps a contrast of 3:1 against white
// and light grey. For constant speed, the reference the others are read
// against, an indigo: black read as a shadow, and indigo stays apart from
// the other colours, the red control points and the grey rest under each
// of those deficiencies.
const std::array<ParameterizationRow, parameterizationCount> rows{{
    {"uniform", QT_TRANSLATE_NOOP("Parameterizations", "Uniform"), "t = u",
     qRgb(0x00, 0x72, 0xb2) /* blue */, true, nullptr, false, false, false, uniform, uniformSlope,
     uniformSecondDerivative, false, 1},
    {"easeIn", QT_TRANSLATE_NOOP("Parameterizations", "Ease-in"), "t = uᵃ",
     qRgb(0xd5, 0x5e, 0x00) /* vermillion */, false, "a", false, false, true, easeIn, easeInSlope,
     easeInSecondDerivative, false, 1},
    {"easeOut", QT_TRANSLATE_NOOP("Parameterizations", "Ease-out"), "t = 1 − (1 − u)ᵇ",
     qRgb(0x00, 0x8a, 0x64) /* bluish green */, false, "b", false, false, true, easeOut, easeOutSlope,
     easeOutSecondDerivative, false, 1},
    {"easeInOut", QT_TRANSLATE_NOOP("Parameterizations", "Ease-in-out"), "t = 3u² − 2u³",
     qRgb(0xb8, 0x58, 0x9a) /* reddish purple */, false, nullptr, false, false, true, easeInOut,
     easeInOutSlope, easeInOutSecondDerivative, false, 1},
    // Uniform along the curve's length.
    {"constantSpeed", QT_TRANSLATE_NOOP("Parameterizations", "Constant speed"),
     "arc length reached = u × whole length", qRgb(0x55, 0x33, 0xbb) /* indigo */, true, nullptr, false, false,
     false, uniform, uniformSlope, uniformSecondDerivative, true, 1},
    {"cubicBezier", QT_TRANSLATE_NOOP("Parameterizations", "Cubic-bezier"), "t = y(s) where x(s) = u",
     qRgb(0xa8, 0x6c, 0x00) /* orange */, false, nullptr, true, false, true, bezier, bezierSlope,
     bezierSecondDerivative, false, 2},
    {"named", QT_TRANSLATE_NOOP("Parameterizations", "Named"), "t = the named easing of u",
     qRgb(0x7a, 0x70, 0x00) /* yellow */, false, nullptr, false, true, true, named, namedSlope,
     namedSecondDerivative, false, 2},
}};

}  // namespace

namespace Parameterizations {

// The enum value is the index, so the rows must stand in the enum's order: ConstantSpeed is 4 and
// finds the fifth row. There is no range check, so p must be one of the seven values.
const ParameterizationRow &row(Parameterization p) { return rows[static_cast<std::size_t>(indexOf(p))]; }

QString key(Parameterization p) { return QLatin1String(row(p).key); }

// The context must be the same string as in the rows' QT_TRANSLATE_NOOP, or the lookup finds no
// translation. It is looked up at each call, so it follows the translator installed at that time.
QString name(Parameterization p) {
  return QCoreApplication::translate("Parameterizations", row(p).name);
}

// The superscript letters lie outside Latin-1, so this decodes UTF-8 where key can do with
// Latin-1.
QString formula(Parameterization p) { return QString::fromUtf8(row(p).formula); }

QColor colour(Parameterization p) { return QColor(row(p).colour); }

bool hasExponent(Parameterization p) { return row(p).exponentName != nullptr; }

QString cssText(const BezierHandles &handles) {
  QStringList numbers;
  // Rounds to thousandths: 0.12345 becomes 123.45, then 123, then 0.123. Adding 0.0 turns a
  // negative zero into a plain one, so -0.0001 is written "0" and not "-0". The C locale keeps the
  // decimal point a point, since a comma would read as a separator between handles.
  for (const double value : handles)
    numbers << QLocale::c().toString(std::round(value * 1000.0) / 1000.0 + 0.0, 'g',
                                     QLocale::FloatingPointShortest);
  return QStringLiteral("cubic-bezier(%1)").arg(numbers.join(QStringLiteral(", ")));
}

const std::array<BezierPreset, 5> &bezierPresets() {
  // Puts an easing's control points in the order BezierHandles has, the same order in which
  // bezierOf reads them back.
  static const auto handlesOf = [](const CubicBezierEasing &e) {
    return BezierHandles{e.x1(), e.y1(), e.x2(), e.y2()};
  };
  // Built once, at the first call, and kept until the program ends, so the returned reference
  // stays valid.
  static const std::array<BezierPreset, 5> presets{{
      {"ease", handlesOf(CubicBezierPresets::ease)},
      {"ease-in", handlesOf(CubicBezierPresets::easeIn)},
      {"ease-out", handlesOf(CubicBezierPresets::easeOut)},
      {"ease-in-out", handlesOf(CubicBezierPresets::easeInOut)},
      {"linear", handlesOf(CubicBezierPresets::linear)},
  }};
  return presets;
}

// An index out of range gives an empty name here, whereas evaluating the easing falls back to the
// default.
QString namedEasingName(int index) {
  if (index < 0 || index >= namedEasingCount())
    return QString();
  // A string_view need not end in a null character, so its length is passed along with its data.
  const std::string_view name = namedEasings[static_cast<std::size_t>(index)].name();
  return QString::fromLatin1(name.data(), static_cast<int>(name.size()));
}

int namedEasingIndex(const QString &name) {
  const QByteArray latin = name.toLatin1();
  // The view borrows the bytes of latin, which therefore has to be a named variable that outlives
  // the call.
  const NamedEasing *found = findNamedEasing(std::string_view(latin.constData(), std::size_t(latin.size())));
  // Characters outside Latin-1 are lost in the conversion and could leave bytes that match some
  // other name, so the match counts only if the bytes convert back to the very name asked for. The
  // index is the distance from the table's start, which needs found to point into namedEasings
  // itself.
  return found && QString::fromLatin1(latin) == name ? int(found - namedEasings.data()) : -1;
}

int namedEasingCount() { return static_cast<int>(namedEasings.size()); }

}  // namespace Parameterizations
