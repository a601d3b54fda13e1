// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tests/classic/shownwindow.h"

#include <QLabel>
#include <QTest>

// Owns the main window from construction to deletion and gives tests direct access to its viewer.
// The constructor waits for the window to be exposed and then up to five seconds for the viewer's
// second thing to exist. The window member is declared before the viewer, whose initialiser reads
// it.
ShownWindow::ShownWindow() : window(new ViewerInterface()), viewer(window->JViewer2) {
  window->show();
  if (!QTest::qWaitForWindowExposed(window))
    qFatal("the main window was never exposed");
  QTRY_VERIFY_WITH_TIMEOUT(viewer->things[1] != nullptr, 5000);
  if (viewer->things[1] == nullptr)
    qFatal("the viewer never initialised");
}

ShownWindow::~ShownWindow() { delete window; }

QString ShownWindow::status() const { return window->TextLabel1->text(); }

void ShownWindow::renderFrame() { viewer->grabFramebuffer(); }

QPoint ShownWindow::screenPointOf(const qglviewer::Vec &world) const {
  // The projected z is a depth and is dropped; x and y are rounded to whole widget pixels.
  const qglviewer::Vec p = viewer->camera()->projectedCoordinatesOf(world);
  return QPoint(qRound(p.x), qRound(p.y));
}
