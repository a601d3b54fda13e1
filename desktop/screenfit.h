// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef CORVELIN_DESKTOP_SCREENFIT_H
#define CORVELIN_DESKTOP_SCREENFIT_H

#include <QRect>
#include <QVector>

// Where a window may come back: a place saved on another set of screens
// (one unplugged since, or a smaller one) must not leave it out of reach.
namespace ScreenFit {

// The window's rectangle, unchanged when it lies within a screen;
// otherwise moved onto the screen it overlaps most, shrunk to fit it if
// need be, and kept as near to where it was as that screen allows. A
// window on no screen at all goes to the middle of the first one.
QRect keptOnScreen(const QRect &window, const QVector<QRect> &screens);

// The available area of every screen, the primary one first.
QVector<QRect> availableScreens();

}  // namespace ScreenFit

#endif
