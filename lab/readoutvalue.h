// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef CORVELIN_LAB_READOUTVALUE_H
#define CORVELIN_LAB_READOUTVALUE_H

#include <QLabel>

// A number in the readouts, right-aligned and selectable. Its size is
// fixed and only grows when a value needs more room: a new value then
// repaints the label alone, where a label that fits each text would lay
// out the whole side panel again at every frame while playing. fitAgain()
// lets it shrink to what it holds, when the values start afresh.
class ReadoutValue : public QLabel {
  Q_OBJECT

public:
  explicit ReadoutValue(QWidget *parent = nullptr);

  void setValueText(const QString &text);
  void fitAgain();

protected:
  void changeEvent(QEvent *event) override;

private:
  int advance(const QString &text) const;
  int widthFor(const QString &text) const;

  // What the label adds around its text (frame, margins), and its height:
  // measured when it is fitted, since measuring a selectable label's text
  // costs as much as laying it out.
  int around_ = 0;
  int height_ = 0;
};

#endif
