// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "lab/refreshratefollower.h"

#include "labmodel/playback.h"

#include <QEvent>
#include <QScreen>
#include <QWidget>
#include <QWindow>

// Waits, as an event filter, for the window's first show and then hands the screen's refresh rate
// to playback through follow(), which runs again at each change of screen.
RefreshRateFollower::RefreshRateFollower(QWidget *window, Playback *playback)
    : QObject(window), window_(window), playback_(playback) {
  // The window system's window, whose screen is known, exists once the
  // widget is shown.
  window_->installEventFilter(this);
}

bool RefreshRateFollower::eventFilter(QObject *watched, QEvent *event) {
  QWindow *handle = window_->windowHandle();
  if (watched == window_ && event->type() == QEvent::Show && handle) {
    // One show is enough: a later one would connect screenChanged a second time.
    window_->removeEventFilter(this);
    connect(handle, &QWindow::screenChanged, this, &RefreshRateFollower::follow);
    follow(handle->screen());
  }
  return false;
}

void RefreshRateFollower::follow(QScreen *screen) {
  // Drops the previous screen, whose rate changes would otherwise still reach playback. Without a
  // new screen, playback keeps its last rate.
  disconnect(rateConnection_);
  if (!screen)
    return;
  playback_->setRefreshRate(screen->refreshRate());
  rateConnection_ = connect(screen, &QScreen::refreshRateChanged, playback_, &Playback::setRefreshRate);
}
