// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef CORVELIN_LAB_COLOURSWATCH_H
#define CORVELIN_LAB_COLOURSWATCH_H

#include <QColor>
#include <QPixmap>

class QWidget;

// A small square of a parameterization's colour beside its name, as tall
// as the widget's text and sharp at the widget's device pixel ratio.
namespace ColourSwatch {

QPixmap pixmap(const QColor &colour, const QWidget *widget);

}  // namespace ColourSwatch

#endif
