// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "lab/readoutvalue.h"

#include <QEvent>
#include <QFontMetricsF>

#include <algorithm>
#include <cmath>

namespace {

// The room every value has at least, so that the usual values, of either
// sign, never change a label's size.
const QString usualValue = QStringLiteral("-0.000");

}  // namespace

ReadoutValue::ReadoutValue(QWidget *parent) : QLabel(parent) {
  setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  setTextInteractionFlags(Qt::TextSelectableByMouse);
  fitAgain();
}

void ReadoutValue::setValueText(const QString &text) {
  setText(text);
  const int needed = widthFor(text);
  if (needed > minimumWidth())
    setFixedSize(needed, height_);
}

void ReadoutValue::fitAgain() {
  const QString shown = text();
  setText(usualValue);
  const QSize usual = sizeHint();
  setText(shown);
  around_ = usual.width() - advance(usualValue);
  height_ = usual.height();
  setFixedSize(widthFor(shown), height_);
}

void ReadoutValue::changeEvent(QEvent *event) {
  QLabel::changeEvent(event);
  if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
    fitAgain();
}

int ReadoutValue::advance(const QString &text) const {
  return static_cast<int>(std::ceil(QFontMetricsF(font()).horizontalAdvance(text)));
}

int ReadoutValue::widthFor(const QString &text) const {
  // The layout of a selectable text measures in fractions and rounds on
  // its own: a pixel to spare keeps the two measures from cutting a digit.
  return around_ + std::max(advance(text), advance(usualValue)) + 1;
}
