// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The ways of looking at the strips in Corvelin Lab's window, read back
// from what the viewer draws and from the readouts and plots: a strip
// shown alone, the strips apart on copies of the curve, the markers'
// trail while playing, and the same point on every strip moving the
// readouts and the plots' dots with the markers.
#include "lab/exercisepanel.h"
#include "lab/exportactions.h"
#include "lab/exportrenderer.h"
#include "lab/motionactions.h"
#include "lab/motionplot.h"
#include "lab/parameterizationplot.h"
#include "lab/plotpanel.h"
#include "lab/readouttable.h"
#include "lab/sidepanel.h"
#include "labmodel/playback.h"
#include "labmodel/sceneedits.h"
#include "labmodel/stripview.h"
#include "tests/lab/model/everyparameterization.h"
#include "tests/lab/shownlab.h"
#include "tests/support/glrecorder.h"

#include <QAction>
#include <QLabel>
#include <QToolButton>
#include <QUndoStack>
#include <QtCharts/QLineSeries>
#include <QtCharts/QScatterSeries>
#include <QtTest>

#include <cmath>

namespace {

bool hasColour(const GlRecorder::Vertex &v, const QColor &c) {
  constexpr float tolerance = 1e-6f;
  return std::abs(v.r - float(c.redF())) < tolerance && std::abs(v.g - float(c.greenF())) < tolerance &&
         std::abs(v.b - float(c.blueF())) < tolerance;
}

QColor colourOf(Parameterization p) { return Parameterizations::colour(p); }

// The primitives of one kind that start in this colour.
std::vector<const GlRecorder::Strip *> drawnIn(const GlRecorder::Recording &frame, GLenum mode, const QColor &c) {
  std::vector<const GlRecorder::Strip *> found;
  for (const GlRecorder::Strip &s : frame.strips)
    if (s.mode == mode && !s.vertices.empty() && hasColour(s.vertices.front(), c))
      found.push_back(&s);
  return found;
}

// A marker's sphere: the triangles of a colour, placed by a translation.
std::vector<Vec3f> sphereCentresIn(const GlRecorder::Recording &frame, const QColor &c) {
  std::vector<Vec3f> centres;
  for (const GlRecorder::Strip &s : frame.strips) {
    if (s.mode == GL_LINE_STRIP || s.mode == GL_POINTS || s.mode == GL_LINES || s.vertices.empty() ||
        !hasColour(s.vertices.front(), c))
      continue;
    const Vec3f centre(s.translationX, s.translationY, s.translationZ);
    if (std::none_of(centres.begin(), centres.end(), [&centre](const Vec3f &v) { return v == centre; }))
      centres.push_back(centre);
  }
  return centres;
}

float distance(const Vec3f &a, const Vec3f &b) { return (a - b).norm(); }

Vec3f translationOf(const GlRecorder::Strip &s) { return {s.translationX, s.translationY, s.translationZ}; }

// The trail's dots: points smaller than every sample's dot.
std::vector<const GlRecorder::Strip *> trailDots(const GlRecorder::Recording &frame, float pixelScale) {
  std::vector<const GlRecorder::Strip *> found;
  for (const GlRecorder::Strip &s : frame.strips)
    if (s.mode == GL_POINTS && s.pointSize < SceneRenderer::dotSize * pixelScale && !s.vertices.empty())
      found.push_back(&s);
  return found;
}

QString readoutText(double value) {
  return std::isnan(value) ? QStringLiteral("–") : QString::number(value, 'f', 3);
}

}  // namespace

class LabStripViewsTest : public QObject {
  Q_OBJECT

private Q_SLOTS:
  void init();
  void cleanup();
  void soloDrawsOneStripAlone_data();
  void soloDrawsOneStripAlone();
  void apartDrawsEachStripOnItsCopy_data();
  void apartDrawsEachStripOnItsCopy();
  void trailShowsWhilePlaying();
  void samePointMovesReadoutsAndPlotDots();
  void anExerciseShowsEveryStripOnOneCurve();
  void anExportShowsTheStripsAsTheViewDoes();

private:
  GlRecorder::Recording record();
  void showEveryParameterization(CurveKind curve);

  ShownLab *shown = nullptr;
  LabWindow *window = nullptr;
  MotionActions *actions = nullptr;
};

void LabStripViewsTest::init() {
  shown = new ShownLab;
  window = shown->window;
  actions = window->motionActions();
}

void LabStripViewsTest::cleanup() {
  delete shown;
  shown = nullptr;
}

GlRecorder::Recording LabStripViewsTest::record() {
  GlRecorder::start();
  shown->renderFrame();
  return GlRecorder::stop();
}

void LabStripViewsTest::showEveryParameterization(CurveKind curve) {
  SceneState state = sceneOf(curve);
  state.u = 0.6;
  window->scene()->setState(state);
}

void LabStripViewsTest::soloDrawsOneStripAlone_data() {
  QTest::addColumn<CurveKind>("curve");
  for (int k = 0; k < CurveKinds::count; ++k)
    QTest::newRow(qPrintable(CurveKinds::key(CurveKinds::at(k)))) << CurveKinds::at(k);
}

void LabStripViewsTest::soloDrawsOneStripAlone() {
  QFETCH(CurveKind, curve);
  showEveryParameterization(curve);
  actions->velocityAction()->trigger();
  const int steps = window->edits()->undoStack()->count();
  const Parameterization alone = Parameterization::EaseOut;
  QToolButton *solo = window->sidePanel()->soloButton(alone);
  auto *plots = window->findChild<PlotPanel *>();
  ReadoutTable *readouts = window->sidePanel()->readoutTable();
  const auto drawsEvery = [this](const GlRecorder::Recording &frame, bool alsoOthers) {
    for (int k = 0; k < parameterizationCount; ++k) {
      const Parameterization p = Parameterizations::at(k);
      const bool expected = alsoOthers || p == Parameterization::EaseOut;
      const QColor c = colourOf(p);
      // Its strip, its dots, its arrow and its marker, or none of them.
      QCOMPARE(!drawnIn(frame, GL_LINE_STRIP, c).empty(), expected);
      QCOMPARE(!drawnIn(frame, GL_POINTS, c).empty(), expected);
      QCOMPARE(!drawnIn(frame, GL_LINES, c).empty(), expected);
      QCOMPARE(sphereCentresIn(frame, c).size(), std::size_t(expected ? 1 : 0));
    }
  };

  QTest::mouseClick(solo, Qt::LeftButton);
  QVERIFY(solo->isChecked());
  QCOMPARE(window->stripView()->solo(), std::optional<Parameterization>(alone));
  const GlRecorder::Recording frame = record();
  drawsEvery(frame, false);
  if (QTest::currentTestFailed())
    return;
  // Alone, the strip lies on the curve.
  const std::vector<const GlRecorder::Strip *> strip = drawnIn(frame, GL_LINE_STRIP, colourOf(alone));
  const LabCurve &shape = window->sceneGeometry()->curve();
  for (std::size_t j = 0; j < strip.front()->vertices.size(); j += 50) {
    const GlRecorder::Vertex &v = strip.front()->vertices[j];
    QVERIFY(distance({v.x, v.y, v.z}, shape.at(double(j) / StripCache::segments)) < 1e-5f);
  }
  // The plots' curves, their legend and the readouts show it alone too.
  for (int k = 0; k < parameterizationCount; ++k) {
    const Parameterization p = Parameterizations::at(k);
    QCOMPARE(plots->parameterPlot()->curveSeries(p)->isVisible(), p == alone);
    QCOMPARE(plots->speedPlot()->curveSeries(p)->isVisible(), p == alone);
    QCOMPARE(plots->fractionPlot()->curveSeries(k)->isVisible(), p == alone);
    QCOMPARE(plots->legendEntry(p)->isVisibleTo(plots), p == alone);
    QCOMPARE(readouts->speedValue(p)->isVisibleTo(readouts), p == alone);
  }
  QCOMPARE(window->edits()->undoStack()->count(), steps);

  // Clicked again: every one, as before.
  QTest::mouseClick(solo, Qt::LeftButton);
  QVERIFY(!solo->isChecked());
  drawsEvery(record(), true);
  for (int k = 0; k < parameterizationCount; ++k)
    QVERIFY(plots->legendEntry(Parameterizations::at(k))->isVisibleTo(plots));
  // One that is off has nothing to show alone.
  window->scene()->setEnabled(Parameterization::Uniform, false);
  QVERIFY(!window->sidePanel()->soloButton(Parameterization::Uniform)->isEnabled());
}

void LabStripViewsTest::apartDrawsEachStripOnItsCopy_data() { soloDrawsOneStripAlone_data(); }

void LabStripViewsTest::apartDrawsEachStripOnItsCopy() {
  QFETCH(CurveKind, curve);
  showEveryParameterization(curve);
  actions->velocityAction()->trigger();
  actions->frameAction()->trigger();
  const int steps = window->edits()->undoStack()->count();
  actions->layoutAction(StripView::Layout::Apart)->trigger();
  QVERIFY(window->stripView()->layout() == StripView::Layout::Apart);
  QCOMPARE(window->edits()->undoStack()->count(), steps);
  const GlRecorder::Recording frame = record();
  SceneRenderer &renderer = shown->viewer->renderer();
  StripCache &cache = renderer.stripCache();
  const std::vector<Vec3f> offsets = renderer.copyOffsets();
  QCOMPARE(int(offsets.size()), parameterizationCount);
  const auto [low, high] = renderer.curveBox();
  for (int k = 0; k < parameterizationCount; ++k) {
    const Parameterization p = Parameterizations::at(k);
    const QColor c = colourOf(p);
    // The strip on its own copy of the curve, which is where the copy
    // moves the curve to.
    const std::vector<const GlRecorder::Strip *> strips = drawnIn(frame, GL_LINE_STRIP, c);
    QCOMPARE(int(strips.size()), 1);
    QCOMPARE(translationOf(*strips.front()), offsets[std::size_t(k)]);
    const GlRecorder::Vertex &first = strips.front()->vertices.front();
    QVERIFY(distance({first.x, first.y, first.z}, cache.curve().front()) < 1e-6f);
    // Its dots, arrow and marker on the same copy.
    for (const GlRecorder::Strip *s : drawnIn(frame, GL_POINTS, c))
      QCOMPARE(translationOf(*s), offsets[std::size_t(k)]);
    for (const GlRecorder::Strip *s : drawnIn(frame, GL_LINES, c))
      QCOMPARE(translationOf(*s), offsets[std::size_t(k)]);
    const double t = window->sceneGeometry()->heldParameterAt(p, 0.6);
    const std::vector<Vec3f> markers = sphereCentresIn(frame, c);
    QCOMPARE(int(markers.size()), 1);
    QVERIFY(distance(markers.front(), offsets[std::size_t(k)] + cache.stripAt(p, t)) < 1e-5f);
    // No copy lies over another.
    for (int other = 0; other < k; ++other) {
      const Vec3f gap = offsets[std::size_t(k)] - offsets[std::size_t(other)];
      QVERIFY(std::abs(gap.x) > high.x - low.x || std::abs(gap.y) > high.y - low.y);
    }
  }
  // Every copy shows the rest of its curve; the control points are drawn
  // once, on the first copy, where the scene has them.
  int greyCurves = 0;
  for (const GlRecorder::Strip &s : frame.strips)
    if (s.mode == GL_LINE_STRIP && s.vertices.front().r == s.vertices.front().g &&
        s.vertices.front().g == s.vertices.front().b)
      ++greyCurves;
  QCOMPARE(greyCurves, parameterizationCount);
  const std::vector<Vec3f> points = sphereCentresIn(frame, QColor::fromRgbF(0.8, 0.2, 0.2));
  const std::vector<Vec3f> scenePoints = window->scene()->curvePoints();
  QCOMPARE(points.size(), scenePoints.size());
  for (const Vec3f &point : scenePoints)
    QVERIFY(std::any_of(points.begin(), points.end(), [&point](const Vec3f &v) { return distance(v, point) < 1e-6f; }));
  // The frame's circle (on a curve that bends there) on constant speed's
  // copy.
  for (const GlRecorder::Strip &s : frame.strips)
    if (s.mode == GL_LINE_LOOP)
      QCOMPARE(translationOf(s), offsets[std::size_t(Parameterizations::indexOf(Parameterization::ConstantSpeed))]);
  // The frame's axes as long as on one curve (a share of a copy's size),
  // not grown with the grid the camera holds.
  const auto tangent = std::find_if(frame.strips.begin(), frame.strips.end(), [](const GlRecorder::Strip &s) {
    return s.mode == GL_LINES && !s.vertices.empty() && s.vertices[0].r == 0.8f && s.vertices[0].g == 0.1f;
  });
  QVERIFY(tangent != frame.strips.end());
  const GlRecorder::Vertex &from = tangent->vertices[0], &to = tangent->vertices[1];
  const double copyRadius = 0.5 * double((high - low).norm());
  QVERIFY(copyRadius < 0.5 * shown->viewer->sceneRadius());
  QVERIFY(std::abs(distance({from.x, from.y, from.z}, {to.x, to.y, to.z}) - 0.25 * copyRadius) < 1e-5);
  // One camera holds every copy.
  for (const Vec3f &offset : offsets)
    for (const Vec3f &v : cache.curve()) {
      const Vec3f moved = v + offset;
      QVERIFY(shown->viewer->rect().contains(shown->screenPointOf(qglviewer::Vec(moved.x, moved.y, moved.z))));
    }

  // Side by side again: one curve, no copies.
  actions->layoutAction(StripView::Layout::SideBySide)->trigger();
  const GlRecorder::Recording together = record();
  for (const GlRecorder::Strip *s : drawnIn(together, GL_LINE_STRIP, colourOf(Parameterization::Named)))
    QCOMPARE(translationOf(*s), Vec3f());
  QCOMPARE(int(renderer.copyOffsets().size()), 1);
}

void LabStripViewsTest::trailShowsWhilePlaying() {
  showEveryParameterization(CurveKind::Loop);
  window->scene()->setU(0.0);
  const float scale = float(shown->viewer->devicePixelRatioF());
  SceneRenderer &renderer = shown->viewer->renderer();
  const SceneGeometry *geometry = window->sceneGeometry();
  const auto playFor = [this](int ms) {
    window->playback()->togglePlaying();
    QTest::qWait(ms);
  };
  // Off: no trail, playing or not.
  playFor(300);
  QVERIFY(trailDots(record(), scale).empty());
  window->playback()->togglePlaying();

  actions->trailAction()->trigger();
  playFor(400);
  window->playback()->togglePlaying();
  // Paused: the trail is gone.
  QVERIFY(trailDots(record(), scale).empty());
  QVERIFY(renderer.trail().empty());

  window->playback()->togglePlaying();
  QTRY_VERIFY(renderer.trail().size() >= 3);
  const GlRecorder::Recording frame = record();
  const std::deque<SceneRenderer::TrailStep> trail = renderer.trail();
  const std::vector<const GlRecorder::Strip *> dots = trailDots(frame, scale);
  QVERIFY(int(trail.size()) <= SceneRenderer::trailLength);
  // One run of dots a marker, each where its marker stood at a u of the
  // trail, drawn over the strips; the newest nearly white, older ones
  // fading into the colour.
  QCOMPARE(int(dots.size()), parameterizationCount);
  for (int k = 0; k < parameterizationCount; ++k) {
    const Parameterization p = Parameterizations::at(k);
    const GlRecorder::Strip *s = dots[std::size_t(k)];
    QVERIFY(s > drawnIn(frame, GL_LINE_STRIP, colourOf(p)).back());
    QCOMPARE(s->vertices.size(), trail.size());
    for (std::size_t j = 0; j < trail.size(); ++j) {
      const GlRecorder::Vertex &v = s->vertices[j];
      const Vec3f expected = renderer.stripCache().stripAt(p, geometry->heldParameterAt(p, trail[j].u));
      QVERIFY(distance({v.x, v.y, v.z}, expected) < 1e-6f);
    }
    const GlRecorder::Vertex &oldest = s->vertices.front(), &newest = s->vertices.back();
    QVERIFY(newest.r + newest.g + newest.b > oldest.r + oldest.g + oldest.b);
  }
  // A change of the scene starts the trail afresh.
  window->scene()->setExponent(Parameterization::EaseIn, 1.5);
  QVERIFY(renderer.trail().empty());
  window->playback()->togglePlaying();
  actions->trailAction()->trigger();
}

void LabStripViewsTest::samePointMovesReadoutsAndPlotDots() {
  showEveryParameterization(CurveKind::Helix);
  window->scene()->setU(0.4);
  const StripView *view = window->stripView();
  const SceneGeometry *geometry = window->sceneGeometry();
  ReadoutTable *readouts = window->sidePanel()->readoutTable();
  auto *plots = window->findChild<PlotPanel *>();
  actions->samePointAction()->trigger();
  const Motion there = geometry->motionAt(view->reference(), 0.4);
  const GlRecorder::Recording frame = record();
  for (int k = 0; k < parameterizationCount; ++k) {
    const Parameterization p = Parameterizations::at(k);
    const double markedU = view->markerU(p);
    const Motion motion = geometry->motionAt(p, markedU);
    // The marker drawn at the one point, beside the curve in its slot.
    const std::vector<Vec3f> markers = sphereCentresIn(frame, colourOf(p));
    QCOMPARE(int(markers.size()), 1);
    QVERIFY(distance(markers.front(), Vec3f(float(there.point.x), float(there.point.y), float(there.point.z))) <
            0.05f);
    // Each readout at that marker's own u: one t, one curvature, each
    // parameterization's own speed there.
    QCOMPARE(readouts->parameterValue(p)->text(), QString::number(there.t, 'f', 3));
    QCOMPARE(readouts->speedValue(p)->text(), readoutText(motion.speed));
    QCOMPARE(readouts->accelerationValue(p)->text(), readoutText(motion.tangentialAcceleration));
    QCOMPARE(readouts->curvatureValue(p)->text(), readoutText(there.frame.curvature));
    // The plots' dots at the marker's u.
    const QPointF tDot = plots->parameterPlot()->markerSeries(p)->at(0);
    QCOMPARE(tDot.x(), markedU);
    QVERIFY(std::abs(tDot.y() - there.t) < 1e-9);
    QCOMPARE(plots->speedPlot()->markerSeries(p)->at(0).x(), markedU);
    const QPointF fractionDot = plots->fractionPlot()->markerSeries(k)->at(0);
    QCOMPARE(fractionDot.x(), markedU);
    QVERIFY(std::abs(fractionDot.y() - there.fraction) < 1e-9);
    QCOMPARE(plots->accelerationPlot()->markerSeries(k)->at(0).x(), markedU);
  }
  // Ease-in (t = u^2.5) is somewhere else in u than u.
  QVERIFY(std::abs(view->markerU(Parameterization::EaseIn) - 0.4) > 0.01);
  // Off again: every dot back at u.
  actions->samePointAction()->trigger();
  for (int k = 0; k < parameterizationCount; ++k)
    QCOMPARE(plots->parameterPlot()->markerSeries(Parameterizations::at(k))->at(0).x(), 0.4);
}

void LabStripViewsTest::anExerciseShowsEveryStripOnOneCurve() {
  // A new scene's two parameterizations, one alone, apart, at one point.
  StripView *view = window->stripView();
  view->setSolo(Parameterization::Uniform);
  view->setLayout(StripView::Layout::Apart);
  view->setSamePoint(true);
  ExercisePanel *exercises = window->exercises();
  exercises->askThis();
  QVERIFY(exercises->isActive());
  // Which is which needs every strip, on the curve the guesses land on.
  QVERIFY(!view->solo());
  QVERIFY(view->layout() == StripView::Layout::SideBySide);
  QVERIFY(!view->samePoint());
  QCOMPARE(int(shown->viewer->renderer().copyOffsets().size()), 1);
  // The View menu says so.
  QVERIFY(actions->layoutAction(StripView::Layout::SideBySide)->isChecked());
  QVERIFY(!actions->samePointAction()->isChecked());
  exercises->leave();
  QVERIFY(actions->layoutAction(StripView::Layout::Apart)->isChecked());
  QVERIFY(actions->samePointAction()->isChecked());
  QCOMPARE(view->solo(), std::optional<Parameterization>(Parameterization::Uniform));
  QVERIFY(view->layout() == StripView::Layout::Apart);
  QVERIFY(view->samePoint());
}

void LabStripViewsTest::anExportShowsTheStripsAsTheViewDoes() {
  showEveryParameterization(CurveKind::Loop);
  actions->layoutAction(StripView::Layout::Apart)->trigger();
  window->stripView()->setSamePoint(true);
  ExportRenderer renderer(window->exports()->exportedView());
  QCOMPARE(renderer.strips().settings().layout, StripView::Layout::Apart);
  QVERIFY(renderer.strips().samePoint());
  QString error;
  QVERIFY2(renderer.start(QSize(320, 240), &error), qPrintable(error));
  GlRecorder::start();
  QVERIFY(!renderer.frameAt(0.6).isNull());
  const GlRecorder::Recording frame = GlRecorder::stop();
  // Each strip on a copy of its own, as in the window.
  std::vector<Vec3f> places;
  for (int k = 0; k < parameterizationCount; ++k) {
    const std::vector<const GlRecorder::Strip *> strips =
        drawnIn(frame, GL_LINE_STRIP, colourOf(Parameterizations::at(k)));
    QCOMPARE(int(strips.size()), 1);
    const Vec3f place = translationOf(*strips.front());
    QVERIFY(std::none_of(places.begin(), places.end(), [&place](const Vec3f &v) { return v == place; }));
    places.push_back(place);
  }
}

QTEST_MAIN(LabStripViewsTest)
#include "tst_labstripviews.moc"
