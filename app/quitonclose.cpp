// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/quitonclose.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>

QuitOnClose::QuitOnClose(QWidget *window) : window_(window) {
  window_->installEventFilter(this);
}

bool QuitOnClose::eventFilter(QObject *watched, QEvent *event) {
  if (watched == window_ && event->type() == QEvent::Close) {
    // Decide once the close has been handled: a refused close keeps the
    // window visible and the program running.
    QPointer<QWidget> window(window_);
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [window] {
          if (!window || !window->isVisible())
            QCoreApplication::quit();
        },
        Qt::QueuedConnection);
  }
  return QObject::eventFilter(watched, event);
}
