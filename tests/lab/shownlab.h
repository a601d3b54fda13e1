// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef CORVELIN_TESTS_SHOWNLAB_H
#define CORVELIN_TESTS_SHOWNLAB_H

#include "lab/labviewer.h"
#include "lab/labwindow.h"

#include <QPoint>

// Corvelin Lab's window, shown on the display, with its viewer initialised
// in a real GL context.
class ShownLab {
public:
  ShownLab();
  ~ShownLab();
  ShownLab(const ShownLab &) = delete;
  ShownLab &operator=(const ShownLab &) = delete;

  // Renders one frame at once (paintGL runs, so draw() runs).
  void renderFrame();
  // The viewer's widget point where the camera shows a world point.
  QPoint screenPointOf(const qglviewer::Vec &world) const;
  // A Ctrl + right drag, which carries the selected points, with moves in
  // between as a hand makes them; then a frame.
  void dragSelection(const QPoint &from, const QPoint &to);

  LabWindow *window;
  LabViewer *viewer;
};

#endif
