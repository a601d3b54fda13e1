// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tests/lab/shownlab.h"

#include <QTest>

ShownLab::ShownLab() : window(new LabWindow()), viewer(window->viewer()) {
  window->show();
  if (!QTest::qWaitForWindowExposed(window))
    qFatal("the Lab's window was never exposed");
  QTRY_VERIFY_WITH_TIMEOUT(viewer->isValid(), 5000);
  if (!viewer->isValid())
    qFatal("the Lab's viewer never initialised");
}

ShownLab::~ShownLab() { delete window; }

void ShownLab::renderFrame() { viewer->grabFramebuffer(); }

QPoint ShownLab::screenPointOf(const qglviewer::Vec &world) const {
  const qglviewer::Vec p = viewer->camera()->projectedCoordinatesOf(world);
  return QPoint(qRound(p.x), qRound(p.y));
}
