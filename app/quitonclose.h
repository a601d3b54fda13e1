// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef CORVELIN_APP_QUITONCLOSE_H
#define CORVELIN_APP_QUITONCLOSE_H

#include <QObject>

// Ends the event loop when the watched window closes, even while other
// top-level windows (the viewer's help window) are still open.
class QuitOnClose : public QObject {
  Q_OBJECT

public:
  explicit QuitOnClose(QWidget *window);

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  QWidget *window_;
};

#endif
