// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tests/support/uiactions.h"

#include <QApplication>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>

namespace UiActions {

// Helpers that aim a click at a button's painted indicator, pick the visible top-level tab widget
// out of the application's windows, and build a float sequence; they share no state.
void clickIndicator(QAbstractButton *button) {
  QStyleOptionButton option;
  option.initFrom(button);
  const auto element = qobject_cast<QRadioButton *>(button) ? QStyle::SE_RadioButtonIndicator
                                                            : QStyle::SE_CheckBoxIndicator;
  const QPoint indicator = button->style()->subElementRect(element, &option, button).center();
  QTest::mouseClick(button, Qt::LeftButton, {}, indicator);
}

QTabWidget *helpWindow() {
  for (QWidget *w : QApplication::topLevelWidgets())
    if (auto *tabs = qobject_cast<QTabWidget *>(w); tabs && tabs->isVisible())
      return tabs;
  return nullptr;
}

std::vector<float> expectedWalk(float start, double bound) {
  std::vector<float> values;
  // The sum is rounded to float at each step and the rounding piles up, while the comparison with
  // bound is made in double. A start at or above bound gives an empty vector.
  for (float v = start; v < bound; v += 0.001f)
    values.push_back(v);
  return values;
}

}  // namespace UiActions
