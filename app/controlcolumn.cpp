// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/controlcolumn.h"

ControlColumn::ControlColumn(QWidget *parent) : QGroupBox(parent) {}

QSize ControlColumn::sizeHint() const {
  // The children's right edge plus the same margin they keep on the left.
  const QRect children = childrenRect();
  return QSize(children.right() + 1 + children.left(), children.bottom() + 1)
      .expandedTo(QGroupBox::minimumSizeHint());
}
