// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The motion in Corvelin Lab's window: the camera views, Page Up and Page
// Down, the readouts of speed, acceleration and curvature, and the arrows,
// frame and osculating circle read back from what the viewer draws.
#include "lab/motionactions.h"
#include "lab/readouttable.h"
#include "lab/sidepanel.h"
#include "labmodel/sceneedits.h"
#include "labmodel/stripview.h"
#include "tests/lab/shownlab.h"
#include "tests/support/glrecorder.h"

#include <QAction>
#include <QLabel>
#include <QUndoStack>
#include <QtTest>

#include <cmath>

Q_DECLARE_METATYPE(LabViewer::ViewPreset)
Q_DECLARE_METATYPE(qglviewer::Vec)

namespace {

using qglviewer::Vec;

double distance(const Vec3f &a, const Vec3d &b) { return (Vec3d(a) - b).norm(); }

bool hasColour(const GlRecorder::Vertex &v, const QColor &c) {
  return std::abs(v.r - c.redF()) < 1e-3 && std::abs(v.g - c.greenF()) < 1e-3 && std::abs(v.b - c.blueF()) < 1e-3;
}

// The line segments drawn in this colour.
std::vector<std::pair<Vec3f, Vec3f>> segmentsOf(const GlRecorder::Recording &frame, const QColor &c) {
  std::vector<std::pair<Vec3f, Vec3f>> segments;
  for (const GlRecorder::Strip &s : frame.strips) {
    if (s.mode != GL_LINES)
      continue;
    for (std::size_t k = 0; k + 1 < s.vertices.size(); k += 2)
      if (hasColour(s.vertices[k], c))
        segments.push_back({{s.vertices[k].x, s.vertices[k].y, s.vertices[k].z},
                            {s.vertices[k + 1].x, s.vertices[k + 1].y, s.vertices[k + 1].z}});
  }
  return segments;
}

std::vector<const GlRecorder::Strip *> loopsOf(const GlRecorder::Recording &frame) {
  std::vector<const GlRecorder::Strip *> loops;
  for (const GlRecorder::Strip &s : frame.strips)
    if (s.mode == GL_LINE_LOOP)
      loops.push_back(&s);
  return loops;
}

}  // namespace

class LabMotionTest : public QObject {
  Q_OBJECT

private Q_SLOTS:
  void init();
  void cleanup();
  void viewsPutTheCameraWhereTheySay_data();
  void viewsPutTheCameraWhereTheySay();
  void pageKeysStepBySample_data();
  void pageKeysStepBySample();
  void readoutsShowTheMotionAtTheMarkers();
  void readoutsFollowUWithoutLayingOutThePanel();
  void arrowsFollowTheirSwitches();
  void frameAndCircleFollowTheirSwitch();
  void samePointPutsEveryMarkerThere();

private:
  ShownLab *shown = nullptr;
  LabWindow *window = nullptr;
  MotionActions *actions = nullptr;
};

void LabMotionTest::init() {
  shown = new ShownLab;
  window = shown->window;
  actions = window->motionActions();
}

void LabMotionTest::cleanup() {
  delete shown;
  shown = nullptr;
}

void LabMotionTest::viewsPutTheCameraWhereTheySay_data() {
  QTest::addColumn<LabViewer::ViewPreset>("preset");
  QTest::addColumn<int>("key");
  QTest::addColumn<Vec>("looking");
  QTest::addColumn<Vec>("up");
  using Preset = LabViewer::ViewPreset;
  QTest::newRow("front") << Preset::Front << int(Qt::Key_1) << Vec(0, 0, -1) << Vec(0, 1, 0);
  QTest::newRow("top") << Preset::Top << int(Qt::Key_2) << Vec(0, -1, 0) << Vec(0, 0, -1);
  QTest::newRow("side") << Preset::Side << int(Qt::Key_3) << Vec(-1, 0, 0) << Vec(0, 1, 0);
  QTest::newRow("reset") << Preset::Reset << int(Qt::Key_0) << Vec(0, 0, -1) << Vec(0, 1, 0);
}

void LabMotionTest::viewsPutTheCameraWhereTheySay() {
  QFETCH(LabViewer::ViewPreset, preset);
  QFETCH(int, key);
  QFETCH(Vec, looking);
  QFETCH(Vec, up);
  qglviewer::Camera *camera = shown->viewer->camera();
  const Vec firstPosition = camera->position();
  window->scene()->setCurve(CurveKind::Helix);
  // Turned and zoomed by hand first, away from every axis.
  camera->setOrientation(qglviewer::Quaternion(Vec(1.0, 2.0, 0.5), 0.9));
  camera->setFieldOfView(0.3);
  const int steps = window->edits()->undoStack()->count();
  QCOMPARE(actions->viewAction(preset)->shortcut(), QKeySequence(Qt::CTRL | key));
  // A window shortcut reaches only the active window, which a loaded
  // display may take a moment to make it.
  QVERIFY(QTest::qWaitForWindowActive(window));
  QTest::keyClick(window, Qt::Key(key), Qt::ControlModifier);
  QTRY_VERIFY((camera->viewDirection() - looking).norm() < 1e-9);
  QVERIFY((camera->upVector() - up).norm() < 1e-9);
  QCOMPARE(window->edits()->undoStack()->count(), steps);
  // The whole curve in the view, as the frame drawn now shows it.
  shown->renderFrame();
  for (const Vec3f &v : shown->viewer->stripCache().curve()) {
    const QPoint at = shown->screenPointOf(Vec(v.x, v.y, v.z));
    QVERIFY2(shown->viewer->rect().contains(at), qPrintable(QStringLiteral("(%1, %2) outside").arg(at.x()).arg(at.y())));
  }
  if (preset == LabViewer::ViewPreset::Reset) {
    QCOMPARE(camera->fieldOfView(), qglviewer::Camera().fieldOfView());
    // The helix framed as a first start frames its curve.
    window->scene()->setCurve(CurveKind::Line);
    QTest::keyClick(window, Qt::Key_0, Qt::ControlModifier);
    QVERIFY2((camera->position() - firstPosition).norm() < 1e-9,
             qPrintable(QStringLiteral("%1 %2 %3").arg(camera->position().x).arg(camera->position().y).arg(camera->position().z)));
  }
}

void LabMotionTest::pageKeysStepBySample_data() {
  QTest::addColumn<int>("samples");
  QTest::addColumn<double>("from");
  QTest::addColumn<int>("key");
  QTest::addColumn<double>("to");
  QTest::newRow("on from between") << 11 << 0.33 << int(Qt::Key_PageUp) << 0.4;
  QTest::newRow("on from a sample") << 11 << 0.4 << int(Qt::Key_PageUp) << 0.5;
  QTest::newRow("back from a sample") << 11 << 0.4 << int(Qt::Key_PageDown) << 0.3;
  QTest::newRow("back from between") << 11 << 0.33 << int(Qt::Key_PageDown) << 0.3;
  QTest::newRow("on at the end") << 11 << 1.0 << int(Qt::Key_PageUp) << 1.0;
  QTest::newRow("back at the start") << 11 << 0.0 << int(Qt::Key_PageDown) << 0.0;
  QTest::newRow("many samples") << 200 << 0.0 << int(Qt::Key_PageUp) << 1.0 / 199.0;
  QTest::newRow("two samples") << 2 << 0.2 << int(Qt::Key_PageUp) << 1.0;
}

void LabMotionTest::pageKeysStepBySample() {
  QFETCH(int, samples);
  QFETCH(double, from);
  QFETCH(int, key);
  QFETCH(double, to);
  window->scene()->setSampleCount(samples);
  window->scene()->setU(from);
  // A window shortcut reaches only the active window.
  QVERIFY(QTest::qWaitForWindowActive(window));
  QTest::keyClick(window, Qt::Key(key));
  QTRY_VERIFY2(std::abs(window->scene()->u() - to) < 1e-12,
               qPrintable(QString::number(window->scene()->u(), 'g', 17)));
}

void LabMotionTest::readoutsShowTheMotionAtTheMarkers() {
  ReadoutTable *table = window->sidePanel()->readoutTable();
  LabScene *scene = window->scene();
  scene->setEnabled(Parameterization::EaseInOut, true);
  // On the Line, ease-in-out at u = 0.5 runs at 6u(1 - u) = 1.5 times
  // constant speed, at its peak (no acceleration), on a straight curve.
  scene->setU(0.5);
  QCOMPARE(table->speedValue(Parameterization::EaseInOut)->text(), QStringLiteral("1.500"));
  QCOMPARE(table->accelerationValue(Parameterization::EaseInOut)->text(), QStringLiteral("0.000"));
  QCOMPARE(table->curvatureValue(Parameterization::EaseInOut)->text(), QStringLiteral("0.000"));
  QVERIFY(table->straightNote()->isVisibleTo(table));
  // At u = 0.25: 6u(1 - u) = 1.125, rising at 6 - 12u = 3.
  scene->setU(0.25);
  QCOMPARE(table->speedValue(Parameterization::EaseInOut)->text(), QStringLiteral("1.125"));
  QCOMPARE(table->accelerationValue(Parameterization::EaseInOut)->text(), QStringLiteral("3.000"));
  // Both points at one place: the loop is a circle of radius 0.1.
  const Vec3f place(0.1f, 0.2f, 0.0f);
  scene->setPoints(place, place);
  scene->setCurve(CurveKind::Loop);
  QCOMPARE(table->curvatureValue(Parameterization::EaseInOut)->text(), QStringLiteral("10.000"));
  QCOMPARE(table->curvatureValue(Parameterization::Uniform)->text(), QStringLiteral("10.000"));
  QVERIFY(!table->straightNote()->isVisibleTo(table));
  QVERIFY(!table->speedValue(Parameterization::EaseIn)->isVisibleTo(table));
}

// Counts the layouts asked of a widget and everything in it.
class LayoutCounter : public QObject {
public:
  explicit LayoutCounter(QWidget *top) {
    top->installEventFilter(this);
    for (QWidget *w : top->findChildren<QWidget *>())
      w->installEventFilter(this);
  }
  int count = 0;

protected:
  bool eventFilter(QObject *, QEvent *event) override {
    count += event->type() == QEvent::LayoutRequest ? 1 : 0;
    return false;
  }
};

// While u moves (as it does at every frame of playing) each value fits its
// label, however wide (a Bézier near a cusp has curvatures in the
// thousands), and once the labels have the room the values need, the side
// panel keeps its layout.
void LabMotionTest::readoutsFollowUWithoutLayingOutThePanel() {
  LabScene *scene = window->scene();
  SceneState cusp;
  cusp.curve = CurveKind::Bezier;
  cusp.start = Vec3f(-0.5f, 0.0f, 0.0f);
  cusp.end = Vec3f(0.5f, 0.0f, 0.0f);
  cusp.shape.handles = {Vec3f(0.5f, 0.5f, 0.0f), Vec3f(-0.5f, 0.5f, 0.0f)};
  cusp.enabled.fill(true);
  scene->setState(cusp);
  ReadoutTable *table = window->sidePanel()->readoutTable();
  // Off u = 0.5, where the curve has an inflection and the note that says
  // so is shown.
  const auto sweep = [scene](int step) {
    scene->setU(0.4 + 0.2 * (step + 0.5) / 400.0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
  };

  bool wide = false;
  for (int step = 0; step < 400; ++step) {
    sweep(step);
    for (QLabel *value : table->findChildren<QLabel *>()) {
      if (value->text().isEmpty() || !value->isVisibleTo(table) || value->wordWrap() ||
          (value->alignment() & Qt::AlignRight) == 0)
        continue;
      wide = wide || value->text().size() >= 8;
      QVERIFY2(value->width() >= value->sizeHint().width(),
               qPrintable(QStringLiteral("\"%1\" in %2 px, wants %3").arg(value->text()).arg(value->width())
                              .arg(value->sizeHint().width())));
    }
  }
  QVERIFY2(wide, "no value had eight characters or more");

  const LayoutCounter layouts(window->sidePanel());
  for (int step = 0; step < 400; ++step)
    sweep(step);
  QCOMPARE(layouts.count, 0);
}

void LabMotionTest::arrowsFollowTheirSwitches() {
  // On the Line uniform's velocity is the end less the start everywhere;
  // ease-in-out at u = 0.25 speeds up at 3 times the length per u.
  LabScene *scene = window->scene();
  scene->setEnabled(Parameterization::ConstantSpeed, false);
  scene->setEnabled(Parameterization::EaseInOut, true);
  scene->setU(0.25);
  const Vec3d start(scene->point(LabScene::Start)), end(scene->point(LabScene::End));
  const Vec3d along = end - start;
  const QColor uniform = Parameterizations::colour(Parameterization::Uniform);
  const QColor easing = Parameterizations::colour(Parameterization::EaseInOut).darker(160);
  const auto record = [this] {
    GlRecorder::start();
    shown->renderFrame();
    return GlRecorder::stop();
  };
  QVERIFY(segmentsOf(record(), uniform).empty());
  QVERIFY(!actions->arrowLegend()->isVisibleTo(window));

  actions->velocityAction()->trigger();
  auto segments = segmentsOf(record(), uniform);
  QVERIFY(!segments.empty());
  const Vec3d marker = start + 0.25 * along;
  QVERIFY(distance(segments.front().first, marker) < 1e-6);
  QVERIFY(distance(segments.front().second, marker + 0.2 * along) < 1e-6);
  QVERIFY(actions->arrowLegend()->isVisibleTo(window));
  QVERIFY(actions->arrowLegend()->text().contains(QStringLiteral("× 0.2")));
  QVERIFY(segmentsOf(record(), easing).empty());

  actions->accelerationAction()->trigger();
  segments = segmentsOf(record(), easing);
  QVERIFY(!segments.empty());
  // The tangential acceleration, 3 L per u along the line, at 0.05.
  const Vec3d easingMarker = start + (0.25 * 0.25 * (3.0 - 2.0 * 0.25)) * along;
  QVERIFY(distance(segments.front().first, easingMarker) < 1e-6);
  QVERIFY(distance(segments.front().second, easingMarker + 0.15 * along) < 1e-6);

  actions->velocityAction()->trigger();
  actions->accelerationAction()->trigger();
  const GlRecorder::Recording off = record();
  QVERIFY(segmentsOf(off, uniform).empty());
  QVERIFY(segmentsOf(off, easing).empty());
  QVERIFY(!actions->arrowLegend()->isVisibleTo(window));
}

void LabMotionTest::frameAndCircleFollowTheirSwitch() {
  LabScene *scene = window->scene();
  const Vec3f place(0.1f, 0.2f, 0.0f);
  scene->setPoints(place, place);
  scene->setCurve(CurveKind::Loop);
  scene->setU(0.3);
  const auto record = [this] {
    GlRecorder::start();
    shown->renderFrame();
    return GlRecorder::stop();
  };
  QVERIFY(loopsOf(record()).empty());
  actions->frameAction()->trigger();
  const GlRecorder::Recording frame = record();
  const auto loops = loopsOf(frame);
  QCOMPARE(int(loops.size()), 1);
  // The circle the loop runs on: radius 0.1 about the point less 0.1 in x.
  const Vec3d centre = Vec3d(place) - Vec3d(0.1, 0.0, 0.0);
  for (const GlRecorder::Vertex &v : loops.front()->vertices)
    QVERIFY(std::abs(distance({v.x, v.y, v.z}, centre) - 0.1) < 1e-6);
  // Three axes: tangent, normal and binormal, each an arrow of three lines.
  QCOMPARE(int(segmentsOf(frame, QColor::fromRgbF(0.1, 0.6, 0.1)).size()), 3);
  // On the Line: the tangent alone, no circle.
  scene->setCurve(CurveKind::Line);
  scene->setPoints({0.0f, 0.6f, 0.0f}, {0.2f, 0.0f, 0.1f});
  const GlRecorder::Recording straight = record();
  QVERIFY(loopsOf(straight).empty());
  QVERIFY(segmentsOf(straight, QColor::fromRgbF(0.1, 0.6, 0.1)).empty());
  QCOMPARE(int(segmentsOf(straight, QColor::fromRgbF(0.8, 0.1, 0.1)).size()), 3);
  actions->frameAction()->trigger();
  QVERIFY(segmentsOf(record(), QColor::fromRgbF(0.8, 0.1, 0.1)).empty());
}

void LabMotionTest::samePointPutsEveryMarkerThere() {
  LabScene *scene = window->scene();
  scene->setCurve(CurveKind::Helix);
  for (int k = 0; k < parameterizationCount; ++k)
    scene->setEnabled(Parameterizations::at(k), true);
  scene->setU(0.4);
  const StripView *view = window->stripView();
  const SceneGeometry *geometry = window->sceneGeometry();
  const double t = geometry->parameterAt(view->reference(), 0.4);
  actions->samePointAction()->trigger();
  for (int k = 0; k < parameterizationCount; ++k) {
    const Parameterization p = Parameterizations::at(k);
    QVERIFY(std::abs(geometry->parameterAt(p, view->markerU(p)) - t) < 1e-9);
  }
  // Ease-in reaches t at u = t^(1/2) (its exponent is 2 at first).
  QVERIFY(std::abs(view->markerU(Parameterization::EaseIn) - std::sqrt(t)) < 1e-9);
  actions->samePointAction()->trigger();
  QCOMPARE(view->markerU(Parameterization::EaseIn), 0.4);
}

QTEST_MAIN(LabMotionTest)
#include "tst_labmotion.moc"
