// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef CORVELIN_LAB_MESSAGEBAR_H
#define CORVELIN_LAB_MESSAGEBAR_H

#include <QFrame>

class QLabel;

// A message shown inside the window until it is closed: unlike a message
// box it blocks nothing, so a start-up with a bad file still shows the
// window. Hidden while it has nothing to say.
class MessageBar : public QFrame {
  Q_OBJECT

public:
  explicit MessageBar(QWidget *parent = nullptr);

  QString text() const;

public Q_SLOTS:
  void showMessage(const QString &text);

private:
  QLabel *text_;
};

#endif
