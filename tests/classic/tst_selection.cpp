// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Picking control points with Shift + click and moving them with Ctrl +
// drags, through the viewer library's own bindings on the real widget.
#include "tests/support/glrecorder.h"
#include "tests/classic/shownwindow.h"
#include "tests/classic/vecchecks.h"

#include "points/selectablething.h"

#include <QGLViewer/quaternion.h>
#include <QSignalSpy>
#include <QTest>

namespace {

using VecChecks::near;
using VecChecks::text;

}  // namespace

// Each test drives a window of its own: init() builds it, the test sends mouse events to the
// viewer, and the results are read back from the things, selectionFrame and selectedCentroid().
// Positions are read live through p() and pointOnScreen(), so a test copies the value it wants to
// compare with before it acts.
class SelectionTest : public QObject {
  Q_OBJECT

private Q_SLOTS:
  void init();
  void cleanup();
  void shiftClickTogglesAPoint();
  void bothPointsCanBeSelected();
  void clickOnEmptySpaceClearsTheSelection();
  void anyOtherNameClearsLikeEmptySpace_data();
  void anyOtherNameClearsLikeEmptySpace();
  void controlRightDragCarriesTheSelection();
  void controlLeftDragTurnsAboutTheCentre();
  void dragWithNothingSelectedMovesOnlyTheFrame();
  void aTurnedFrameKeepsItsTurn();

private:
  void shiftClick(const QPoint &at);
  void drag(Qt::MouseButton button, const QPoint &from, const QPoint &to);
  // Projects the point afresh at each call, so after a drag it gives the new place. The result is
  // fed straight back as a mouse position on the viewer.
  QPoint pointOnScreen(int k) const { return shown->screenPointOf(viewer->things[k]->position()); }
  qglviewer::Vec p(int k) const { return viewer->things[k]->position(); }
  ShownWindow *shown = nullptr;
  JViewer *viewer = nullptr;
};

// QTest runs this before every test function and data row, so no selection or frame position
// carries over from one test to the next. The viewer pointer is borrowed from the window, which
// has to exist first.
void SelectionTest::init() {
  shown = new ShownWindow();
  viewer = shown->viewer;
  shown->renderFrame();
}

void SelectionTest::cleanup() {
  delete shown;
  shown = nullptr;
}

void SelectionTest::shiftClick(const QPoint &at) {
  // The spy is set up before the click, because a repaint during the click itself would otherwise
  // go unseen. The count is looked at first, and only if it is still zero does the event loop run,
  // for up to two seconds.
  QSignalSpy redraws(viewer, &QGLViewer::drawFinished);
  QTest::mouseClick(viewer, Qt::LeftButton, Qt::ShiftModifier, at);
  QVERIFY(redraws.count() > 0 || redraws.wait(2000));  // the library repaints
}

// Plays a whole drag with Ctrl held: a press at the start, ten moves, and a release at the end.
// The frame rendered last means that callers read positions after a repaint that follows the
// release.
void SelectionTest::drag(Qt::MouseButton button, const QPoint &from, const QPoint &to) {
  auto send = [&](QEvent::Type type, const QPoint &at, Qt::MouseButtons held) {
    // The event carries the Ctrl modifier itself, so no key press is needed. sendEvent() delivers
    // it before returning, which is why an event on the stack will do.
    QMouseEvent event(type, at, viewer->mapToGlobal(at), button, held, Qt::ControlModifier);
    QApplication::sendEvent(viewer, &event);
  };
  send(QEvent::MouseButtonPress, from, button);
  const int steps = 10;
  for (int i = 1; i <= steps; ++i) {
    // Each position is worked out from the start of the drag, so rounding to whole pixels does not
    // add up. From (300,200) to (360,260) the first move goes to (306,206) and the tenth lands
    // exactly on the end.
    send(QEvent::MouseMove, from + (to - from) * i / steps, button);
    QTest::qWait(20);  // slow enough that the frame does not keep spinning
  }
  QTest::qWait(100);
  // The held buttons of a release no longer include the one let go, hence NoButton here while the
  // event still names the button.
  send(QEvent::MouseButtonRelease, to, Qt::NoButton);
  shown->renderFrame();
}

void SelectionTest::shiftClickTogglesAPoint() {
  const qglviewer::Vec start1 = p(1);
  const QString status = shown->status();
  shiftClick(pointOnScreen(1));
  QVERIFY(viewer->things[1]->selected);
  QVERIFY(!viewer->things[0]->selected);
  QVERIFY2(near(viewer->selectionFrame->position(), start1), text(viewer->selectionFrame->position()));
  // The centroid of a single selected point is that point, so the frame moves onto it while the
  // point itself stays put.
  QVERIFY(near(viewer->selectedCentroid(), start1));
  QVERIFY(near(p(1), start1));
  QCOMPARE(shown->status(), status);  // selection sends no status text

  // The only selected point, clicked again: deselected, frame to the origin.
  shiftClick(pointOnScreen(1));
  QVERIFY(!viewer->things[1]->selected);
  QVERIFY(near(viewer->selectionFrame->position(), qglviewer::Vec(0, 0, 0), 0.0));
  QVERIFY(near(p(1), start1));
}

void SelectionTest::bothPointsCanBeSelected() {
  const qglviewer::Vec start0 = p(0), start1 = p(1);
  shiftClick(pointOnScreen(0));
  shiftClick(pointOnScreen(1));
  QVERIFY(viewer->things[0]->selected && viewer->things[1]->selected);
  // The frame goes to the midpoint: points at (0,0,0) and (0,0.6,0) put it at (0,0.3,0).
  QVERIFY(near(viewer->selectionFrame->position(), (start0 + start1) / 2.0));
  QVERIFY(near(viewer->selectedCentroid(), (start0 + start1) / 2.0));
  // The frame has just jumped twice. Another repaint must not carry the points along with it,
  // since only a drag may move them.
  shown->renderFrame();
  QVERIFY(near(p(0), start0));
  QVERIFY(near(p(1), start1));
}

void SelectionTest::clickOnEmptySpaceClearsTheSelection() {
  shiftClick(pointOnScreen(0));
  shiftClick(pointOnScreen(1));
  // Taken after both picks, so it is the midpoint. Clearing by a click on nothing leaves the frame
  // there, unlike deselecting the last point by clicking it, which sends the frame to the origin.
  const qglviewer::Vec frameAt = viewer->selectionFrame->position();
  const qglviewer::Vec start0 = p(0), start1 = p(1);
  shiftClick(QPoint(5, 5));
  QCOMPARE(viewer->selectedName(), -1);
  QVERIFY(!viewer->things[0]->selected && !viewer->things[1]->selected);
  QVERIFY(near(viewer->selectionFrame->position(), frameAt, 0.0));
  QVERIFY(near(p(0), start0) && near(p(1), start1));
  // With nothing selected there is no mean to take, and the centroid is exactly the zero vector.
  QVERIFY(near(viewer->selectedCentroid(), qglviewer::Vec(0, 0, 0), 0.0));
}

// The points answer to the names 0 and 1. The rows take the library's -1 for no hit, the first
// number past the points, and one far beyond them.
void SelectionTest::anyOtherNameClearsLikeEmptySpace_data() {
  QTest::addColumn<int>("name");
  QTest::newRow("none") << -1;
  QTest::newRow("two") << 2;
  QTest::newRow("large") << 1000;
}

void SelectionTest::anyOtherNameClearsLikeEmptySpace() {
  QFETCH(int, name);
  // Selection and frame are set by hand, and postSelection() is called directly, so names that no
  // click could produce can be tried. The odd frame position would show up any recentring.
  viewer->things[0]->selected = viewer->things[1]->selected = true;
  viewer->selectionFrame->setPosition(qglviewer::Vec(0.1, 0.2, 0.3));
  viewer->setSelectedName(name);
  viewer->postSelection(QPoint());
  QVERIFY(!viewer->things[0]->selected && !viewer->things[1]->selected);
  QCOMPARE(viewer->selectionFrame->position(), qglviewer::Vec(0.1, 0.2, 0.3));
}

void SelectionTest::controlRightDragCarriesTheSelection() {
  const qglviewer::Vec start0 = p(0);
  shiftClick(pointOnScreen(1));
  const QPoint from = pointOnScreen(1), to = from + QPoint(60, 40);
  drag(Qt::RightButton, from, to);
  // The point now shows where the drag ended, and moved in the view plane.
  const QPoint now = pointOnScreen(1);
  // Mouse positions are whole pixels, so a small miss is allowed, counted as the sum of both
  // distances: an offset of (2,1) passes and (2,2) does not.
  QVERIFY2((now - to).manhattanLength() <= 3, qPrintable(QStringLiteral("at %1,%2").arg(now.x()).arg(now.y())));
  QVERIFY(near(viewer->selectionFrame->position(), p(1)));
  QVERIFY(near(p(0), start0));  // the unselected point stays

  // The curve follows in the same repaint: the grey line starts at P1.
  GlRecorder::start();
  shown->renderFrame();
  const auto strips = GlRecorder::stop().lineStrips();
  // Relies on the grey line being the last line strip drawn in the frame and on P1 being its first
  // vertex.
  const GlRecorder::Vertex first = strips.back().vertices.front();
  QVERIFY(near(qglviewer::Vec(first.x, first.y, first.z), p(1)));
}

void SelectionTest::controlLeftDragTurnsAboutTheCentre() {
  // One selected point sits on the frame's origin: a turn leaves it there.
  const qglviewer::Vec start1 = p(1);
  shiftClick(pointOnScreen(1));
  const qglviewer::Quaternion before = viewer->selectionFrame->orientation();
  // The drag starts beside the point, not on it, and runs downwards, so that it turns the frame
  // about its centre.
  drag(Qt::LeftButton, pointOnScreen(1) + QPoint(40, 0), pointOnScreen(1) + QPoint(40, 60));
  // The library can let a frame spin on after the button is released. It is stopped before the
  // orientation is read, so the value holds still.
  viewer->selectionFrame->stopSpinning();
  shown->renderFrame();
  const qglviewer::Quaternion after = viewer->selectionFrame->orientation();
  // Component 3 is the cosine of half the angle. Starting from no turn at all, a change of 1e-3
  // takes a turn of about five degrees.
  QVERIFY(std::abs(before[3] - after[3]) > 1e-3);  // the frame did turn
  QVERIFY2(near(p(1), start1), text(p(1)));

  // Two selected points swing about their midpoint, which stays.
  shiftClick(pointOnScreen(0));
  const qglviewer::Vec mid = (p(0) + p(1)) / 2.0;
  const double spread = (p(0) - p(1)).norm();
  drag(Qt::LeftButton, shown->screenPointOf(mid) + QPoint(50, 0), shown->screenPointOf(mid) + QPoint(50, 70));
  viewer->selectionFrame->stopSpinning();
  shown->renderFrame();
  QVERIFY(near((p(0) + p(1)) / 2.0, mid, 1e-4));
  QVERIFY(std::abs((p(0) - p(1)).norm() - spread) < 1e-4);
  // Without this check, the two before it would also pass if the drag had moved nothing.
  QVERIFY(!near(p(1), start1, 1e-3));
}

void SelectionTest::dragWithNothingSelectedMovesOnlyTheFrame() {
  const qglviewer::Vec start0 = p(0), start1 = p(1);
  const qglviewer::Vec frameBefore = viewer->selectionFrame->position();
  drag(Qt::RightButton, QPoint(300, 200), QPoint(360, 260));
  QVERIFY(!near(viewer->selectionFrame->position(), frameBefore, 1e-3));
  QVERIFY(near(p(0), start0) && near(p(1), start1));
  // A later pick recentres the frame on the point; the point stays.
  shiftClick(pointOnScreen(0));
  QVERIFY(near(viewer->selectionFrame->position(), start0));
  shown->renderFrame();
  QVERIFY(near(p(0), start0));
}

void SelectionTest::aTurnedFrameKeepsItsTurn() {
  // The axis need not have unit length, as the library normalises it. The angle is in radians,
  // about 52 degrees.
  const qglviewer::Quaternion turn(qglviewer::Vec(0.3, 1, 0.2), 0.9);
  viewer->selectionFrame->setOrientation(turn);
  const qglviewer::Vec start0 = p(0), start1 = p(1);
  shiftClick(pointOnScreen(0));
  shiftClick(pointOnScreen(1));
  const qglviewer::Quaternion kept = viewer->selectionFrame->orientation();
  // Compared component by component, so the sign must match too, although a quaternion and its
  // negative describe the same rotation.
  for (int i = 0; i < 4; ++i)
    QVERIFY(std::abs(kept[i] - turn[i]) < 1e-9);
  shown->renderFrame();
  QVERIFY(near(p(0), start0) && near(p(1), start1));
  // Later translations act in the turned frame and keep the shape.
  drag(Qt::RightButton, pointOnScreen(1), pointOnScreen(1) + QPoint(-40, 30));
  QVERIFY(!near(p(1), start1, 1e-3));
  // A translation shifts both points by the same amount, so the vector between them, (0,0.6,0) at
  // the start, must survive the drag.
  QVERIFY(near(p(1) - p(0), start1 - start0, 1e-5));
}

// Supplies main() with the QApplication that widgets need. The .moc include belongs at the end
// because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(SelectionTest)
#include "tst_selection.moc"
