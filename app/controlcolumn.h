// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef CORVELIN_APP_CONTROLCOLUMN_H
#define CORVELIN_APP_CONTROLCOLUMN_H

#include <QGroupBox>

// The titled box of the control column. Its children keep fixed places (it
// has no layout), so it asks the window's layout for the width they reach;
// a plain group box would ask for nothing and be squeezed to its minimum
// beside the expanding viewer. No meta-object of its own: to the toolkit
// it is a QGroupBox.
class ControlColumn : public QGroupBox {
public:
  explicit ControlColumn(QWidget *parent);

  QSize sizeHint() const override;
};

#endif
