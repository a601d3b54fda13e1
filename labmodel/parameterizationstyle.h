// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef CORVELIN_LABMODEL_PARAMETERIZATIONSTYLE_H
#define CORVELIN_LABMODEL_PARAMETERIZATIONSTYLE_H

#include "labmodel/scenestate.h"

#include <QColor>
#include <QString>

// How the Lab shows each parameterization: one name and one colour, used
// everywhere (strip, marker, dots, readout, plots).
namespace ParameterizationStyle {

QString name(Parameterization p);     // "Uniform", "Ease-in", ...
// "t = u", "t = uᵃ", ...: plain text, the exponents as superscript letters.
QString formula(Parameterization p);
QColor colour(Parameterization p);

}  // namespace ParameterizationStyle

#endif
