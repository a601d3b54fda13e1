// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef CORVELIN_TESTS_VIRTUALDISPLAY_H
#define CORVELIN_TESTS_VIRTUALDISPLAY_H

#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QSize>
#include <QString>
#include <QTemporaryDir>

struct _XDisplay;

// An X display of the test's own (Xvfb) with a screen of the given size and
// resolution, optionally managed by openbox, and the test's connection to
// it. Xvfb stores the screen's size in whole millimetres: the resolution
// that programs see is exact only where the pixels make whole millimetres
// at it (15 x 10 inches, say).
class VirtualDisplay {
public:
  VirtualDisplay(const QSize &pixels, int dotsPerInch, bool windowManager);
  ~VirtualDisplay();
  VirtualDisplay(const VirtualDisplay &) = delete;
  VirtualDisplay &operator=(const VirtualDisplay &) = delete;

  // Empty once everything runs; otherwise what went wrong.
  QString error() const { return error_; }
  _XDisplay *connection() const { return connection_; }
  QRect screen() const { return QRect(QPoint(0, 0), pixels_); }
  // The screen less what panels reserve, as the window manager announces
  // it; the whole screen without a manager.
  QRect availableArea() const;
  // The system's environment, with only this display to show windows on.
  QProcessEnvironment environment() const;
  // Reserves a strip at the screen's bottom as a panel does (a dock window
  // with a strut); the window manager takes it off the available area.
  bool addBottomPanel(int height);

private:
  void startServer(int dotsPerInch);
  void startWindowManager();

  QSize pixels_;
  QString name_;
  QString error_;
  QTemporaryDir home_;  // the window manager's settings stay in here
  QProcess server_;
  QProcess windowManager_;
  _XDisplay *connection_ = nullptr;
};

#endif
