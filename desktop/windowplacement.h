// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef CORVELIN_DESKTOP_WINDOWPLACEMENT_H
#define CORVELIN_DESKTOP_WINDOWPLACEMENT_H

#include <QObject>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <functional>

class QWidget;

// Keeps a top-level window whole on the available area of a screen, as
// ScreenPlacement::fitted says. A window manager frames a window only once it
// is mapped, and sets its geometry itself when full screen ends: so a
// placement made before the window is up is checked again when it first
// shows with its frame, and again after it leaves full screen.
class WindowPlacement : public QObject {
  Q_OBJECT

public:
  // The placement of this top-level window, made on first use as its child.
  static WindowPlacement *of(QWidget *window);

  // Fits the window where it is now; a window that already fits is left
  // alone, so that the window manager's own placement of it stands.
  void fit();
  // Puts the window's frame at this corner and the window inside it at this
  // size, as a saved state gives them, then fits it.
  void placeFrame(const QPoint &frameTopLeft, const QSize &size);
  // Runs the action once the window is on the screen with its frame, at once
  // if it already is; not at all if the context is gone by then.
  void whenShown(QObject *context, std::function<void()> action);

Q_SIGNALS:
  void shown(QPrivateSignal);

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  explicit WindowPlacement(QWidget *window);

  QMargins frameMargins() const;
  QRect fittedFrame(const QPoint &frameTopLeft, const QSize &frameSize,
                    const QMargins &margins) const;
  void apply(const QRect &frame, const QMargins &margins);
  void watchNativeWindow();
  void windowStateChanged(Qt::WindowStates before);
  void restoreNormalFrame();

  QWidget *window_;
  bool shown_ = false;
  bool watchingNativeWindow_ = false;
  // The normal window's frame when full screen began, to come back to.
  QPoint normalCorner_;
  QSize normalSize_;
  QMargins normalMargins_;
};

#endif
