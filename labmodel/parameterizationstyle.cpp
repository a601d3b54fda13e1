// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "labmodel/parameterizationstyle.h"

namespace ParameterizationStyle {

QString name(Parameterization p) {
  switch (p) {
  case Parameterization::Uniform:
    return QStringLiteral("Uniform");
  case Parameterization::EaseIn:
    return QStringLiteral("Ease-in");
  case Parameterization::EaseOut:
    return QStringLiteral("Ease-out");
  case Parameterization::EaseInOut:
    return QStringLiteral("Ease-in-out");
  case Parameterization::ConstantSpeed:
    break;
  }
  return QStringLiteral("Constant speed");
}

QString formula(Parameterization p) {
  switch (p) {
  case Parameterization::Uniform:
    return QStringLiteral("t = u");
  case Parameterization::EaseIn:
    return QStringLiteral("t = uᵃ");
  case Parameterization::EaseOut:
    return QStringLiteral("t = 1 − (1 − u)ᵇ");
  case Parameterization::EaseInOut:
    return QStringLiteral("t = 3u² − 2u³");
  case Parameterization::ConstantSpeed:
    break;
  }
  return QStringLiteral("arc length reached = u × whole length");
}

// The Okabe–Ito palette, which stays apart under the common colour-vision
// deficiencies; its green and purple darkened a little (same hue) so that
// every colour keeps a contrast of 3:1 against white and light grey. For
// constant speed, the reference the others are read against, an indigo:
// black read as a shadow, and indigo stays apart from the other four, the
// red control points and the grey rest under each of those deficiencies.
QColor colour(Parameterization p) {
  switch (p) {
  case Parameterization::Uniform:
    return QColor(0x00, 0x72, 0xb2);  // blue
  case Parameterization::EaseIn:
    return QColor(0xd5, 0x5e, 0x00);  // vermillion
  case Parameterization::EaseOut:
    return QColor(0x00, 0x8a, 0x64);  // bluish green
  case Parameterization::EaseInOut:
    return QColor(0xb8, 0x58, 0x9a);  // reddish purple
  case Parameterization::ConstantSpeed:
    break;
  }
  return QColor(0x55, 0x33, 0xbb);  // indigo
}

}  // namespace ParameterizationStyle
