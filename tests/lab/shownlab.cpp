// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tests/lab/shownlab.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>

// Opens a real Lab window for a test and waits until it can draw, so the other methods can grab
// frames, send mouse events straight to the viewer and project world points to the pixels those
// events need.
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

void ShownLab::dragSelection(const QPoint &from, const QPoint &to) {
  // `held` is the button state after the event, so the release passes none.
  auto send = [this](QEvent::Type type, const QPoint &at, Qt::MouseButtons held) {
    QMouseEvent event(type, at, viewer->mapToGlobal(at), Qt::RightButton, held, Qt::ControlModifier);
    QApplication::sendEvent(viewer, &event);
  };
  send(QEvent::MouseButtonPress, from, Qt::RightButton);
  for (int i = 1; i <= 8; ++i) {
    // Multiplying before dividing makes step 8 land exactly on `to`; an offset of (40, 25) starts
    // with (5, 3).
    send(QEvent::MouseMove, from + (to - from) * i / 8, Qt::RightButton);
    QTest::qWait(10);
  }
  send(QEvent::MouseButtonRelease, to, Qt::NoButton);
  renderFrame();
}

QPoint ShownLab::screenPointOf(const qglviewer::Vec &world) const {
  // The depth in p.z is dropped.
  const qglviewer::Vec p = viewer->camera()->projectedCoordinatesOf(world);
  return QPoint(qRound(p.x), qRound(p.y));
}
