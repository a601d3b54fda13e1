// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The planar mode, switched through the real "Force2D" box.
#include "tests/classic/shownwindow.h"
#include "tests/support/uiactions.h"
#include "tests/classic/vecchecks.h"

#include "points/selectablething.h"

#include <QCheckBox>
#include <QGLViewer/manipulatedCameraFrame.h>
#include <QTest>

namespace {

using VecChecks::near;

// Switches the planar mode by clicking its box and checks the camera, the constraints, the
// selection frame and the control points after each change. init() gives each test a new window
// whose two points lie off the Z=0 plane, so flattening them is a visible change, and cleanup()
// deletes it. The mode starts off, so an odd number of calls to clickForce2D() leaves it on and an
// even number leaves it off.
bool isIdentity(const qglviewer::Quaternion &q) {
  return std::abs(q[0]) < 1e-9 && std::abs(q[1]) < 1e-9 && std::abs(q[2]) < 1e-9 &&
         std::abs(q[3] - 1) < 1e-9;
}

}  // namespace

class PlanarTest : public QObject {
  Q_OBJECT

private Q_SLOTS:
  void init();
  void cleanup();
  void enteringFlattensAndLocksTheCamera();
  void enteringWithOneSelectedPointPlacesTheFrameOnIt();
  void leavingRestoresOnlyTypeAndConstraints();
  void enteringAgainResetsTheCamera();
  void aTurnedSelectionFrameKeepsItsTurn();

private:
  void clickForce2D();
  ShownWindow *shown = nullptr;
  JViewer *viewer = nullptr;
};

void PlanarTest::init() {
  shown = new ShownWindow();
  viewer = shown->viewer;
  viewer->things[0]->frame.setPosition(qglviewer::Vec(0.2, -0.1, 0.4));
  viewer->things[1]->frame.setPosition(qglviewer::Vec(-0.3, 0.5, -0.7));
  // Drawing an unselected point records its offset from the selection frame, so the frame drawn
  // here brings the offsets up to date with the moved points before a test selects one.
  shown->renderFrame();
}

void PlanarTest::cleanup() {
  delete shown;
  shown = nullptr;
}

void PlanarTest::clickForce2D() {
  UiActions::clickIndicator(shown->window->CheckBox8);
  QCOMPARE(shown->window->CheckBox8->isChecked(), viewer->planar);
}

void PlanarTest::enteringFlattensAndLocksTheCamera() {
  clickForce2D();
  QVERIFY(viewer->planar);
  QCOMPARE(shown->status(), QStringLiteral("2D mode ON"));
  qglviewer::Camera *camera = viewer->camera();
  QCOMPARE(camera->type(), qglviewer::Camera::ORTHOGRAPHIC);
  QVERIFY(near(camera->position(), qglviewer::Vec(0, 0, 1)));
  QVERIFY(isIdentity(camera->orientation()));
  // QCOMPARE wants both sides to have the same type, hence the cast to the base class. What is
  // compared is the pointer: the very constraint object that the viewer holds.
  QCOMPARE(camera->frame()->constraint(), static_cast<qglviewer::Constraint *>(viewer->lockedCameraConstraint));
  QCOMPARE(viewer->selectionFrame->constraint(), static_cast<qglviewer::Constraint *>(viewer->planeConstraint));
  QVERIFY(near(viewer->things[0]->position(), qglviewer::Vec(0.2, -0.1, 0)));
  QVERIFY(near(viewer->things[1]->position(), qglviewer::Vec(-0.3, 0.5, 0)));
  // Nothing selected: the frame goes to the world origin.
  QVERIFY(near(viewer->selectionFrame->position(), qglviewer::Vec(0, 0, 0), 0.0));
  shown->renderFrame();
  // Asks for an exact zero after a repaint, where the checks above allow a small tolerance and
  // come before any drawing in the new mode.
  QCOMPARE(viewer->things[0]->position().z, 0.0);
}

void PlanarTest::enteringWithOneSelectedPointPlacesTheFrameOnIt() {
  // The click has to come before the switch, while the camera and the point are still those of the
  // frame drawn in init().
  QTest::mouseClick(viewer, Qt::LeftButton, Qt::ShiftModifier,
                    shown->screenPointOf(viewer->things[0]->position()));
  QVERIFY(viewer->things[0]->selected);
  clickForce2D();
  const qglviewer::Vec flat(0.2, -0.1, 0);
  QVERIFY(near(viewer->things[0]->position(), flat));
  QVERIFY(near(viewer->selectionFrame->position(), flat));
  // A selected point is placed from the selection frame and its stored offset when it is drawn, so
  // an offset left over from before the flattening would show up in this frame.
  shown->renderFrame();
  QVERIFY(near(viewer->things[0]->position(), flat));  // it does not jump back
}

void PlanarTest::leavingRestoresOnlyTypeAndConstraints() {
  clickForce2D();
  // Moves the camera away from the (0, 0, 1) that entering sets, so that leaving would be caught
  // if it put the camera back to any earlier place.
  viewer->camera()->setPosition(qglviewer::Vec(0.3, 0.2, 1.5));  // the user pans
  const qglviewer::Vec cameraAt = viewer->camera()->position();
  const qglviewer::Vec frameAt = viewer->selectionFrame->position();
  clickForce2D();
  QVERIFY(!viewer->planar);
  QCOMPARE(shown->status(), QStringLiteral("2D mode OFF"));
  QCOMPARE(viewer->camera()->type(), qglviewer::Camera::PERSPECTIVE);
  QCOMPARE(viewer->camera()->frame()->constraint(), static_cast<qglviewer::Constraint *>(viewer->freeCameraConstraint));
  QCOMPARE(viewer->selectionFrame->constraint(), static_cast<qglviewer::Constraint *>(viewer->freeConstraint));
  QVERIFY(near(viewer->camera()->position(), cameraAt));
  QVERIFY(isIdentity(viewer->camera()->orientation()));
  QVERIFY(near(viewer->selectionFrame->position(), frameAt, 0.0));
  // The depths 0.4 and -0.7 from init() do not come back: flattening is permanent for the points.
  QCOMPARE(viewer->things[0]->position().z, 0.0);
  QCOMPARE(viewer->things[1]->position().z, 0.0);
}

void PlanarTest::enteringAgainResetsTheCamera() {
  clickForce2D();
  clickForce2D();
  // The mode is off again after two clicks. The camera now gets a far position and a tilt of 0.5
  // radians about x, both of which the third click must overwrite.
  viewer->camera()->setPosition(qglviewer::Vec(1, 2, 3));
  viewer->camera()->setOrientation(qglviewer::Quaternion(qglviewer::Vec(1, 0, 0), 0.5));
  clickForce2D();
  QVERIFY(viewer->planar);
  QCOMPARE(viewer->camera()->type(), qglviewer::Camera::ORTHOGRAPHIC);
  QVERIFY(near(viewer->camera()->position(), qglviewer::Vec(0, 0, 1)));
  QVERIFY(isIdentity(viewer->camera()->orientation()));
  QCOMPARE(shown->status(), QStringLiteral("2D mode ON"));
}

void PlanarTest::aTurnedSelectionFrameKeepsItsTurn() {
  const qglviewer::Quaternion turn(qglviewer::Vec(0, 0, 1), 0.6);
  viewer->selectionFrame->setOrientation(turn);
  clickForce2D();
  clickForce2D();
  const qglviewer::Quaternion kept = viewer->selectionFrame->orientation();
  // Compares component by component, which is stricter than comparing rotations: a quaternion with
  // all signs flipped describes the same turn but would fail here.
  for (int i = 0; i < 4; ++i)
    QVERIFY(std::abs(kept[i] - turn[i]) < 1e-9);
}

QTEST_MAIN(PlanarTest)
#include "tst_planar.moc"
