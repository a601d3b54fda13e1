// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef CORVELIN_TESTS_SHOWNWINDOW_H
#define CORVELIN_TESTS_SHOWNWINDOW_H

#include "app/viewerinterface.h"
#include "viewer/jviewer.h"

#include <QString>

// The real main window, shown on the display, with the viewer initialised
// in a real GL context.
class ShownWindow {
public:
  ShownWindow();
  ~ShownWindow();
  ShownWindow(const ShownWindow &) = delete;
  ShownWindow &operator=(const ShownWindow &) = delete;

  QString status() const;
  // Renders one frame synchronously (paintGL runs, so draw() runs).
  void renderFrame();
  // A point of the viewer's widget where the camera shows a world point.
  QPoint screenPointOf(const qglviewer::Vec &world) const;

  ViewerInterface *window;
  JViewer *viewer;
};

#endif
