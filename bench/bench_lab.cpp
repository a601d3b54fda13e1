// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Corvelin Lab's costs in its heaviest state (Helix, all five
// parameterizations, 200 samples, u = 1), side by side in one run: the
// viewer's frame against the same vertex stream replayed from arrays; a
// rebuild of the constant-speed table after a point moved; both plots
// following one step of u; and, for a drag, a point's move with the frame
// that shows it and with the plots that follow it (painted, and only
// sampled); and a spline through 64 points in the same state, its frame
// against its replayed stream and a drag step of one of its inner points
// (its tables rebuilt and the frame drawn), and its table alone. The viewers and the plots have
// the sizes they have in the Lab's window at 1274 x 730.
// Run under a display: xvfb-run -a -s "-screen 0 1440x960x24 -dpi 96" bench_lab
#include "bench/ratioreporter.h"
#include "bench/timedframes.h"
#include "desktop/highdpi.h"
#include "lab/labviewer.h"
#include "lab/labwindow.h"
#include "lab/parameterizationplot.h"
#include "lab/plotpanel.h"
#include "labmodel/scenegeometry.h"
#include "labmodel/stripview.h"
#include "tests/support/glrecorder.h"

#include <QApplication>
#include <QTest>
#include <QtCharts/QChartView>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <functional>
#include <memory>
#include <vector>

namespace {

// Enough repetitions for the median and quartiles of the ratios to say
// something on a machine that others share.
constexpr int repetitions = 15;
constexpr double secondsPerRepetition = 0.2;

SceneState heaviest() {
  SceneState state;
  state.curve = CurveKind::Helix;
  state.enabled.fill(true);
  state.sampleCount = LabScene::maxSampleCount;
  state.u = 1.0;
  return state;
}

// The heaviest state on a spline through 64 points: 62 inner ones along
// a wave between the ends, closer together near the start than near the
// end, so that its segments differ in length.
SceneState heaviestSpline() {
  SceneState state = heaviest();
  state.curve = CurveKind::Spline;
  state.shape.through.clear();
  const int count = CatmullRomSpline::maxInnerPoints;
  for (int k = 1; k <= count; ++k) {
    const float along = float(k) / float(count + 1);
    const float spread = along * along;
    state.shape.through.push_back(Vec3f(0.3f * std::sin(9.0f * spread), 0.6f * (1.0f - spread),
                                        0.2f * std::cos(7.0f * spread)));
  }
  return state;
}

bool isSurface(GLenum mode) { return mode != GL_LINE_STRIP && mode != GL_POINTS; }

// The Lab's viewer, with a second way of drawing its frame: the vertex
// stream of a recorded frame sent again from arrays.
class ReplayingViewer : public TimedFrames<LabViewer> {
public:
  using TimedFrames::TimedFrames;

  // While set, draw() sends these blocks instead of drawing the scene.
  const std::vector<GlRecorder::Strip> *replay = nullptr;

protected:
  void draw() override;
};

void ReplayingViewer::draw() {
  if (replay == nullptr) {
    LabViewer::draw();
    return;
  }
  // Each block with the state the frame draws it in (lit spheres, unlit
  // lines, dots over everything), its width or size, its place and its
  // colours and normals, changed only where they change.
  bool lit = true;
  bool depthTested = true;
  bool moved = false;
  float place[3] = {0.0f, 0.0f, 0.0f};
  float colour[3] = {-1.0f, -1.0f, -1.0f};
  for (const GlRecorder::Strip &block : *replay) {
    const bool surface = isSurface(block.mode);
    const bool depth = block.mode != GL_POINTS;
    if (surface != lit)
      (surface ? glEnable : glDisable)(GL_LIGHTING);
    if (depth != depthTested)
      (depth ? glEnable : glDisable)(GL_DEPTH_TEST);
    lit = surface;
    depthTested = depth;
    const float blockPlace[3] = {block.translationX, block.translationY, block.translationZ};
    if (!std::equal(blockPlace, blockPlace + 3, place)) {
      if (moved)
        glPopMatrix();
      moved = blockPlace[0] != 0.0f || blockPlace[1] != 0.0f || blockPlace[2] != 0.0f;
      if (moved) {
        glPushMatrix();
        glTranslatef(blockPlace[0], blockPlace[1], blockPlace[2]);
      }
      std::copy(blockPlace, blockPlace + 3, place);
    }
    if (block.mode == GL_POINTS)
      glPointSize(block.pointSize);
    else if (block.mode == GL_LINE_STRIP)
      glLineWidth(block.lineWidth);
    glBegin(block.mode);
    for (const GlRecorder::Vertex &v : block.vertices) {
      if (v.r != colour[0] || v.g != colour[1] || v.b != colour[2]) {
        glColor3f(v.r, v.g, v.b);
        colour[0] = v.r;
        colour[1] = v.g;
        colour[2] = v.b;
      }
      if (surface)
        glNormal3f(v.nx, v.ny, v.nz);
      glVertex3f(v.x, v.y, v.z);
    }
    glEnd();
  }
  if (moved)
    glPopMatrix();
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_LIGHTING);
}

// Whether two recordings send the same blocks: modes, places, vertices and
// their colours, normals where they light a surface, and the width or size
// where it applies.
bool sameStream(const std::vector<GlRecorder::Strip> &a, const std::vector<GlRecorder::Strip> &b) {
  auto sameVertex = [](const GlRecorder::Vertex &v, const GlRecorder::Vertex &w, bool lit) {
    return v.x == w.x && v.y == w.y && v.z == w.z && v.r == w.r && v.g == w.g && v.b == w.b &&
           (!lit || (v.nx == w.nx && v.ny == w.ny && v.nz == w.nz));
  };
  auto sameBlock = [&](const GlRecorder::Strip &s, const GlRecorder::Strip &t) {
    const bool lit = isSurface(s.mode);
    return s.mode == t.mode && s.translationX == t.translationX &&
           s.translationY == t.translationY && s.translationZ == t.translationZ &&
           (s.mode != GL_LINE_STRIP || s.lineWidth == t.lineWidth) &&
           (s.mode != GL_POINTS || s.pointSize == t.pointSize) &&
           std::equal(s.vertices.begin(), s.vertices.end(), t.vertices.begin(), t.vertices.end(),
                      [lit, &sameVertex](const GlRecorder::Vertex &v, const GlRecorder::Vertex &w) {
                        return sameVertex(v, w, lit);
                      });
  };
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), sameBlock);
}

// Counts the paint events of the widgets it watches.
class PaintCounter : public QObject {
public:
  int paints = 0;

protected:
  bool eventFilter(QObject *, QEvent *event) override {
    if (event->type() == QEvent::Paint)
      ++paints;
    return false;
  }
};

// What each part of the run works on: the viewer, the plots and the table
// each on a scene of their own, so that none does another's work.
struct Lab {
  LabScene viewerScene;
  SceneGeometry viewerGeometry{&viewerScene};
  StripView viewerStrips{&viewerScene, &viewerGeometry};
  std::unique_ptr<ReplayingViewer> viewer;

  LabScene splineScene;
  SceneGeometry splineGeometry{&splineScene};
  StripView splineStrips{&splineScene, &splineGeometry};
  std::unique_ptr<ReplayingViewer> splineViewer;

  LabScene plotScene;
  SceneGeometry plotGeometry{&plotScene};
  StripView plotStrips{&plotScene, &plotGeometry};
  std::unique_ptr<PlotPanel> plots;
  PaintCounter plotPaints;

  LabScene tableScene;
  SceneGeometry tableGeometry{&tableScene};

  LabScene splineTableScene;
  SceneGeometry splineTableGeometry{&splineTableScene};
};

Lab *lab = nullptr;

double secondsOf(const std::function<void()> &work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// A point a little off where it was, and back the next time.
Vec3f nudged(const Vec3f &p, bool away) { return Vec3f(p.x + (away ? 0.01f : -0.01f), p.y, p.z); }

// One step of a drag of the spline's middle inner point.
void nudgeInnerPoint(LabScene &scene, bool away) {
  std::vector<Vec3f> points = scene.curvePoints();
  Vec3f &middle = points[points.size() / 2];
  middle = nudged(middle, away);
  scene.setCurvePoints(points);
}

// A viewer's frame recorded, and whether sending it again from arrays
// sends the same stream.
bool replaysAsRecorded(ReplayingViewer &viewer, std::vector<GlRecorder::Strip> &stream) {
  stream = viewer.recordFrame().strips;
  viewer.replay = &stream;
  const bool same = sameStream(stream, viewer.recordFrame().strips);
  viewer.replay = nullptr;
  return same;
}

void replayed(ReplayingViewer &viewer, const std::vector<GlRecorder::Strip> &stream) {
  viewer.replay = &stream;
  viewer.frame();
  viewer.replay = nullptr;
}

// Each iteration runs every variant once, starting with a different one
// each time, so that all see the same load and none always follows the
// same other; the event loop is emptied between them, untimed. The
// iteration's time is the own frame's; the others and the ratios come as
// counters.
void sideBySide(benchmark::State &state) {
  std::vector<GlRecorder::Strip> stream, splineStream;
  if (!replaysAsRecorded(*lab->viewer, stream) ||
      !replaysAsRecorded(*lab->splineViewer, splineStream)) {
    state.SkipWithError("the replay sends another stream than the frame");
    return;
  }
  bool away = true;
  bool plotsPainted = true;
  const std::function<void()> variants[] = {
      [] { lab->viewer->frame(); },
      [&stream] { replayed(*lab->viewer, stream); },
      [&away] {
        LabScene &scene = lab->tableScene;
        scene.setPoint(LabScene::Start, nudged(scene.point(LabScene::Start), away));
      },
      [&plotsPainted] {
        const int before = lab->plotPaints.paints;
        LabScene &scene = lab->plotScene;
        scene.setU(scene.u() == 1.0 ? 0.99 : 1.0);
        QCoreApplication::processEvents();
        plotsPainted = plotsPainted && lab->plotPaints.paints >= before + 2;
      },
      [&away] {
        LabScene &scene = lab->viewerScene;
        scene.setPoint(LabScene::Start, nudged(scene.point(LabScene::Start), away));
        lab->viewer->frame();
      },
      [&away, &plotsPainted] {
        const int before = lab->plotPaints.paints;
        LabScene &scene = lab->plotScene;
        scene.setPoint(LabScene::Start, nudged(scene.point(LabScene::Start), away));
        QCoreApplication::processEvents();
        plotsPainted = plotsPainted && lab->plotPaints.paints >= before + 2;
      },
      // The same move with its repaint left to the untimed event loop: the
      // share of sampling the curves again and handing them to the charts.
      [&away] {
        LabScene &scene = lab->plotScene;
        scene.setPoint(LabScene::End, nudged(scene.point(LabScene::End), away));
      },
      [] { lab->splineViewer->frame(); },
      [&splineStream] { replayed(*lab->splineViewer, splineStream); },
      [&away] {
        nudgeInnerPoint(lab->splineScene, away);
        lab->splineViewer->frame();
      },
      // Its table alone, without the strips and the frame.
      [&away] { nudgeInnerPoint(lab->splineTableScene, away); },
  };
  constexpr std::size_t count = std::size(variants);
  double seconds[count] = {};
  std::size_t first = 0;
  for (auto _ : state) {
    double own = 0.0;
    for (std::size_t k = 0; k < count; ++k) {
      const std::size_t variant = (first + k) % count;
      const double s = secondsOf(variants[variant]);
      QCoreApplication::processEvents();
      seconds[variant] += s;
      if (variant == 0)
        own = s;
    }
    first = (first + 1) % count;
    away = !away;
    state.SetIterationTime(own);
  }
  if (!plotsPainted)
    state.SkipWithError("the plots were not repainted within the step");
  using benchmark::Counter;
  const char *const names[] = {"own_us",        "replay_us",        "rebuild_us",
                               "plots_u_us",    "drag_frame_us",    "plots_drag_us",
                               "plots_resample_us", "spline_own_us", "spline_replay_us",
                               "spline_drag_us", "spline_table_us"};
  static_assert(std::size(names) == count, "one name for each variant");
  for (std::size_t k = 0; k < count; ++k)
    state.counters[names[k]] = Counter(seconds[k] * 1e6, Counter::kAvgIterations);
  state.counters["own/replay"] = seconds[0] / seconds[1];
  state.counters["rebuild/own"] = seconds[2] / seconds[0];
  state.counters["plots_u/own"] = seconds[3] / seconds[0];
  state.counters["drag_frame/own"] = seconds[4] / seconds[0];
  state.counters["plots_drag/own"] = seconds[5] / seconds[0];
  state.counters["plots_resample/own"] = seconds[6] / seconds[0];
  state.counters["spline_own/replay"] = seconds[7] / seconds[8];
  state.counters["spline_drag/own"] = seconds[9] / seconds[0];
  state.counters["spline_drag/spline_own"] = seconds[9] / seconds[7];
  state.counters["spline_table/own"] = seconds[10] / seconds[0];
}

bool shown(QWidget *widget) {
  widget->show();
  const bool exposed = QTest::qWaitForWindowExposed(widget);
  QCoreApplication::processEvents();
  return exposed;
}

}  // namespace

int main(int argc, char **argv) {
  HighDpi::enableScaling();
  QApplication application(argc, argv);
  QSize viewerSize;
  QSize plotsSize;
  {
    LabWindow window;
    window.resize(1274, 730);
    if (!shown(&window))
      return 1;
    viewerSize = window.viewer()->size();
    plotsSize = window.findChild<PlotPanel *>()->size();
  }

  Lab parts;
  lab = &parts;
  parts.viewer = std::make_unique<ReplayingViewer>(&parts.viewerScene, &parts.viewerGeometry, &parts.viewerStrips);
  parts.viewer->resize(viewerSize);
  parts.splineViewer = std::make_unique<ReplayingViewer>(&parts.splineScene, &parts.splineGeometry, &parts.splineStrips);
  parts.splineViewer->resize(viewerSize);
  parts.plots = std::make_unique<PlotPanel>(&parts.plotScene, &parts.plotGeometry, &parts.plotStrips);
  parts.plots->resize(plotsSize);
  if (!shown(parts.viewer.get()) || !shown(parts.splineViewer.get()) || !shown(parts.plots.get()))
    return 1;
  for (const ParameterizationPlot *plot : {parts.plots->parameterPlot(), parts.plots->speedPlot()})
    plot->chartView()->viewport()->installEventFilter(&parts.plotPaints);
  for (LabScene *scene : {&parts.viewerScene, &parts.plotScene, &parts.tableScene})
    scene->setState(heaviest());
  parts.splineScene.setState(heaviestSpline());
  parts.splineTableScene.setState(heaviestSpline());
  if (parts.splineScene.curvePoints().size() != std::size_t(CatmullRomSpline::maxInnerPoints + 2)) {
    std::fprintf(stderr, "the spline does not hold all its points\n");
    return 1;
  }
  QCoreApplication::processEvents();
  std::printf("viewer %d x %d, plots %d x %d (as in the window at 1274 x 730)\n",
              viewerSize.width(), viewerSize.height(), plotsSize.width(), plotsSize.height());

  benchmark::RegisterBenchmark("lab/heaviest", sideBySide)
      ->UseManualTime()
      ->Repetitions(repetitions)
      ->MinTime(secondsPerRepetition)
      ->Unit(benchmark::kMicrosecond);
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter({{"own/replay", "aim at most 1.3"},
                          {"rebuild/own", "aim at most 0.5"},
                          {"plots_u/own", "aim at most 1"},
                          {"drag_frame/own", "a drag's frame: the issue's reckoning is 1.5"},
                          {"plots_drag/own", "the plots' share of a drag step"},
                          {"plots_resample/own", "of which sampling, without painting"},
                          {"spline_own/replay", "64-point spline: aim at most 1.3"},
                          {"spline_drag/own", "a spline's drag step: aim at most 0.5"},
                          {"spline_drag/spline_own", "the same against the spline's own frame"},
                          {"spline_table/own", "of which the spline's table"}});
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
