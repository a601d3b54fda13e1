// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef CORVELIN_LAB_REFRESHRATEFOLLOWER_H
#define CORVELIN_LAB_REFRESHRATEFOLLOWER_H

#include <QMetaObject>
#include <QObject>

class Playback;
class QScreen;
class QWidget;

// Gives playback the refresh rate of the screen a window is on: once the
// window is shown, again when it moves to another screen, and when that
// screen's rate changes. Lives as long as the window.
class RefreshRateFollower : public QObject {
  Q_OBJECT

public:
  RefreshRateFollower(QWidget *window, Playback *playback);

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  void follow(QScreen *screen);

  QWidget *window_;
  Playback *playback_;
  QMetaObject::Connection rateConnection_;
};

#endif
