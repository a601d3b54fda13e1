// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef CORVELIN_TESTS_UIACTIONS_H
#define CORVELIN_TESTS_UIACTIONS_H

#include <QAbstractButton>
#include <QTabWidget>

#include <vector>

// What the tests do and look for on screen, and what they expect drawn.
namespace UiActions {

// A left click on a check box's or radio button's indicator: a click in
// the middle of the button's rectangle can miss it.
void clickIndicator(QAbstractButton *button);

// The viewer library's help window, a visible top-level tab widget of its
// own; null while none is open.
QTabWidget *helpWindow();

// The walk's values worked out here on their own: start, start + 0.001, ...
// accumulated in float, strictly below the bound.
std::vector<float> expectedWalk(float start, double bound);

}  // namespace UiActions

#endif
