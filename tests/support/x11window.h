// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef CORVELIN_TESTS_X11WINDOW_H
#define CORVELIN_TESTS_X11WINDOW_H

#include <QMargins>
#include <QRect>
#include <QString>

struct _XDisplay;

// Another program's top-level window on an X display, found by its title:
// enough to look at it, to type into it and to ask it to close as a window
// manager would.
class X11Window {
public:
  // Waits up to the timeout for a mapped window with this title that the
  // process with this id made, on the given connection or, without one, on
  // the display that DISPLAY names.
  static X11Window find(const QString &title, qint64 pid, int timeoutMs, _XDisplay *on = nullptr);

  bool isValid() const { return id_ != 0; }
  unsigned long id() const { return id_; }
  QRect geometry() const;  // in root coordinates
  // The window manager's frame around it, as the manager announces it;
  // none without a manager.
  QMargins frameMargins() const;
  QRect frameGeometry() const { return geometry().marginsAdded(frameMargins()); }
  bool isFullScreen() const;
  // Sends WM_DELETE_WINDOW, the close request of the window's close button.
  void requestClose() const;
  // Gives the window the keyboard focus and sends it a key press and
  // release: a keysym of X11/keysym.h with an X modifier mask (ControlMask).
  void sendKey(unsigned long keysym, unsigned int modifiers) const;

private:
  _XDisplay *display_ = nullptr;
  unsigned long id_ = 0;
};

// How many windows the process with this id has mapped (and not under
// a window that is unmapped) on the display that DISPLAY names; -1
// without a display.
int viewableWindowsOf(qint64 pid);

// How many connections the process with this id holds open to the X
// display, as the display's resource extension counts them; -1 if the
// display cannot tell.
int displayConnectionsOf(qint64 pid);

#endif
