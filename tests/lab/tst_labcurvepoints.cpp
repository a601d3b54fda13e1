// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The points of a Bézier and of a spline in the Lab's window: one point
// drawn for each of the scene's curve points, ends, handles and inner
// points each at their size, the handles on lines to their ends; picked
// with Shift + click and carried by a Ctrl + drag as one undo step; a
// spline's points inserted with Insert and deleted with Delete, each
// enabled only where it can act, each one undo step; "Fit view", the first
// view and "Reset points" with handles and inner points.

#include "curves/catmullromspline.h"
#include "lab/curvepointactions.h"
#include "labmodel/sceneedits.h"
#include "points/vecconversion.h"
#include "tests/support/glrecorder.h"
#include "tests/lab/shownlab.h"

#include <QAction>
#include <QGLViewer/camera.h>
#include <QMenu>
#include <QStatusBar>
#include <QUndoStack>
#include <QtTest>

#include <vector>

Q_DECLARE_METATYPE(SceneState)
Q_DECLARE_METATYPE(std::vector<int>)

namespace {

using Points = std::vector<Vec3f>;

bool same(const Vec3f &a, const Vec3f &b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

bool same(const Points &a, const Points &b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                            [](const Vec3f &p, const Vec3f &q) { return same(p, q); });
}

QString text(const Points &points) {
  QStringList parts;
  for (const Vec3f &p : points)
    parts << QStringLiteral("(%1, %2, %3)").arg(double(p.x)).arg(double(p.y)).arg(double(p.z));
  return parts.join(QStringLiteral(" "));
}

// A scene of the given curve and shape, every parameterization off, so
// that no marker sphere stands among the points' spheres.
SceneState shaped(CurveKind curve, const CurveShape &shape = {}) {
  SceneState s;
  s.curve = curve;
  s.start = Vec3f(-0.4f, 0.3f, 0.0f);
  s.end = Vec3f(0.4f, -0.2f, 0.1f);
  s.shape = shape;
  s.enabled.fill(false);
  return s;
}

CurveShape bezierHandles() {
  CurveShape shape;
  shape.handles = {Vec3f(-0.2f, 0.6f, 0.1f), Vec3f(0.5f, 0.3f, -0.1f)};
  return shape;
}

// Inner points well apart on the screen, winding about the line.
CurveShape splineThrough(int count) {
  CurveShape shape;
  for (int k = 1; k <= count; ++k) {
    const float along = float(k) / float(count + 1);
    shape.through.push_back(Vec3f(-0.4f + 0.8f * along, (k % 2 == 0 ? -0.25f : 0.35f) + 0.05f * along,
                                  0.02f * float(k)));
  }
  return shape;
}

// The points' spheres in a frame, in the order drawn: shapes in the
// points' red or light red (selected), one sphere for each place they are
// drawn at.
struct DrawnPoint {
  Vec3f centre;
  double radius;
};

bool isPointColour(const GlRecorder::Vertex &v) {
  auto near = [](const GlRecorder::Vertex &c, float r, float g, float b) {
    return std::abs(c.r - r) < 1e-6f && std::abs(c.g - g) < 1e-6f && std::abs(c.b - b) < 1e-6f;
  };
  return near(v, 0.8f, 0.2f, 0.2f) || near(v, 0.99f, 0.6f, 0.6f);
}

std::vector<DrawnPoint> drawnPoints(const GlRecorder::Recording &frame) {
  std::vector<DrawnPoint> points;
  for (const GlRecorder::Strip &s : frame.strips) {
    if (s.mode == GL_LINES || s.mode == GL_LINE_STRIP || s.mode == GL_POINTS ||
        s.vertices.empty() || !isPointColour(s.vertices.front()))
      continue;
    const Vec3f centre(s.translationX, s.translationY, s.translationZ);
    if (points.empty() || !same(points.back().centre, centre))
      points.push_back({centre, 0.0});
    for (const GlRecorder::Vertex &v : s.vertices)
      points.back().radius = std::max(points.back().radius, double(Vec3f(v.x, v.y, v.z).norm()));
  }
  return points;
}

// The segments drawn as GL_LINES, as pairs of points.
std::vector<std::pair<Vec3f, Vec3f>> drawnLines(const GlRecorder::Recording &frame,
                                                float &width) {
  std::vector<std::pair<Vec3f, Vec3f>> lines;
  for (const GlRecorder::Strip &s : frame.strips) {
    if (s.mode != GL_LINES)
      continue;
    width = s.lineWidth;
    for (std::size_t k = 0; k + 1 < s.vertices.size(); k += 2)
      lines.push_back({Vec3f(s.vertices[k].x, s.vertices[k].y, s.vertices[k].z),
                       Vec3f(s.vertices[k + 1].x, s.vertices[k + 1].y, s.vertices[k + 1].z)});
  }
  return lines;
}

}  // namespace

class TestLabCurvePoints : public QObject {
  Q_OBJECT

private Q_SLOTS:
  void init();
  void cleanup();
  void eachCurvePointIsDrawnAtItsSize_data();
  void eachCurvePointIsDrawnAtItsSize();
  void aPointIsPickedAndDraggedAsOneStep_data();
  void aPointIsPickedAndDraggedAsOneStep();
  void selectedPointsMoveTogether();
  void insertPutsAPointAfterTheSelectedOne_data();
  void insertPutsAPointAfterTheSelectedOne();
  void deleteTakesTheSelectedInnerPoints();
  void insertAndDeleteActOnlyWhereTheyCan_data();
  void insertAndDeleteActOnlyWhereTheyCan();
  void viewsFrameTheHandles_data();
  void viewsFrameTheHandles();
  void resetPointsPutsTheShapeBack_data();
  void resetPointsPutsTheShapeBack();

private:
  GlRecorder::Recording recordFrame();
  // The scene set, the view framed and drawn once.
  void show(const SceneState &state);
  void shiftClick(int index);
  // One more step on the stack, named so, taking the points from before
  // to after; undone and redone exactly, the viewer's points with it.
  void checkOneStep(int steps, const QString &name, const Points &before, const Points &after);
  void press(Qt::Key key);
  Points points() const { return lab_->window->scene()->curvePoints(); }
  Points viewerPoints() const;
  QUndoStack *stack() { return lab_->window->edits()->undoStack(); }

  ShownLab *lab_ = nullptr;
};

void TestLabCurvePoints::init() {
  lab_ = new ShownLab;
  lab_->window->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(lab_->window));
}

void TestLabCurvePoints::cleanup() {
  delete lab_;
  lab_ = nullptr;
}

GlRecorder::Recording TestLabCurvePoints::recordFrame() {
  GlRecorder::start();
  lab_->renderFrame();
  return GlRecorder::stop();
}

void TestLabCurvePoints::show(const SceneState &state) {
  lab_->window->scene()->setState(state);
  lab_->window->fitViewAction()->trigger();
  lab_->renderFrame();
}

Points TestLabCurvePoints::viewerPoints() const {
  Points held;
  for (int k = 0; k < lab_->viewer->pointCount(); ++k)
    held.push_back(toVec3f(lab_->viewer->pointPosition(k)));
  return held;
}

void TestLabCurvePoints::shiftClick(int index) {
  const QPoint at = lab_->screenPointOf(lab_->viewer->pointPosition(index));
  const bool was = lab_->viewer->isPointSelected(index);
  QTest::mouseClick(lab_->viewer, Qt::LeftButton, Qt::ShiftModifier, at);
  QTRY_VERIFY(lab_->viewer->isPointSelected(index) != was);
}

void TestLabCurvePoints::checkOneStep(int steps, const QString &name, const Points &before,
                                      const Points &after) {
  QCOMPARE(stack()->count(), steps + 1);
  QCOMPARE(stack()->undoText(), name);
  stack()->undo();
  QVERIFY2(same(points(), before), qPrintable(text(points())));
  QVERIFY(same(viewerPoints(), before));
  stack()->redo();
  QVERIFY2(same(points(), after), qPrintable(text(points())));
  QVERIFY(same(viewerPoints(), after));
}

void TestLabCurvePoints::press(Qt::Key key) {
  lab_->viewer->setFocus();
  QTest::keyClick(lab_->viewer, key);
}

void TestLabCurvePoints::eachCurvePointIsDrawnAtItsSize_data() {
  QTest::addColumn<SceneState>("scene");
  QTest::addColumn<float>("innerRadius");

  QTest::newRow("line") << shaped(CurveKind::Line) << 0.0f;
  QTest::newRow("helix") << shaped(CurveKind::Helix) << 0.0f;
  QTest::newRow("Bézier") << shaped(CurveKind::Bezier, bezierHandles()) << LabViewer::handleRadius;
  QTest::newRow("spline without inner points") << shaped(CurveKind::Spline, splineThrough(0)) << 0.0f;
  QTest::newRow("spline, 5 inner points") << shaped(CurveKind::Spline, splineThrough(5))
                                          << LabViewer::innerPointRadius;
  QTest::newRow("spline, most inner points")
      << shaped(CurveKind::Spline, splineThrough(CatmullRomSpline::maxInnerPoints))
      << LabViewer::innerPointRadius;
}

// Every point of the scene's list is drawn where the scene has it: the
// ends at the points' size, handles smaller, inner points a little smaller;
// a Bézier's handles on thin lines to their own ends, and no such lines on
// another curve.
void TestLabCurvePoints::eachCurvePointIsDrawnAtItsSize() {
  QFETCH(SceneState, scene);
  QFETCH(float, innerRadius);
  show(scene);
  const Points expected = points();
  QCOMPARE(lab_->viewer->pointCount(), int(expected.size()));

  const GlRecorder::Recording frame = recordFrame();
  const std::vector<DrawnPoint> drawn = drawnPoints(frame);
  QCOMPARE(drawn.size(), expected.size());
  for (std::size_t k = 0; k < drawn.size(); ++k) {
    QVERIFY2((drawn[k].centre - expected[k]).norm() < 1e-6f,
             qPrintable(QStringLiteral("point %1 drawn at %2, not %3")
                            .arg(k).arg(text({drawn[k].centre}), text({expected[k]}))));
    const bool end = k == 0 || k + 1 == drawn.size();
    const double radius = end ? LabViewer::pointRadius : innerRadius;
    QVERIFY2(std::abs(drawn[k].radius - radius) < 1e-6,
             qPrintable(QStringLiteral("point %1 of radius %2").arg(k).arg(drawn[k].radius)));
  }

  float width = 0.0f;
  const auto lines = drawnLines(frame, width);
  if (scene.curve != CurveKind::Bezier) {
    QVERIFY(lines.empty());
    return;
  }
  QCOMPARE(lines.size(), std::size_t(2));
  QVERIFY(same(lines[0].first, expected[0]) && same(lines[0].second, expected[1]));
  QVERIFY(same(lines[1].first, expected[3]) && same(lines[1].second, expected[2]));
  // Thinner than the rest of the curve, which is thinner than a strip.
  QVERIFY(width > 0.0f && width < 1.5f * float(lab_->viewer->devicePixelRatioF()));
}

void TestLabCurvePoints::aPointIsPickedAndDraggedAsOneStep_data() {
  QTest::addColumn<SceneState>("scene");
  QTest::addColumn<int>("index");

  const SceneState bezier = shaped(CurveKind::Bezier, bezierHandles());
  const SceneState spline = shaped(CurveKind::Spline, splineThrough(5));
  QTest::newRow("Bézier, start's handle") << bezier << 1;
  QTest::newRow("Bézier, end's handle") << bezier << 2;
  QTest::newRow("Bézier, end") << bezier << 3;
  QTest::newRow("spline, first inner point") << spline << 1;
  QTest::newRow("spline, middle inner point") << spline << 3;
  QTest::newRow("spline, end") << spline << 6;
}

// Shift + click picks that point alone; a Ctrl + right drag carries it
// and nothing else, the scene following; the drag is one step, undone and
// redone exactly, the viewer's points with it.
void TestLabCurvePoints::aPointIsPickedAndDraggedAsOneStep() {
  QFETCH(SceneState, scene);
  QFETCH(int, index);
  show(scene);
  shiftClick(index);
  QCOMPARE(lab_->viewer->selectedPoints(), std::vector<int>{index});

  const Points before = points();
  const int steps = stack()->count();
  const QPoint from = lab_->screenPointOf(lab_->viewer->pointPosition(index));
  const QPoint to = from + QPoint(40, 25);
  lab_->dragSelection(from, to);
  const Points after = points();
  QCOMPARE(after.size(), before.size());
  for (std::size_t k = 0; k < after.size(); ++k) {
    if (int(k) == index)
      QVERIFY2((after[k] - before[k]).norm() > 0.02f, qPrintable(text(after)));
    else
      QVERIFY2(same(after[k], before[k]), qPrintable(QStringLiteral("point %1 moved").arg(k)));
  }
  QVERIFY((lab_->screenPointOf(lab_->viewer->pointPosition(index)) - to).manhattanLength() <= 4);
  QVERIFY(same(viewerPoints(), after));
  // The drawn point and its handle's line went with it.
  const GlRecorder::Recording frame = recordFrame();
  QVERIFY((drawnPoints(frame).at(std::size_t(index)).centre - after[std::size_t(index)]).norm() < 1e-6f);
  if (scene.curve == CurveKind::Bezier) {
    float width = 0.0f;
    const auto lines = drawnLines(frame, width);
    QVERIFY(same(lines.at(0).second, after[1]) && same(lines.at(1).second, after[2]));
    QVERIFY(same(lines.at(1).first, after[3]));
  }

  checkOneStep(steps, QStringLiteral("Move points"), before, after);
}

// Two inner points and a handle-free end picked together move by one and
// the same offset; the others stay.
void TestLabCurvePoints::selectedPointsMoveTogether() {
  show(shaped(CurveKind::Spline, splineThrough(5)));
  for (int index : {2, 4, 6})
    shiftClick(index);
  QCOMPARE(lab_->viewer->selectedPoints(), (std::vector<int>{2, 4, 6}));
  const Points before = points();
  const int steps = stack()->count();
  const QPoint from = lab_->screenPointOf(lab_->viewer->pointPosition(4));
  lab_->dragSelection(from, from + QPoint(-30, 35));
  const Points after = points();
  const Vec3f offset = after[4] - before[4];
  QVERIFY(offset.norm() > 0.02f);
  for (std::size_t k = 0; k < after.size(); ++k) {
    if (k == 2 || k == 4 || k == 6)
      QVERIFY2(((after[k] - before[k]) - offset).norm() < 1e-5f, qPrintable(text(after)));
    else
      QVERIFY(same(after[k], before[k]));
  }
  QCOMPARE(stack()->count(), steps + 1);
  stack()->undo();
  QVERIFY(same(points(), before));
}

void TestLabCurvePoints::insertPutsAPointAfterTheSelectedOne_data() {
  QTest::addColumn<int>("innerPoints");
  QTest::addColumn<int>("index");
  // Where the new point goes in the list.
  QTest::addColumn<int>("inserted");

  QTest::newRow("after the start") << 3 << 0 << 1;
  QTest::newRow("after an inner point") << 3 << 2 << 3;
  QTest::newRow("after the last inner point") << 3 << 3 << 4;
  // There is no segment after the end: the new point goes before it.
  QTest::newRow("at the end") << 3 << 4 << 4;
  QTest::newRow("spline without inner points") << 0 << 0 << 1;
}

// Insert, with one point of a spline selected, puts a new point on the
// curve halfway through the next segment's share of t; the new point is
// the one selected then; the status line says so; one step, undone and
// redone exactly.
void TestLabCurvePoints::insertPutsAPointAfterTheSelectedOne() {
  QFETCH(int, innerPoints);
  QFETCH(int, index);
  QFETCH(int, inserted);
  show(shaped(CurveKind::Spline, splineThrough(innerPoints)));
  shiftClick(index);
  const Points before = points();
  const LabCurve curve = lab_->window->scene()->labCurve();
  const int segments = int(before.size()) - 1;
  const int steps = stack()->count();

  press(Qt::Key_Insert);
  Points expected = before;
  expected.insert(expected.begin() + inserted, curve.at((inserted - 0.5) / segments));
  QVERIFY2(same(points(), expected), qPrintable(text(points()) + QStringLiteral(" against ") + text(expected)));
  QVERIFY(same(viewerPoints(), expected));
  QCOMPARE(lab_->viewer->selectedPoints(), std::vector<int>{inserted});
  QCOMPARE(drawnPoints(recordFrame()).size(), expected.size());
  QCOMPARE(lab_->window->statusBar()->currentMessage(),
           QStringLiteral("Point inserted: the spline has %1 inner point%2")
               .arg(innerPoints + 1)
               .arg(innerPoints + 1 == 1 ? QString() : QStringLiteral("s")));
  checkOneStep(steps, QStringLiteral("Insert point"), before, expected);
}

// Delete takes the selected inner points out and leaves a selected end
// selected; the status line says how many went and how many are left; one
// step, undone and redone exactly.
void TestLabCurvePoints::deleteTakesTheSelectedInnerPoints() {
  show(shaped(CurveKind::Spline, splineThrough(5)));
  for (int index : {2, 4, 6})
    shiftClick(index);
  const Points before = points();
  const int steps = stack()->count();

  press(Qt::Key_Delete);
  const Points expected{before[0], before[1], before[3], before[5], before[6]};
  QVERIFY2(same(points(), expected), qPrintable(text(points())));
  QVERIFY(same(viewerPoints(), expected));
  QCOMPARE(lab_->viewer->selectedPoints(), std::vector<int>{4});
  QCOMPARE(drawnPoints(recordFrame()).size(), expected.size());
  QCOMPARE(lab_->window->statusBar()->currentMessage(),
           QStringLiteral("2 points deleted: the spline has 3 inner points"));
  checkOneStep(steps, QStringLiteral("Delete points"), before, expected);

  // The last inner point goes too; the ends stay whatever is selected.
  lab_->viewer->selectPoints({0, 1, 2, 3, 4});
  press(Qt::Key_Delete);
  QVERIFY(same(points(), (Points{before[0], before[6]})));
  QCOMPARE(lab_->window->statusBar()->currentMessage(),
           QStringLiteral("3 points deleted: the spline has no inner points"));
}

void TestLabCurvePoints::insertAndDeleteActOnlyWhereTheyCan_data() {
  QTest::addColumn<SceneState>("scene");
  QTest::addColumn<std::vector<int>>("selected");
  QTest::addColumn<bool>("canInsert");
  QTest::addColumn<bool>("canDelete");

  const SceneState spline = shaped(CurveKind::Spline, splineThrough(3));
  const SceneState full = shaped(CurveKind::Spline, splineThrough(CatmullRomSpline::maxInnerPoints));
  QTest::newRow("line, an end") << shaped(CurveKind::Line) << std::vector<int>{0} << false << false;
  QTest::newRow("Bézier, a handle") << shaped(CurveKind::Bezier, bezierHandles())
                                    << std::vector<int>{1} << false << false;
  QTest::newRow("spline, nothing") << spline << std::vector<int>{} << false << false;
  QTest::newRow("spline, the start") << spline << std::vector<int>{0} << true << false;
  QTest::newRow("spline, the end") << spline << std::vector<int>{4} << true << false;
  QTest::newRow("spline, both ends") << spline << std::vector<int>{0, 4} << false << false;
  QTest::newRow("spline, an inner point") << spline << std::vector<int>{2} << true << true;
  QTest::newRow("spline, two inner points") << spline << std::vector<int>{1, 2} << false << true;
  QTest::newRow("spline without inner points, the start")
      << shaped(CurveKind::Spline) << std::vector<int>{0} << true << false;
  QTest::newRow("spline full of points, an inner point") << full << std::vector<int>{5} << false << true;
}

// Each action is enabled only where it can act, and a key whose action is
// not enabled changes nothing. Both stand in the Edit menu with their keys.
void TestLabCurvePoints::insertAndDeleteActOnlyWhereTheyCan() {
  QFETCH(SceneState, scene);
  QFETCH(std::vector<int>, selected);
  QFETCH(bool, canInsert);
  QFETCH(bool, canDelete);
  CurvePointActions *actions = lab_->window->curvePointActions();
  const QList<QAction *> edit = lab_->window->findChild<QMenu *>(QStringLiteral("editMenu"))->actions();
  QVERIFY(edit.contains(actions->insertAction()) && edit.contains(actions->deleteAction()));
  QCOMPARE(actions->insertAction()->shortcut(), QKeySequence(Qt::Key_Insert));
  QCOMPARE(actions->deleteAction()->shortcut(), QKeySequence(Qt::Key_Delete));

  show(scene);
  lab_->viewer->selectPoints(selected);
  QCOMPARE(lab_->viewer->selectedPoints(), selected);
  QCOMPARE(actions->insertAction()->isEnabled(), canInsert);
  QCOMPARE(actions->deleteAction()->isEnabled(), canDelete);
  const Points before = points();
  const int steps = stack()->count();
  if (!canInsert) {
    press(Qt::Key_Insert);
    QVERIFY(same(points(), before));
  }
  if (!canDelete) {
    press(Qt::Key_Delete);
    QVERIFY(same(points(), before));
  }
  QCOMPARE(stack()->count(), steps);
}

void TestLabCurvePoints::viewsFrameTheHandles_data() {
  QTest::addColumn<bool>("first");

  QTest::newRow("Fit view") << false;
  QTest::newRow("the first view") << true;
}

// A Bézier whose handles lie far off its curve: "Fit view", and the first
// view of a window that opens on it, show every point.
void TestLabCurvePoints::viewsFrameTheHandles() {
  QFETCH(bool, first);
  CurveShape shape;
  shape.handles = {Vec3f(2.5f, 1.5f, 0.0f), Vec3f(-2.0f, -1.8f, 0.5f)};
  const SceneState scene = shaped(CurveKind::Bezier, shape);
  auto missed = [](LabViewer *viewer) {
    for (int k = 0; k < viewer->pointCount(); ++k) {
      const qglviewer::Vec at = viewer->camera()->projectedCoordinatesOf(viewer->pointPosition(k));
      if (!QRectF(viewer->rect()).contains(at.x, at.y))
        return QStringLiteral("point %1 shows at (%2, %3)").arg(k).arg(at.x).arg(at.y);
    }
    return QString();
  };
  if (!first) {
    show(scene);
    const QString problem = missed(lab_->viewer);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    return;
  }
  // A window of its own, given the scene before it is shown, alone.
  delete lab_;
  lab_ = nullptr;
  LabWindow window;
  window.scene()->setState(scene);
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  QTRY_VERIFY(window.viewer()->isValid());
  const QString problem = missed(window.viewer());
  QVERIFY2(problem.isEmpty(), qPrintable(problem));
}

void TestLabCurvePoints::resetPointsPutsTheShapeBack_data() {
  QTest::addColumn<CurveKind>("curve");

  QTest::newRow("Bézier") << CurveKind::Bezier;
  QTest::newRow("spline") << CurveKind::Spline;
}

// "Reset points" puts the ends back and gives the curve the shape a new
// curve of its kind has, in one step; the viewer holds as many points.
void TestLabCurvePoints::resetPointsPutsTheShapeBack() {
  QFETCH(CurveKind, curve);
  LabScene fresh;
  fresh.setCurve(curve);
  const Points expected = fresh.curvePoints();

  show(shaped(curve, curve == CurveKind::Bezier ? bezierHandles() : splineThrough(6)));
  QVERIFY(!same(points(), expected));
  const int steps = stack()->count();
  lab_->window->resetPointsAction()->trigger();
  QVERIFY2(same(points(), expected), qPrintable(text(points()) + QStringLiteral(" against ") + text(expected)));
  QVERIFY(same(viewerPoints(), expected));
  QCOMPARE(stack()->count(), steps + 1);
}

QTEST_MAIN(TestLabCurvePoints)
#include "tst_labcurvepoints.moc"
