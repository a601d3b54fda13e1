// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "desktop/windowplacement.h"

#include "desktop/screenplacement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QMetaObject>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <QWindowStateChangeEvent>

WindowPlacement *WindowPlacement::of(QWidget *window) {
  if (auto *placement = window->findChild<WindowPlacement *>(QString(), Qt::FindDirectChildrenOnly))
    return placement;
  return new WindowPlacement(window);
}

WindowPlacement::WindowPlacement(QWidget *window) : QObject(window), window_(window) {
  window_->installEventFilter(this);
  watchNativeWindow();
}

void WindowPlacement::watchNativeWindow() {
  QWindow *handle = window_->windowHandle();
  if (handle == nullptr || watchingNativeWindow_)
    return;
  handle->installEventFilter(this);
  watchingNativeWindow_ = true;
  shown_ = handle->isExposed();
}

QMargins WindowPlacement::frameMargins() const {
  // Known once the window manager has framed the window; none before.
  const QWindow *handle = window_->windowHandle();
  return shown_ && handle != nullptr ? handle->frameMargins() : QMargins();
}

QRect WindowPlacement::fittedFrame(const QPoint &frameTopLeft, const QSize &frameSize,
                                   const QMargins &margins) const {
  QVector<QRect> areas;
  const QList<QScreen *> screens = QGuiApplication::screens();
  for (const QScreen *screen : screens)
    areas.append(screen->availableGeometry());
  const int area = ScreenPlacement::bestArea(frameTopLeft, frameSize, areas);
  if (area < 0)
    return QRect(frameTopLeft, frameSize);  // no screen to fit on
  const QSize frameMinimum = window_->minimumSize().grownBy(margins);
  return ScreenPlacement::fitted(frameTopLeft, frameSize, areas[area], frameMinimum);
}

void WindowPlacement::fit() {
  if (window_->isFullScreen() || window_->isMaximized() || window_->isMinimized())
    return;  // the window manager's to place
  const QMargins margins = frameMargins();
  const QPoint corner = window_->pos();
  const QSize frameSize = window_->size().grownBy(margins);
  const QRect frame = fittedFrame(corner, frameSize, margins);
  if (frame.topLeft() != corner || frame.size() != frameSize)
    apply(frame, margins);
}

void WindowPlacement::placeFrame(const QPoint &frameTopLeft, const QSize &size) {
  const QMargins margins = frameMargins();
  apply(fittedFrame(frameTopLeft, size.grownBy(margins), margins), margins);
}

void WindowPlacement::apply(const QRect &frame, const QMargins &margins) {
  const QRect client = frame.marginsRemoved(margins);
  if (shown_) {
    window_->setGeometry(client);
    return;
  }
  // Not framed yet: the toolkit would take the corner for the client area's
  // unless the native window is told it is the frame's, and it keeps that
  // only while the widget's geometry agrees with the native window's.
  window_->resize(client.size());
  window_->move(frame.topLeft());
  if (QWindow *handle = window_->windowHandle())
    handle->setFramePosition(frame.topLeft());
}

void WindowPlacement::windowStateChanged(Qt::WindowStates before) {
  if (!shown_)
    return;  // nothing is on the screen yet: the placement still decides
  const bool wasFullScreen = before & Qt::WindowFullScreen;
  if (!wasFullScreen && window_->isFullScreen()) {
    // The window manager has not resized it yet: this is the normal window.
    normalMargins_ = frameMargins();
    normalCorner_ = window_->pos();
    normalSize_ = window_->size();
  } else if (wasFullScreen && !window_->isFullScreen() && normalSize_.isValid()) {
    // After whatever the caller does next to the window (the viewer library
    // moves it), and before the window manager's answer comes back.
    QMetaObject::invokeMethod(this, &WindowPlacement::restoreNormalFrame, Qt::QueuedConnection);
  }
}

void WindowPlacement::restoreNormalFrame() {
  if (window_->windowState() != Qt::WindowNoState)
    return;
  // The frame is being put back by the window manager: its margins are those
  // it had before full screen.
  apply(fittedFrame(normalCorner_, normalSize_.grownBy(normalMargins_), normalMargins_),
        normalMargins_);
}

void WindowPlacement::whenShown(QObject *context, std::function<void()> action) {
  if (shown_)
    action();
  else
    connect(this, &WindowPlacement::shown, context, std::move(action));
}

bool WindowPlacement::eventFilter(QObject *watched, QEvent *event) {
  if (watched == window_ && event->type() == QEvent::Show) {
    watchNativeWindow();
  } else if (watched == window_ && event->type() == QEvent::WindowStateChange) {
    windowStateChanged(static_cast<QWindowStateChangeEvent *>(event)->oldState());
  } else if (watched == window_->windowHandle() && event->type() == QEvent::Expose && !shown_ &&
             window_->windowHandle()->isExposed()) {
    // Mapped and framed: the frame's margins are known now.
    shown_ = true;
    fit();
    Q_EMIT shown(QPrivateSignal());
  }
  return QObject::eventFilter(watched, event);
}
