// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "lab/numberfield.h"

#include <QKeyEvent>
#include <QLineEdit>

#include <algorithm>
#include <cmath>

NumberField::NumberField(QWidget *parent) : QDoubleSpinBox(parent) {}

bool NumberField::isBeingTyped() const { return hasFocus() && lineEdit()->isModified(); }

bool NumberField::event(QEvent *event) {
  // A click on the arrows leaves the cursor here with nothing typed: the
  // line edit's own undo would have nothing to take back, while the
  // window's takes back the step the click made.
  if (event->type() == QEvent::ShortcutOverride && !isBeingTyped()) {
    const auto *key = static_cast<QKeyEvent *>(event);
    if (key->matches(QKeySequence::Undo) || key->matches(QKeySequence::Redo)) {
      event->ignore();
      return true;
    }
  }
  return QDoubleSpinBox::event(event);
}

bool NumberField::typedValue(const QString &text, double &value) const {
  QString number = text;
  if (!prefix().isEmpty() && number.startsWith(prefix()))
    number.remove(0, prefix().size());
  if (!suffix().isEmpty() && number.endsWith(suffix()))
    number.chop(suffix().size());
  bool ok = false;
  value = locale().toDouble(number.trimmed(), &ok);
  return ok && std::isfinite(value);
}

QValidator::State NumberField::validate(QString &text, int &position) const {
  const QValidator::State state = QDoubleSpinBox::validate(text, position);
  double value = 0.0;
  if (state == QValidator::Invalid && typedValue(text, value) &&
      (value < minimum() || value > maximum()))
    return QValidator::Intermediate;
  return state;
}

void NumberField::fixup(QString &text) const {
  double value = 0.0;
  if (typedValue(text, value))
    text = prefix() + textFromValue(std::clamp(value, minimum(), maximum())) + suffix();
  else
    QDoubleSpinBox::fixup(text);
}
