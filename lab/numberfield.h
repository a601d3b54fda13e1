// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef CORVELIN_LAB_NUMBERFIELD_H
#define CORVELIN_LAB_NUMBERFIELD_H

#include <QDoubleSpinBox>

// A field for a number in a range. A value typed beyond the range is kept
// as typed and, when the edit is finished, moved to the nearest end of the
// range: a plain spin box would drop the keystroke that leaves the range
// ("25" becoming "2") or silently go back to the old value ("0.5" below 1).
class NumberField : public QDoubleSpinBox {
  Q_OBJECT

public:
  explicit NumberField(QWidget *parent = nullptr);

  // Whether the user has typed into the field since its value was last
  // shown or taken: the field is being edited, not merely focused.
  bool isBeingTyped() const;

  QValidator::State validate(QString &text, int &position) const override;
  void fixup(QString &text) const override;

protected:
  // The window's shortcuts come before the field's own keys until the
  // field is typed into.
  bool event(QEvent *event) override;

private:
  // The number the text holds, without prefix and suffix, if it is one.
  bool typedValue(const QString &text, double &value) const;

  // Whether the text holds a keystroke since a value was last shown or
  // taken, and whether a keystroke's change of text is on its way.
  bool typed_ = false;
  bool keystrokePending_ = false;
};

#endif
