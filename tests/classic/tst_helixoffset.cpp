// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The helix's start offset belongs to the process: set by its first
// evaluation, whatever t that has, and never recomputed. This process makes
// its first evaluation at t = 0.3, with moved control points.
#include "tests/support/glrecorder.h"
#include "tests/classic/shownwindow.h"
#include "tests/support/uiactions.h"

#include "points/selectablething.h"

#include <QTest>

#include <vector>

class HelixOffsetTest : public QObject {
  Q_OBJECT

private Q_SLOTS:
  void firstEvaluationAnywhereSetsTheStartOffset();
};

void HelixOffsetTest::firstEvaluationAnywhereSetsTheStartOffset() {
  ShownWindow shown;
  JViewer *viewer = shown.viewer;
  viewer->things[0]->frame.setPosition(qglviewer::Vec(0.5, -0.5, 0.25));
  viewer->things[1]->frame.setPosition(qglviewer::Vec(-0.25, 0.5, 0.75));
  const qglviewer::Vec first = viewer->helixAt(0.3f);
  // The offset is (-0.05, 0, 0) up to rounding, so the helix starts on P1.
  QVERIFY((viewer->helixAt(0.0f) - qglviewer::Vec(-0.25, 0.5, 0.75)).norm() < 1e-6);
  QCOMPARE(viewer->helixAt(0.3f), first);

  // After a move the offset stays, and the start is still the new P1.
  viewer->things[1]->frame.setPosition(qglviewer::Vec(0.1, 0.1, 0.1));
  // Up to the rounding of the first evaluation's normal (about 2e-4 here).
  QVERIFY((viewer->helixAt(0.0f) - qglviewer::Vec(0.1, 0.1, 0.1)).norm() < 1e-3);
  // A repaint draws the helix with that same offset, not one of its own
  // from the moved points: the whole grey curve is helixAt's, bit for bit.
  viewer->S_ToggleCurve3(true);
  GlRecorder::start();
  shown.renderFrame();
  const std::vector<GlRecorder::Strip> strips = GlRecorder::stop().lineStrips();
  QVERIFY(!strips.empty());
  const std::vector<float> ts = UiActions::expectedWalk(0.0f, 1.0);
  const std::vector<GlRecorder::Vertex> &rest = strips.back().vertices;
  QCOMPARE(rest.size(), ts.size());
  for (std::size_t i = 0; i < ts.size(); ++i) {
    const qglviewer::Vec h = viewer->helixAt(ts[i]);
    QVERIFY(rest[i].x == float(h.x) && rest[i].y == float(h.y) && rest[i].z == float(h.z));
  }
  // Two viewers share it: a second window's helix starts on its own P1 too.
  ShownWindow other;
  QVERIFY((other.viewer->helixAt(0.0f) - qglviewer::Vec(0, 0.6, 0)).norm() < 1e-3);
}

QTEST_MAIN(HelixOffsetTest)
#include "tst_helixoffset.moc"
