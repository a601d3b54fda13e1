// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef CORVELIN_LAB_NUMBERFIELD_H
#define CORVELIN_LAB_NUMBERFIELD_H

#include <QDoubleSpinBox>

// A field for a number in a range. A value typed beyond the range is kept
// as typed and, when the edit is finished, moved to the nearest end of the
// range, which the field then reports: a plain spin box would drop the
// keystroke that leaves the range ("25" becoming "2") or silently go back
// to the old value ("0.5" below 1). The field's accessible name names it
// in that report.
class NumberField : public QDoubleSpinBox {
  Q_OBJECT

public:
  explicit NumberField(QWidget *parent = nullptr);

  // Whether the user has typed into the field since its value was last
  // shown or taken: the field is being edited, not merely focused.
  bool isBeingTyped() const;

  QValidator::State validate(QString &text, int &position) const override;
  void fixup(QString &text) const override;

Q_SIGNALS:
  // A typed value was beyond the range and the nearest end was taken:
  // "Samples N goes from 2 to 200: 500 was taken as 200".
  void valueLimited(const QString &message);

protected:
  // The window's shortcuts come before the field's own keys until the
  // field is typed into.
  bool event(QEvent *event) override;

private:
  // The text without prefix, suffix and spaces around the number.
  QString typedNumber(const QString &text) const;
  // The number the text holds, without prefix and suffix, if it is one.
  bool typedValue(const QString &text, double &value) const;
  // A value in its shortest form, with the suffix: "20 s", "0.1".
  QString shownNumber(double value) const;
  void reportLimitedValue();

  // Worked out where the typed value is moved into the range, said once
  // the value is taken.
  mutable QString limitedMessage_;

  // Whether the text holds a keystroke since a value was last shown or
  // taken, and whether a keystroke's change of text is on its way.
  bool typed_ = false;
  bool keystrokePending_ = false;
};

#endif
