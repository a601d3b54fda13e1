// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "lab/numberfield.h"

#include <QEvent>
#include <QLineEdit>

#include <algorithm>
#include <cmath>

NumberField::NumberField(QWidget *parent) : QDoubleSpinBox(parent) {
  // The line edit's modified flag is not enough: a keystroke the field
  // rewrites (a space dropped from "12 ") clears it with the typing still
  // there. A change of text that no keystroke made is a value shown.
  connect(lineEdit(), &QLineEdit::textEdited, this, [this] { keystrokePending_ = true; });
  connect(lineEdit(), &QLineEdit::textChanged, this, [this] {
    typed_ = keystrokePending_;
    keystrokePending_ = false;
  });
  connect(this, &QAbstractSpinBox::editingFinished, this, [this] { typed_ = false; });
  // The value taken (or, unchanged, the edit finished) is when to say it.
  connect(this, qOverload<double>(&QDoubleSpinBox::valueChanged), this,
          &NumberField::reportLimitedValue);
  connect(this, &QAbstractSpinBox::editingFinished, this, &NumberField::reportLimitedValue);
}

QString NumberField::shownNumber(double value) const {
  return locale().toString(value, 'g', QLocale::FloatingPointShortest) + suffix();
}

void NumberField::reportLimitedValue() {
  if (limitedMessage_.isEmpty())
    return;
  const QString message = limitedMessage_;
  limitedMessage_.clear();
  Q_EMIT valueLimited(message);
}

bool NumberField::isBeingTyped() const {
  return hasFocus() && (typed_ || lineEdit()->isModified());
}

bool NumberField::event(QEvent *event) {
  // With nothing typed there is no edit for the keys to serve: Space,
  // Home, End and the arrows play and move u, and undo takes back the
  // window's last step (a click on the arrows leaves the cursor here).
  // Keys that are no window shortcut still come as key presses.
  if (event->type() == QEvent::ShortcutOverride && !isBeingTyped()) {
    event->ignore();
    return true;
  }
  return QDoubleSpinBox::event(event);
}

QString NumberField::typedNumber(const QString &text) const {
  QString number = text;
  if (!prefix().isEmpty() && number.startsWith(prefix()))
    number.remove(0, prefix().size());
  if (!suffix().isEmpty() && number.endsWith(suffix()))
    number.chop(suffix().size());
  return number.trimmed();
}

bool NumberField::typedValue(const QString &text, double &value) const {
  bool ok = false;
  value = locale().toDouble(typedNumber(text), &ok);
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
  if (!typedValue(text, value)) {
    QDoubleSpinBox::fixup(text);
    return;
  }
  const double taken = std::clamp(value, minimum(), maximum());
  if (taken != value)
    limitedMessage_ = tr("%1 goes from %2 to %3: %4 was taken as %5")
                          .arg(accessibleName(), shownNumber(minimum()), shownNumber(maximum()),
                               typedNumber(text) + suffix(), shownNumber(taken));
  text = prefix() + textFromValue(taken) + suffix();
}
