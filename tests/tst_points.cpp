// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Control points: registration, names, the two-frame rule and the styles.
#include "tests/glfeedback.h"
#include "tests/glrecorder.h"
#include "tests/shownwindow.h"
#include "tests/vecchecks.h"

#include "points/tdpoint.h"

#include <QGLViewer/quaternion.h>
#include <QTest>

#include <cmath>

namespace {

using VecChecks::near;
using VecChecks::text;

// A scene object that is not a control point.
class Marker : public SelectableThing {
public:
  Marker(int index, SelectableThing **list) : SelectableThing(index, list) {}
  void draw(qglviewer::ManipulatedFrame *, int) override {}
  void refreshName() override {}
  bool isPoint() override { return false; }
  TDPoint *asPoint() override { return nullptr; }
};

}  // namespace

// The tests share one shown window, made once in initTestCase, and one selection frame that they
// pass to draw. Each test that draws makes the viewer's context current first and releases it at
// its end.
class PointsTest : public QObject {
  Q_OBJECT

private Q_SLOTS:
  void initTestCase();
  void cleanupTestCase();
  void constructionRegistersTheObject();
  void refreshNameCountsOnlyPointsBefore();
  void unselectedDrawRecordsTheOffset();
  void selectedDrawFollowsTheSelectionFrame();
  void stylesDrawTheirShapes_data();
  void stylesDrawTheirShapes();

private:
  ShownWindow *shown = nullptr;
  qglviewer::ManipulatedFrame selectionFrame;
};

void PointsTest::initTestCase() {
  shown = new ShownWindow();  // a GL context, and freeglut set up by init
  // Off the origin and turned a quarter about z, so that coordinates in this frame differ from a
  // plain subtraction of positions. The point (0.5, 0.25, -0.125) lies (0.3, 0.35, -0.425) from
  // the origin of the frame, which reads it as (0.35, -0.3, -0.425).
  selectionFrame.setPosition(qglviewer::Vec(0.2, -0.1, 0.3));
  selectionFrame.setOrientation(qglviewer::Quaternion(qglviewer::Vec(0, 0, 1), M_PI / 2));
}

void PointsTest::cleanupTestCase() { delete shown; }

// The constructor enters the new point in the list at its index, here the last of three slots, and
// has to leave the other slots alone.
void PointsTest::constructionRegistersTheObject() {
  SelectableThing *list[3] = {nullptr, nullptr, nullptr};
  TDPoint point(2, list, qglviewer::Vec(0.1, 0.2, 0.3));
  QCOMPARE(list[2], &point);
  QCOMPARE(list[0], nullptr);
  QCOMPARE(point.list, list);
  QCOMPARE(point.index, 2);
  QCOMPARE(point.selected, false);
  QCOMPARE(point.name, QStringLiteral("UnNamed"));
  QCOMPARE(point.size, 0.01f);
  QVERIFY(near(point.position(), qglviewer::Vec(0.1, 0.2, 0.3)));
  // q[3] is the scalar part: 1 there, with no vector part, is the identity rotation.
  const qglviewer::Quaternion q = point.frame.orientation();
  QCOMPARE(q[3], 1.0);
  QCOMPARE(q[0], 0.0);
  // Without a reference frame, the frame's position is in world coordinates.
  QCOMPARE(point.frame.referenceFrame(), nullptr);
  const float normal[3] = {0.8f, 0.2f, 0.2f}, chosen[3] = {0.99f, 0.6f, 0.6f};
  for (int c = 0; c < 3; ++c) {
    QCOMPARE(point.normalColor[c], normal[c]);
    QCOMPARE(point.selectedColor[c], chosen[c]);
  }
  QVERIFY(point.isPoint());
  QCOMPARE(point.asPoint(), &point);
}

// The number in a name is the count of points in lower slots, not the index, so two points may
// carry the same name, as those at 1 and 3 do here.
void PointsTest::refreshNameCountsOnlyPointsBefore() {
  SelectableThing *list[5] = {nullptr, nullptr, nullptr, nullptr, nullptr};
  TDPoint first(0, list, qglviewer::Vec());
  Marker marker(2, list);
  TDPoint behindNull(1, list, qglviewer::Vec());
  TDPoint behindMarker(3, list, qglviewer::Vec());
  list[1] = nullptr;  // a hole before the later points
  first.refreshName();
  behindNull.refreshName();
  behindMarker.refreshName();
  QCOMPARE(first.name, QStringLiteral("Ctrl Point 0"));
  QCOMPARE(behindNull.name, QStringLiteral("Ctrl Point 1"));
  // Index 3, behind a hole and a marker: only point 0 counts.
  QCOMPARE(behindMarker.name, QStringLiteral("Ctrl Point 1"));
  // Slots 0 and 3 hold points, slot 1 is null and slot 2 is the marker, so the point at index 4
  // gets number 2.
  TDPoint last(4, list, qglviewer::Vec());
  last.refreshName();
  QCOMPARE(last.name, QStringLiteral("Ctrl Point 2"));
}

// Drawing an unselected point leaves its position alone and stores that position, in the selection
// frame's coordinates, in offsetFrame.
void PointsTest::unselectedDrawRecordsTheOffset() {
  shown->viewer->makeCurrent();
  SelectableThing *list[1] = {nullptr};
  TDPoint point(0, list, qglviewer::Vec(0.5, 0.25, -0.125));
  const qglviewer::Vec start = point.position();
  // Repeated draws must not let the position drift, hence the tolerance of 0.0.
  for (int i = 0; i < 3; ++i) {
    point.draw(&selectionFrame, 0);
    QVERIFY(near(point.position(), start, 0.0));
    const qglviewer::Vec offset = point.offsetFrame.position();
    QVERIFY2(near(offset, selectionFrame.coordinatesOf(start)), text(offset));
  }
  // The frame turned a quarter about z: the offset is not a difference.
  QVERIFY(!near(point.offsetFrame.position(), start - selectionFrame.position(), 1e-3));
  shown->viewer->doneCurrent();
}

// The first half of the rule is an unselected draw, which records the offset. Once selected, the
// point is placed from that offset and the frame passed to draw.
void PointsTest::selectedDrawFollowsTheSelectionFrame() {
  shown->viewer->makeCurrent();
  SelectableThing *list[2] = {nullptr, nullptr};
  TDPoint point(0, list, qglviewer::Vec(0.5, 0.25, -0.125));
  TDPoint atCentre(1, list, selectionFrame.position());
  // These draws have to come before the selection: a selected draw reads the offset and does not
  // record it.
  point.draw(&selectionFrame, 0);
  atCentre.draw(&selectionFrame, 0);
  point.selected = atCentre.selected = true;

  // An unmoved frame leaves a selected point where it was.
  point.draw(&selectionFrame, 0);
  QVERIFY(near(point.position(), qglviewer::Vec(0.5, 0.25, -0.125)));

  qglviewer::ManipulatedFrame moved;
  // One unit up and tilted 0.7 radians about the frame's own x axis, so that both the shift and
  // the turn must reach the point.
  moved.setPosition(selectionFrame.position() + qglviewer::Vec(0.0, 0.0, 1.0));
  moved.setOrientation(selectionFrame.orientation() *
                       qglviewer::Quaternion(qglviewer::Vec(1, 0, 0), 0.7));
  // Taken before the draw, to show below that a selected draw keeps it exactly.
  const qglviewer::Vec offset = point.offsetFrame.position();
  point.draw(&moved, 0);
  QVERIFY(near(point.position(), moved.inverseCoordinatesOf(offset)));
  QVERIFY(near(point.offsetFrame.position(), offset, 0.0));  // offsets stay
  // A point with no offset sits on the frame's origin, however it turns.
  atCentre.draw(&moved, 0);
  QVERIFY2(near(atCentre.position(), moved.position()), text(atCentre.position()));
  shown->viewer->doneCurrent();
}

// Spheres ask only for some primitives, so their subdivision may change. A cube has 6 faces: 12
// triangles when solid, and 24 lines as wire, because an edge shared by two faces is drawn twice.
// Styles outside 0 to 3 draw no shape.
void PointsTest::stylesDrawTheirShapes_data() {
  QTest::addColumn<int>("style");
  QTest::addColumn<bool>("selected");
  QTest::addColumn<int>("polygons");  // -1: some
  QTest::addColumn<int>("lines");
  QTest::newRow("solid sphere") << 0 << false << -1 << 0;
  QTest::newRow("solid sphere, selected") << 0 << true << -1 << 0;
  QTest::newRow("wire sphere") << 1 << false << 0 << -1;
  QTest::newRow("solid cube") << 2 << false << 12 << 0;  // two triangles a face
  QTest::newRow("wire cube") << 3 << true << 0 << 24;     // four edges a face
  QTest::newRow("other style") << 7 << false << 0 << 0;
  QTest::newRow("negative style") << -1 << true << 0 << 0;
}

void PointsTest::stylesDrawTheirShapes() {
  QFETCH(int, style);
  QFETCH(bool, selected);
  QFETCH(int, polygons);
  QFETCH(int, lines);
  shown->viewer->makeCurrent();
  // With lighting on, the captured vertex colours would be lit results and not the point's own
  // colour. It is switched on again at the end.
  glDisable(GL_LIGHTING);
  SelectableThing *list[1] = {nullptr};
  TDPoint point(0, list, qglviewer::Vec(0.3, -0.2, 0.0));
  point.size = 0.2f;
  point.selected = selected;
  point.offsetFrame.setPosition(selectionFrame.coordinatesOf(point.position()));
  // A nudge away from the matching offset, so that the draw has something to correct. Without it
  // both checks at the end would hold even if draw did nothing. The frame turns only about z, so a
  // selected point is carried from (0.3, -0.2, 0) to (0.3, -0.2, 0.001).
  point.offsetFrame.setPosition(point.offsetFrame.position() + qglviewer::Vec(0.0, 0.0, 0.001));
  const qglviewer::Vec carried = selectionFrame.inverseCoordinatesOf(point.offsetFrame.position());

  GlRecorder::Recording calls;
  // The recorder starts and stops inside the capture, so that it counts the calls of draw and not
  // those of the capture around it.
  const auto primitives = GlFeedback::capture([&] {
    GlRecorder::start();
    point.draw(&selectionFrame, style);
    calls = GlRecorder::stop();
  });

  int polygonCount = 0, lineCount = 0;
  const float *colour = selected ? point.selectedColor : point.normalColor;
  for (const auto &p : primitives) {
    polygonCount += p.token == GL_POLYGON_TOKEN;
    lineCount += GlFeedback::isLine(p);
    for (const auto &v : p.vertices) {
      QCOMPARE(v.r, colour[0]);
      QCOMPARE(v.g, colour[1]);
      QCOMPARE(v.b, colour[2]);
    }
  }
  if (polygons < 0)
    QVERIFY(polygonCount > 0);
  else
    QCOMPARE(polygonCount, polygons);
  if (lines < 0)
    QVERIFY(lineCount > 0);
  else
    QCOMPARE(lineCount, lines);
  // Names and matrices are pushed and popped for every style, and the
  // position or offset is brought up to date.
  QCOMPARE(calls.pushName, 1);
  QCOMPARE(calls.popName, 1);
  QCOMPARE(calls.pushMatrix, 1);
  QCOMPARE(calls.popMatrix, 1);
  // Selected, the offset wins and moves the point; unselected, the position wins and replaces the
  // nudged offset.
  if (selected)
    QVERIFY(near(point.position(), carried));
  else
    QVERIFY(near(point.offsetFrame.position(), selectionFrame.coordinatesOf(point.position())));
  glEnable(GL_LIGHTING);
  shown->viewer->doneCurrent();
}

QTEST_MAIN(PointsTest)
#include "tst_points.moc"
