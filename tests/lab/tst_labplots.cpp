// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The plots beside the Lab's view, read back from the charts' series: each
// enabled parameterization's t = f(u) and speed along u against the scene's
// geometry and against the distance its markers really cover, the current
// u on both charts (also during playback), the flat line of constant
// speed, and the speed axis clipped where a speed has no bound; and on the
// screen, the charts showing the current u after any steps of it, painted
// in the same pass as the 3D view, a dot on each curve at the current u,
// the titles and axis labels drawn whole and kept when a parameterization
// is switched off, and View > Plots showing and hiding them.
#include "tests/lab/shownlab.h"
#include "tests/support/uiactions.h"

#include "lab/parameterizationplot.h"
#include "labmodel/stripview.h"
#include "labmodel/parameterizations.h"
#include "labmodel/playback.h"
#include "lab/plotpanel.h"
#include "labmodel/sceneedits.h"
#include "labmodel/scenegeometry.h"
#include "lab/sidepanel.h"

#include <QAction>
#include <QCheckBox>
#include <QRadioButton>
#include <QDockWidget>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QUndoStack>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QLineSeries>
#include <QtCharts/QScatterSeries>
#include <QtCharts/QValueAxis>

#include <algorithm>
#include <cmath>
#include <memory>
#include <tuple>

using namespace QtCharts;

namespace {

using Plot = ParameterizationPlot;

constexpr Parameterization all[] = {
    Parameterization::Uniform, Parameterization::EaseIn, Parameterization::EaseOut,
    Parameterization::EaseInOut, Parameterization::ConstantSpeed};

// Bit k of a mask stands for Parameterization k.
constexpr int maskOf(std::initializer_list<Parameterization> ps) {
  int mask = 0;
  for (Parameterization p : ps)
    mask |= 1 << static_cast<int>(p);
  return mask;
}
constexpr int allFive = 0x1f;

SceneState stateOf(CurveKind curve, int enabledMask, double easeIn, double easeOut, double u,
                   bool movePoints) {
  SceneState state;
  state.curve = curve;
  for (int k = 0; k < parameterizationCount; ++k)
    state.enabled[k] = (enabledMask >> k & 1) != 0;
  state.exponents[int(Parameterization::EaseIn)] = easeIn;
  state.exponents[int(Parameterization::EaseOut)] = easeOut;
  state.u = u;
  if (movePoints) {
    state.start = Vec3f(0.31f, 0.52f, -0.2f);
    state.end = Vec3f(-0.15f, -0.05f, 0.12f);
  }
  return state;
}

double uAt(int sample) { return static_cast<double>(sample) / (Plot::curveSamples - 1); }

// Columns "curve" and "movePoints": each curve at the default points, the
// loop and the helix at moved ones too.
void addCurveRows() {
  QTest::addColumn<int>("curve");
  QTest::addColumn<bool>("movePoints");
  QTest::newRow("line") << int(CurveKind::Line) << false;
  QTest::newRow("loop") << int(CurveKind::Loop) << false;
  QTest::newRow("loop, moved points") << int(CurveKind::Loop) << true;
  QTest::newRow("helix") << int(CurveKind::Helix) << false;
  QTest::newRow("helix, moved points") << int(CurveKind::Helix) << true;
}

// For each pass of painting the window (one update request, then the paint
// events it sends), which pass painted each watched widget last.
class PaintPasses : public QObject {
public:
  PaintPasses(QWidget *window, std::vector<QWidget *> watched)
      : lastPass(watched.size(), -1), window_(window), watched_(std::move(watched)) {
    qApp->installEventFilter(this);
  }
  ~PaintPasses() override { qApp->removeEventFilter(this); }

  int passes = 0;
  std::vector<int> lastPass;

protected:
  bool eventFilter(QObject *object, QEvent *event) override {
    if (event->type() == QEvent::UpdateRequest && object == window_)
      ++passes;
    if (event->type() == QEvent::Paint)
      for (std::size_t k = 0; k < watched_.size(); ++k)
        if (object == watched_[k])
          lastPass[k] = passes;
    return false;
  }

private:
  QWidget *window_;
  std::vector<QWidget *> watched_;
};

// Lets every pending repaint of the window happen and reach the display.
void settle() {
  for (int k = 0; k < 5; ++k) {
    QCoreApplication::processEvents();
    QTest::qWait(10);
  }
}

}  // namespace

class LabPlotsTest : public QObject {
  Q_OBJECT

private Q_SLOTS:
  void init();
  void cleanup();

  void plotsFollowTheScene_data();
  void plotsFollowTheScene();
  void speedIsTheDistanceCovered_data();
  void speedIsTheDistanceCovered();
  void constantSpeedIsFlat_data();
  void constantSpeedIsFlat();
  void speedAxisClipsWhereUnbounded_data();
  void speedAxisClipsWhereUnbounded();
  void zeroLengthCurveHasNoSpeed();
  void onlyTheMarkersMoveDuringPlayback();
  void screenMatchesAWholeRepaint_data();
  void screenMatchesAWholeRepaint();
  void aStepOfUIsPaintedInOnePass();
  void chartsMatchPlotsBuiltAnew_data();
  void chartsMatchPlotsBuiltAnew();
  void legendNamesTheEnabledOnes_data();
  void legendNamesTheEnabledOnes();
  void plotsAreDockedRightOfTheView();
  void dotsMarkTheCurrentValues_data();
  void dotsMarkTheCurrentValues();
  void textsStayAfterASwitch_data();
  void textsStayAfterASwitch();
  void textsAreShownWhole_data();
  void textsAreShownWhole();
  void viewMenuShowsAndHidesThePlots_data();
  void viewMenuShowsAndHidesThePlots();

private:
  // Every series of one plot against the scene's geometry.
  void checkPlot(const Plot *plot, bool speed);
  double expectedValue(bool speed, Parameterization p, double u) const;
  // What the display shows of one chart's view, and of both side by side.
  static QImage viewOnScreen(const Plot *plot);
  QImage chartsOnScreen() const;
  // Where a value lies in a chart's view.
  QPoint placeInView(const Plot *plot, QPointF value) const;

  std::unique_ptr<ShownLab> shown;
  LabWindow *window = nullptr;
  PlotPanel *panel = nullptr;
};

void LabPlotsTest::init() {
  shown = std::make_unique<ShownLab>();
  window = shown->window;
  panel = window->findChild<PlotPanel *>();
  QVERIFY(panel != nullptr);
}

void LabPlotsTest::cleanup() {
  shown.reset();
  window = nullptr;
  panel = nullptr;
}

double LabPlotsTest::expectedValue(bool speed, Parameterization p, double u) const {
  const SceneGeometry *geometry = window->sceneGeometry();
  return speed ? geometry->speedAt(p, u) : geometry->parameterAt(p, u);
}

void LabPlotsTest::checkPlot(const Plot *plot, bool speed) {
  const LabScene *scene = window->scene();
  const double top = plot->valueAxis()->max();
  QCOMPARE(plot->valueAxis()->min(), 0.0);
  if (!speed)
    QCOMPARE(top, 1.0);
  const double u = scene->u();
  for (Parameterization p : all) {
    const QString name = Parameterizations::name(p);
    const QLineSeries *curve = plot->curveSeries(p);
    const QXYSeries *marker = plot->markerSeries(p);
    QCOMPARE(curve->name(), name);
    QCOMPARE(curve->color(), Parameterizations::colour(p));
    QCOMPARE(marker->color(), Parameterizations::colour(p));
    QVERIFY2(curve->isVisible() == scene->isEnabled(p), qPrintable(name));
    QVERIFY2(marker->isVisible() == scene->isEnabled(p), qPrintable(name));
    if (!scene->isEnabled(p))
      continue;
    const QVector<QPointF> points = curve->pointsVector();
    QCOMPARE(points.size(), Plot::curveSamples);
    for (int i = 0; i < points.size(); ++i) {
      const double expected = std::min(expectedValue(speed, p, uAt(i)), top);
      QVERIFY2(points[i].x() == uAt(i) && std::abs(points[i].y() - expected) <= 1e-9,
               qPrintable(QStringLiteral("%1 at u = %2: %3, expected %4")
                              .arg(name).arg(uAt(i)).arg(points[i].y()).arg(expected)));
    }
    QCOMPARE(marker->count(), 1);
    const double expected = std::min(expectedValue(speed, p, u), top);
    QCOMPARE(marker->at(0).x(), u);
    QVERIFY2(std::abs(marker->at(0).y() - expected) <= 1e-9,
             qPrintable(QStringLiteral("%1's marker at %2, expected %3")
                            .arg(name).arg(marker->at(0).y()).arg(expected)));
  }
  const QVector<QPointF> line = plot->uLine()->pointsVector();
  QCOMPARE(line.size(), 2);
  QCOMPARE(line[0], QPointF(u, 0.0));
  QCOMPARE(line[1], QPointF(u, top));
}

void LabPlotsTest::plotsFollowTheScene_data() {
  QTest::addColumn<int>("curve");
  QTest::addColumn<int>("enabled");
  QTest::addColumn<double>("easeIn");
  QTest::addColumn<double>("easeOut");
  QTest::addColumn<double>("u");
  QTest::addColumn<bool>("movePoints");
  using P = Parameterization;
  QTest::newRow("line, the defaults") << int(CurveKind::Line) << maskOf({P::Uniform, P::ConstantSpeed})
                                      << 2.0 << 2.0 << 0.0 << false;
  QTest::newRow("line, ease-in 3 and ease-out") << int(CurveKind::Line) << maskOf({P::EaseIn, P::EaseOut})
                                                << 3.0 << 1.5 << 0.37 << false;
  QTest::newRow("loop, all five, ease-out below 1") << int(CurveKind::Loop) << allFive << 2.0 << 0.7
                                                    << 0.65 << false;
  QTest::newRow("loop, moved points, ease-in-out") << int(CurveKind::Loop)
                                                   << maskOf({P::EaseInOut, P::Uniform}) << 2.0
                                                   << 2.0 << 0.5 << true;
  QTest::newRow("helix, all five, u = 1") << int(CurveKind::Helix) << allFive << 2.0 << 2.0 << 1.0
                                          << false;
  QTest::newRow("helix, moved points, ease-in 0.5 at u = 0")
      << int(CurveKind::Helix) << maskOf({P::EaseIn, P::ConstantSpeed}) << 0.5 << 2.0 << 0.0 << true;
  QTest::newRow("helix, exponents at their ends") << int(CurveKind::Helix)
                                                  << maskOf({P::EaseIn, P::EaseOut}) << 5.0 << 0.1
                                                  << 0.9 << true;
}

void LabPlotsTest::plotsFollowTheScene() {
  QFETCH(int, curve);
  QFETCH(int, enabled);
  QFETCH(double, easeIn);
  QFETCH(double, easeOut);
  QFETCH(double, u);
  QFETCH(bool, movePoints);
  LabScene *scene = window->scene();
  // First another state, so that every value below is a change the plots
  // must follow, not the state they were built in.
  scene->setState(stateOf(CurveKind::Loop, enabled ^ allFive, 1.3, 4.0, 0.81, !movePoints));
  scene->setState(stateOf(static_cast<CurveKind>(curve), enabled, easeIn, easeOut, u, movePoints));
  checkPlot(panel->parameterPlot(), false);
  checkPlot(panel->speedPlot(), true);

  // Then one value at a time, each through its own setter.
  scene->setU(1.0 - u);
  checkPlot(panel->parameterPlot(), false);
  checkPlot(panel->speedPlot(), true);
  scene->setExponent(Parameterization::EaseIn, easeIn * 0.5);
  scene->setExponent(Parameterization::EaseOut, easeOut * 1.5);
  checkPlot(panel->parameterPlot(), false);
  checkPlot(panel->speedPlot(), true);
  scene->setPoint(LabScene::End, Vec3f(0.2f, -0.3f, 0.05f));
  checkPlot(panel->parameterPlot(), false);
  checkPlot(panel->speedPlot(), true);
  scene->setEnabled(Parameterization::EaseInOut, !scene->isEnabled(Parameterization::EaseInOut));
  checkPlot(panel->parameterPlot(), false);
  checkPlot(panel->speedPlot(), true);
}

// The area under each plotted speed between two u is the fraction of the
// curve's length that the parameterization's marker covers between them,
// measured here from the curve's points alone.
void LabPlotsTest::speedIsTheDistanceCovered_data() {
  addCurveRows();
}

void LabPlotsTest::speedIsTheDistanceCovered() {
  QFETCH(int, curve);
  QFETCH(bool, movePoints);
  window->scene()->setState(stateOf(static_cast<CurveKind>(curve), allFive, 2.5, 1.7, 0.5, movePoints));
  const SceneGeometry *geometry = window->sceneGeometry();
  const LabCurve &shape = geometry->curve();
  auto distance = [&](double t0, double t1) {
    // Chords about as fine as the table's: much finer ones add up the
    // jitter of the Helix's single-precision points instead of its length.
    const int pieces = std::max(1, static_cast<int>(std::ceil(std::abs(t1 - t0) * 4096)));
    double sum = 0.0;
    for (int k = 0; k < pieces; ++k)
      sum += (shape.at(t0 + (t1 - t0) * (k + 1) / pieces) - shape.at(t0 + (t1 - t0) * k / pieces)).norm();
    return sum;
  };
  const double length = distance(0.0, 1.0);
  // The Helix's points jitter by about 2e-4: a window's distance is known
  // to within a few times that.
  const double jitter = 1e-3;
  const Plot *plot = panel->speedPlot();
  const double top = plot->valueAxis()->max();
  constexpr int window = 8;  // samples
  const double width = uAt(window);
  for (Parameterization p : all) {
    const QVector<QPointF> points = plot->curveSeries(p)->pointsVector();
    QCOMPARE(points.size(), Plot::curveSamples);
    for (int first = 0; first + window < Plot::curveSamples; first += window) {
      double area = 0.0;  // trapezoids
      bool clipped = false;
      for (int i = first; i < first + window; ++i) {
        area += (points[i].y() + points[i + 1].y()) / 2 * (uAt(i + 1) - uAt(i));
        clipped = clipped || points[i].y() >= top || points[i + 1].y() >= top;
      }
      if (clipped)
        continue;
      const double covered = distance(geometry->parameterAt(p, uAt(first)),
                                      geometry->parameterAt(p, uAt(first + window)));
      QVERIFY2(std::abs(area - covered / length) <= 0.01 * covered / length + jitter / length,
               qPrintable(QStringLiteral("%1 from u = %2 to %3: area %4, covered %5")
                              .arg(Parameterizations::name(p)).arg(uAt(first))
                              .arg(uAt(first) + width).arg(area).arg(covered / length)));
    }
  }
}

void LabPlotsTest::constantSpeedIsFlat_data() {
  addCurveRows();
}

void LabPlotsTest::constantSpeedIsFlat() {
  QFETCH(int, curve);
  QFETCH(bool, movePoints);
  window->scene()->setState(stateOf(static_cast<CurveKind>(curve), allFive, 2.0, 2.0, 0.3, movePoints));
  const QVector<QPointF> points =
      panel->speedPlot()->curveSeries(Parameterization::ConstantSpeed)->pointsVector();
  QCOMPARE(points.size(), Plot::curveSamples);
  for (const QPointF &point : points)
    QVERIFY2(std::abs(point.y() - 1.0) <= 0.005,
             qPrintable(QStringLiteral("%1 at u = %2").arg(point.y()).arg(point.x())));
}

void LabPlotsTest::speedAxisClipsWhereUnbounded_data() {
  QTest::addColumn<int>("curve");
  QTest::addColumn<int>("parameterization");
  QTest::addColumn<double>("exponent");
  QTest::addColumn<bool>("clipped");
  QTest::addColumn<QString>("where");
  QTest::newRow("ease-in 0.5, line") << int(CurveKind::Line) << int(Parameterization::EaseIn) << 0.5
                                     << true << QStringLiteral("u = 0");
  QTest::newRow("ease-in 0.1, helix") << int(CurveKind::Helix) << int(Parameterization::EaseIn) << 0.1
                                      << true << QStringLiteral("u = 0");
  QTest::newRow("ease-out 0.5, loop") << int(CurveKind::Loop) << int(Parameterization::EaseOut) << 0.5
                                      << true << QStringLiteral("u = 1");
  QTest::newRow("ease-in 1, line") << int(CurveKind::Line) << int(Parameterization::EaseIn) << 1.0
                                   << false << QString();
  QTest::newRow("ease-in 2, loop") << int(CurveKind::Loop) << int(Parameterization::EaseIn) << 2.0
                                   << false << QString();
  QTest::newRow("ease-out 5, line") << int(CurveKind::Line) << int(Parameterization::EaseOut) << 5.0
                                    << false << QString();
}

void LabPlotsTest::speedAxisClipsWhereUnbounded() {
  QFETCH(int, curve);
  QFETCH(int, parameterization);
  QFETCH(double, exponent);
  QFETCH(bool, clipped);
  QFETCH(QString, where);
  const auto p = static_cast<Parameterization>(parameterization);
  window->scene()->setState(stateOf(static_cast<CurveKind>(curve),
                                    maskOf({p, Parameterization::ConstantSpeed}), exponent,
                                    exponent, 0.0, false));
  const Plot *plot = panel->speedPlot();
  const QLabel *note = plot->note();
  const double top = plot->valueAxis()->max();
  double highest = 0.0;
  for (const QPointF &point : plot->curveSeries(p)->pointsVector())
    highest = std::max(highest, point.y());
  double peak = 0.0;
  for (int i = 0; i < Plot::curveSamples; ++i)
    peak = std::max(peak, window->sceneGeometry()->speedAt(p, uAt(i)));
  if (clipped) {
    QCOMPARE(top, Plot::speedAxisLimit);
    QCOMPARE(highest, top);
    QVERIFY(note->isVisible());
    QVERIFY(note->height() >= note->fontMetrics().height());
    QVERIFY2(note->text().contains(Parameterizations::name(p)), qPrintable(note->text()));
    QVERIFY2(note->text().contains(where), qPrintable(note->text()));
    QVERIFY2(note->text().contains(QString::number(Plot::speedAxisLimit)), qPrintable(note->text()));
  } else {
    QVERIFY(std::isfinite(peak));
    QCOMPARE(highest, peak);
    QVERIFY2(top >= peak && top <= Plot::speedAxisLimit,
             qPrintable(QStringLiteral("axis up to %1 for a peak of %2").arg(top).arg(peak)));
    QVERIFY(!note->isVisible());
  }
  // The marker at u = 0 sits inside the chart, at the top where the speed
  // has no bound there.
  const QPointF marker = plot->markerSeries(p)->at(0);
  QCOMPARE(marker.x(), 0.0);
  QVERIFY(marker.y() >= 0.0 && marker.y() <= top);

  // An exponent at 1 or above takes the clipping and its note away again.
  window->scene()->setExponent(Parameterization::EaseIn, 2.0);
  window->scene()->setExponent(Parameterization::EaseOut, 2.0);
  QVERIFY(!note->isVisible());
  QVERIFY(plot->valueAxis()->max() < Plot::speedAxisLimit);
}

void LabPlotsTest::zeroLengthCurveHasNoSpeed() {
  LabScene *scene = window->scene();
  // Only the Line loses all its length with both points at one place
  // (the Loop and the Helix keep their turns).
  scene->setState(stateOf(CurveKind::Line, allFive, 2.0, 2.0, 0.4, false));
  scene->setPoints(scene->point(LabScene::End), scene->point(LabScene::End));
  const Plot *speed = panel->speedPlot();
  QVERIFY(speed->note()->isVisible());
  QVERIFY2(speed->note()->text().contains(QStringLiteral("no length")), qPrintable(speed->note()->text()));
  for (Parameterization p : all)
    QVERIFY(!speed->curveSeries(p)->isVisible() && !speed->markerSeries(p)->isVisible());
  // t = f(u) stays, constant speed falling back to t = u.
  checkPlot(panel->parameterPlot(), false);
  for (const QPointF &point :
       panel->parameterPlot()->curveSeries(Parameterization::ConstantSpeed)->pointsVector())
    QCOMPARE(point.y(), point.x());

  scene->resetPoints();
  QVERIFY(!speed->note()->isVisible());
  checkPlot(speed, true);
}

// While only u changes, the curves keep their points: just the u line and
// the markers move, and they always stand at the scene's u.
void LabPlotsTest::onlyTheMarkersMoveDuringPlayback() {
  LabScene *scene = window->scene();
  scene->setState(stateOf(CurveKind::Helix, allFive, 2.0, 2.0, 0.0, false));
  std::vector<std::unique_ptr<QSignalSpy>> curveChanges;
  for (const Plot *plot : {panel->parameterPlot(), panel->speedPlot()})
    for (Parameterization p : all)
      curveChanges.push_back(
          std::make_unique<QSignalSpy>(plot->curveSeries(p), &QXYSeries::pointsReplaced));
  QSignalSpy uLineMoves(panel->speedPlot()->uLine(), &QXYSeries::pointsReplaced);
  QSignalSpy uChanges(scene, &LabScene::uChanged);

  window->playback()->play();
  for (int look = 0; look < 5; ++look) {
    QTest::qWait(60);
    checkPlot(panel->parameterPlot(), false);
    checkPlot(panel->speedPlot(), true);
  }
  window->playback()->pause();
  QVERIFY2(uChanges.count() >= 3, "playback moved u");
  QCOMPARE(uLineMoves.count(), uChanges.count());
  for (const auto &spy : curveChanges)
    QCOMPARE(spy->count(), 0);
}

QImage LabPlotsTest::viewOnScreen(const Plot *plot) {
  const QWidget *view = plot->chartView()->viewport();
  const QPoint place = view->mapTo(view->window(), QPoint(0, 0));
  return QGuiApplication::primaryScreen()
      ->grabWindow(view->window()->winId(), place.x(), place.y(), view->width(), view->height())
      .toImage()
      .convertToFormat(QImage::Format_RGB32);
}

QImage LabPlotsTest::chartsOnScreen() const {
  const QImage parts[] = {viewOnScreen(panel->parameterPlot()), viewOnScreen(panel->speedPlot())};
  QImage shot(parts[0].width() + parts[1].width(), std::max(parts[0].height(), parts[1].height()),
              QImage::Format_RGB32);
  shot.fill(Qt::black);
  int x = 0;
  for (const QImage &part : parts) {
    for (int row = 0; row < part.height(); ++row)
      std::copy_n(reinterpret_cast<const QRgb *>(part.constScanLine(row)), part.width(),
                  reinterpret_cast<QRgb *>(shot.scanLine(row)) + x);
    x += part.width();
  }
  return shot;
}

QPoint LabPlotsTest::placeInView(const Plot *plot, QPointF value) const {
  QChart *chart = plot->chart();
  const QPointF inChart = chart->mapToPosition(value, plot->uLine());
  return plot->chartView()->mapFromScene(chart->mapToScene(inChart));
}

// After u moved by steps small and large, each repainted only where the
// u line and the dots were and are, and then after a change of the
// curves, the display shows what a repaint of the whole charts shows: no
// dot, line or curve left behind, none missing.
enum class Change { None, Exponent, AxisRange, Point, Curve, WindowSize };

void LabPlotsTest::screenMatchesAWholeRepaint_data() {
  QTest::addColumn<QVector<double>>("steps");
  QTest::addColumn<int>("then");
  QTest::newRow("small steps forward") << QVector<double>{0.30, 0.301, 0.305, 0.31, 0.32}
                                       << int(Change::None);
  QTest::newRow("jumps both ways") << QVector<double>{0.9, 0.1, 0.55, 0.0, 1.0} << int(Change::None);
  QTest::newRow("at the ends") << QVector<double>{1.0, 0.999, 0.0, 0.002} << int(Change::None);
  QTest::newRow("then an exponent") << QVector<double>{0.4, 0.45} << int(Change::Exponent);
  QTest::newRow("then the speed axis's range") << QVector<double>{0.4} << int(Change::AxisRange);
  QTest::newRow("then a point") << QVector<double>{0.7} << int(Change::Point);
  QTest::newRow("then the curve") << QVector<double>{0.2, 0.8} << int(Change::Curve);
  QTest::newRow("then the window's size") << QVector<double>{0.5, 0.6} << int(Change::WindowSize);
}

void LabPlotsTest::screenMatchesAWholeRepaint() {
  QFETCH(QVector<double>, steps);
  QFETCH(int, then);
  LabScene *scene = window->scene();
  scene->setState(stateOf(CurveKind::Helix, allFive, 0.5, 3.0, 0.6, true));
  settle();
  for (double u : steps) {
    scene->setU(u);
    settle();
  }
  switch (static_cast<Change>(then)) {
  case Change::None:
    break;
  case Change::Exponent:
    scene->setExponent(Parameterization::EaseOut, 1.5);
    break;
  case Change::AxisRange:
    // No speed without a bound is left: the axis comes down from its limit.
    scene->setExponent(Parameterization::EaseIn, 2.0);
    QVERIFY(panel->speedPlot()->valueAxis()->max() < Plot::speedAxisLimit);
    break;
  case Change::Point:
    scene->setPoint(LabScene::End, Vec3f(-0.4f, 0.3f, 0.2f));
    break;
  case Change::Curve:
    scene->setCurve(CurveKind::Loop);
    break;
  case Change::WindowSize:
    window->resize(window->size() + QSize(60, -40));
    break;
  }
  settle();
  const QImage stepped = chartsOnScreen();
  for (const Plot *plot : {panel->parameterPlot(), panel->speedPlot()})
    plot->chartView()->viewport()->update();
  settle();
  const QImage whole = chartsOnScreen();
  int differing = 0;
  for (int y = 0; y < whole.height(); ++y)
    for (int x = 0; x < whole.width(); ++x)
      differing += stepped.pixel(x, y) != whole.pixel(x, y);
  if (differing != 0) {
    stepped.save(QStringLiteral("stepped.png"));
    whole.save(QStringLiteral("whole.png"));
  }
  QVERIFY2(differing == 0, qPrintable(QStringLiteral("%1 pixels differ from a whole repaint (see "
                                                     "stepped.png and whole.png)")
                                          .arg(differing)));
}

// The charts' views repaint in the same pass over the window as the 3D
// view: a pass of their own would put the whole window together again.
void LabPlotsTest::aStepOfUIsPaintedInOnePass() {
  LabScene *scene = window->scene();
  scene->setState(stateOf(CurveKind::Helix, allFive, 2.0, 2.0, 0.2, false));
  settle();
  PaintPasses passes(window, {shown->viewer, panel->parameterPlot()->chartView()->viewport(),
                              panel->speedPlot()->chartView()->viewport()});
  for (double u : {0.25, 0.5, 0.51, 0.9}) {
    const int before = passes.passes;
    scene->setU(u);
    settle();
    QVERIFY2(passes.lastPass[0] > before, "the 3D view was repainted");
    QVERIFY2(passes.lastPass[1] == passes.lastPass[0] && passes.lastPass[2] == passes.lastPass[0],
             qPrintable(QStringLiteral("u = %1: the 3D view in pass %2, the charts in passes %3 "
                                       "and %4")
                            .arg(u).arg(passes.lastPass[0]).arg(passes.lastPass[1])
                            .arg(passes.lastPass[2])));
  }
}

void LabPlotsTest::chartsMatchPlotsBuiltAnew_data() {
  QTest::addColumn<QVector<int>>("curves");
  QTest::addColumn<bool>("thenStepU");
  const QVector<int> lineToLoop{int(CurveKind::Line), int(CurveKind::Loop)};
  const QVector<int> loopToHelixToLoop{int(CurveKind::Loop), int(CurveKind::Helix),
                                       int(CurveKind::Loop)};
  QTest::newRow("loop alone, then a step of u") << QVector<int>{int(CurveKind::Loop)} << true;
  QTest::newRow("line to loop") << lineToLoop << false;
  QTest::newRow("line to loop, then a step of u") << lineToLoop << true;
  QTest::newRow("loop to helix to loop") << loopToHelixToLoop << false;
  QTest::newRow("loop to helix to loop, then a step of u") << loopToHelixToLoop << true;
}

// One curve, or curves picked one after another with their buttons, u left
// where it was or then moved a step: each chart on the screen is the one a
// plot built anew for the same scene shows, axis labels, curves, u line and
// dots alike.
void LabPlotsTest::chartsMatchPlotsBuiltAnew() {
  QFETCH(QVector<int>, curves);
  QFETCH(bool, thenStepU);
  LabScene *scene = window->scene();
  using P = Parameterization;
  scene->setState(stateOf(static_cast<CurveKind>(curves.front()),
                          maskOf({P::Uniform, P::EaseInOut, P::ConstantSpeed}), 2.0, 2.0, 0.4, false));
  settle();
  for (int curve : curves.mid(1)) {
    QTest::mouseClick(window->sidePanel()->curveButton(static_cast<CurveKind>(curve)), Qt::LeftButton);
    QCOMPARE(scene->curve(), static_cast<CurveKind>(curve));
    settle();
  }
  if (thenStepU) {
    scene->setU(0.45);
    settle();
  }
  const std::tuple<const Plot *, Plot::Quantity, QString> plots[] = {
      {panel->parameterPlot(), Plot::Quantity::Parameter, QStringLiteral("parameter")},
      {panel->speedPlot(), Plot::Quantity::Speed, QStringLiteral("speed")}};
  QStringList faults;
  for (const auto &[plot, quantity, name] : plots) {
    Plot fresh(quantity, scene, window->sceneGeometry(), window->stripView());
    fresh.resize(plot->size());
    fresh.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fresh));
    settle();
    QCOMPARE(fresh.chartView()->viewport()->size(), plot->chartView()->viewport()->size());
    const QImage shown = viewOnScreen(plot);
    const QImage expected = viewOnScreen(&fresh);
    int differing = 0;
    for (int y = 0; y < shown.height(); ++y)
      for (int x = 0; x < shown.width(); ++x)
        differing += shown.pixel(x, y) != expected.pixel(x, y);
    if (differing == 0)
      continue;
    shown.save(name + QStringLiteral("-shown.png"));
    expected.save(name + QStringLiteral("-anew.png"));
    faults << QStringLiteral("%1 pixels of the %2 plot differ from one built anew (see %2-shown.png "
                             "and %2-anew.png)")
                  .arg(differing).arg(name);
  }
  QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
}

void LabPlotsTest::legendNamesTheEnabledOnes_data() {
  QTest::addColumn<int>("enabled");
  using P = Parameterization;
  QTest::newRow("the defaults") << maskOf({P::Uniform, P::ConstantSpeed});
  QTest::newRow("all five") << allFive;
  QTest::newRow("the eases") << maskOf({P::EaseIn, P::EaseOut, P::EaseInOut});
  QTest::newRow("constant speed alone") << maskOf({P::ConstantSpeed});
  QTest::newRow("none") << 0;
}

// Under the plots, one line for each enabled parameterization in their
// order, its colour beside its name; a note where none is on. Checked
// after the whole state changes and after one switch at a time.
void LabPlotsTest::legendNamesTheEnabledOnes() {
  QFETCH(int, enabled);
  LabScene *scene = window->scene();
  auto check = [&](int mask) {
    int lastTop = -1;
    for (Parameterization p : all) {
      const QWidget *entry = panel->legendEntry(p);
      const bool on = (mask >> static_cast<int>(p) & 1) != 0;
      const QString name = Parameterizations::name(p);
      QVERIFY2(entry->isVisible() == on, qPrintable(name));
      if (!on)
        continue;
      const QList<QLabel *> labels = entry->findChildren<QLabel *>();
      QCOMPARE(labels.size(), 2);
      const QLabel *swatch = labels[0]->pixmap(Qt::ReturnByValue).isNull() ? labels[1] : labels[0];
      const QLabel *text = swatch == labels[0] ? labels[1] : labels[0];
      QCOMPARE(text->text(), name);
      const QImage square = swatch->pixmap(Qt::ReturnByValue).toImage();
      QCOMPARE(QColor(square.pixel(square.width() / 2, square.height() / 2)),
               Parameterizations::colour(p));
      QVERIFY2(swatch->geometry().right() < text->geometry().left(), "the colour stands before the name");
      const int top = entry->mapTo(panel, QPoint(0, 0)).y();
      QVERIFY2(top > lastTop, qPrintable(QStringLiteral("%1 below the one before it").arg(name)));
      lastTop = top;
      QVERIFY2(panel->rect().contains(QRect(entry->mapTo(panel, QPoint(0, 0)), entry->size())),
               qPrintable(name));
    }
    QCOMPARE(panel->noneEnabledNote()->isVisible(), mask == 0);
  };
  scene->setState(stateOf(CurveKind::Loop, enabled, 2.0, 2.0, 0.5, false));
  QCoreApplication::processEvents();
  check(enabled);
  for (Parameterization p : all) {
    enabled ^= 1 << static_cast<int>(p);
    scene->setEnabled(p, (enabled >> static_cast<int>(p) & 1) != 0);
    QCoreApplication::processEvents();
    check(enabled);
  }
}

void LabPlotsTest::plotsAreDockedRightOfTheView() {
  auto *dock = qobject_cast<QDockWidget *>(panel->parentWidget());
  QVERIFY(dock != nullptr);
  QCOMPARE(window->dockWidgetArea(dock), Qt::RightDockWidgetArea);
  QVERIFY(panel->isVisible());
  const QWidget *view = shown->viewer;
  const QRect viewRect(view->mapTo(window, QPoint(0, 0)), view->size());
  for (const Plot *plot : {panel->parameterPlot(), panel->speedPlot()}) {
    const QRect plotRect(plot->mapTo(window, QPoint(0, 0)), plot->size());
    QVERIFY(plot->isVisible());
    QVERIFY2(plotRect.left() >= viewRect.right(), "the plots lie right of the view");
    QVERIFY(window->rect().contains(plotRect));
    // The plot area has room for a curve, not just its axes.
    QVERIFY(plot->chart()->plotArea().width() > 100 && plot->chart()->plotArea().height() > 60);
  }
}

void LabPlotsTest::dotsMarkTheCurrentValues_data() {
  QTest::addColumn<int>("curve");
  QTest::addColumn<int>("enabled");
  QTest::addColumn<double>("u");
  using P = Parameterization;
  QTest::newRow("line, ease-in and ease-out") << int(CurveKind::Line) << maskOf({P::EaseIn, P::EaseOut})
                                              << 0.4;
  QTest::newRow("loop, uniform and ease-in-out") << int(CurveKind::Loop)
                                                 << maskOf({P::Uniform, P::EaseInOut}) << 0.8;
  QTest::newRow("helix, ease-out and constant speed")
      << int(CurveKind::Helix) << maskOf({P::EaseOut, P::ConstantSpeed}) << 0.3;
}

// On the screen, a dot of each enabled parameterization's colour covers
// its curve at the current u (where the curve alone would colour a thin
// line of pixels), after u has moved there.
void LabPlotsTest::dotsMarkTheCurrentValues() {
  QFETCH(int, curve);
  QFETCH(int, enabled);
  QFETCH(double, u);
  LabScene *scene = window->scene();
  scene->setState(stateOf(static_cast<CurveKind>(curve), enabled, 2.0, 2.0, 1.0 - u, false));
  settle();
  scene->setU(u);
  settle();
  constexpr int radius = 3;  // of the disc looked at, well inside the dot
  for (const Plot *plot : {panel->parameterPlot(), panel->speedPlot()}) {
    const bool speed = plot == panel->speedPlot();
    const QImage shot = viewOnScreen(plot);
    const double top = plot->valueAxis()->max();
    std::vector<std::pair<Parameterization, QPoint>> dots;
    for (Parameterization p : all)
      if (scene->isEnabled(p))
        dots.emplace_back(p, placeInView(plot, QPointF(u, std::min(expectedValue(speed, p, u), top))));
    QVERIFY2((dots[0].second - dots[1].second).manhattanLength() > 16,
             "the row's dots lie apart");
    for (const auto &[p, centre] : dots) {
      const QColor colour = Parameterizations::colour(p);
      int inDisc = 0;
      int ofColour = 0;
      for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx) {
          if (dx * dx + dy * dy > radius * radius)
            continue;
          ++inDisc;
          const QColor seen = shot.pixelColor(centre + QPoint(dx, dy));
          ofColour += std::abs(seen.red() - colour.red()) <= 16 &&
                      std::abs(seen.green() - colour.green()) <= 16 &&
                      std::abs(seen.blue() - colour.blue()) <= 16;
        }
      if (3 * ofColour < 2 * inDisc)
        shot.save(QStringLiteral("dots.png"));
      QVERIFY2(3 * ofColour >= 2 * inDisc,
               qPrintable(QStringLiteral("%1 of %2 pixels around %3's value at (%4, %5) of its "
                                         "colour (see dots.png)")
                              .arg(ofColour).arg(inDisc).arg(Parameterizations::name(p))
                              .arg(centre.x()).arg(centre.y())));
    }
  }
}

void LabPlotsTest::textsStayAfterASwitch_data() {
  QTest::addColumn<QVector<int>>("clicks");
  QTest::addColumn<bool>("thenUndo");
  using P = Parameterization;
  QTest::newRow("ease-out on and off") << QVector<int>{int(P::EaseOut), int(P::EaseOut)} << false;
  QTest::newRow("ease-out on, then undone") << QVector<int>{int(P::EaseOut)} << true;
  QTest::newRow("uniform off") << QVector<int>{int(P::Uniform)} << false;
  QTest::newRow("constant speed off, ease-in on and off")
      << QVector<int>{int(P::ConstantSpeed), int(P::EaseIn), int(P::EaseIn)} << false;
}

// After each switch, by hand or undone, every text of both charts (titles,
// axis titles and tick labels) is drawn on the screen: its place there
// holds dark pixels, not only the chart's white.
void LabPlotsTest::textsStayAfterASwitch() {
  QFETCH(QVector<int>, clicks);
  QFETCH(bool, thenUndo);
  using P = Parameterization;
  window->scene()->setState(stateOf(CurveKind::Line, maskOf({P::Uniform, P::ConstantSpeed}), 2.0, 2.0,
                                    0.5, false));
  auto checkTexts = [this](const QString &after) {
    settle();
    for (const Plot *plot : {panel->parameterPlot(), panel->speedPlot()}) {
      const QImage shot = viewOnScreen(plot);
      const QGraphicsView *view = plot->chartView();
      int texts = 0;
      for (const QGraphicsItem *item : plot->chart()->scene()->items()) {
        const auto *text = qgraphicsitem_cast<const QGraphicsTextItem *>(item);
        if (text == nullptr || !text->isVisible() || text->toPlainText().isEmpty())
          continue;
        ++texts;
        const QRect place = view->mapFromScene(text->sceneBoundingRect()).boundingRect() & shot.rect();
        bool drawn = false;
        for (int y = place.top(); y <= place.bottom() && !drawn; ++y)
          for (int x = place.left(); x <= place.right() && !drawn; ++x)
            drawn = qGray(shot.pixel(x, y)) < 100;
        if (!drawn)
          shot.save(QStringLiteral("texts.png"));
        QVERIFY2(drawn, qPrintable(QStringLiteral("after %1: \"%2\" of %3 drawn (see texts.png)")
                                       .arg(after, text->toPlainText(), plot->chart()->title())));
      }
      QVERIFY2(texts >= 3, "the chart has its title and axis titles");
    }
  };
  checkTexts(QStringLiteral("the start"));
  for (int p : clicks) {
    if (QTest::currentTestFailed())
      return;
    UiActions::clickIndicator(window->sidePanel()->parameterizationBox(static_cast<P>(p)));
    checkTexts(QStringLiteral("a click on ") + Parameterizations::name(static_cast<P>(p)));
  }
  if (thenUndo && !QTest::currentTestFailed()) {
    window->edits()->undoStack()->undo();
    checkTexts(QStringLiteral("the undo"));
  }
}

void LabPlotsTest::textsAreShownWhole_data() {
  QTest::addColumn<QSize>("windowSize");
  QTest::newRow("the window's size") << QSize();
  // What the window takes on a screen of 1024 x 600 (with View > Plots on).
  QTest::newRow("as on a 1024 x 600 screen") << QSize(1008, 560);
}

// Each chart's title and axis titles are among its texts, and no text is
// cut short.
void LabPlotsTest::textsAreShownWhole() {
  QFETCH(QSize, windowSize);
  if (windowSize.isValid())
    window->resize(windowSize);
  settle();
  const std::pair<const Plot *, QStringList> titles[] = {
      {panel->parameterPlot(), {QStringLiteral("t = f(u)"), QStringLiteral("u"), QStringLiteral("t")}},
      {panel->speedPlot(),
       {QStringLiteral("Speed along u"), QStringLiteral("u"), QStringLiteral("speed / constant speed")}}};
  for (const auto &[plot, expected] : titles) {
    QStringList shown;
    for (const QGraphicsItem *item : plot->chart()->scene()->items())
      if (const auto *text = qgraphicsitem_cast<const QGraphicsTextItem *>(item); text && text->isVisible())
        shown << text->toPlainText().simplified();  // a title may take two lines
    for (const QString &title : expected)
      QVERIFY2(shown.contains(title), qPrintable(QStringLiteral("\"%1\" among %2")
                                                     .arg(title, shown.join(QStringLiteral(", ")))));
    for (const QString &text : shown)
      QVERIFY2(!text.endsWith(QStringLiteral("...")), qPrintable(text));
  }
}

void LabPlotsTest::viewMenuShowsAndHidesThePlots_data() {
  QTest::addColumn<bool>("shownAtStart");
  QTest::newRow("shown at the start") << true;
  // As on a small screen.
  QTest::newRow("hidden at the start") << false;
}

void LabPlotsTest::viewMenuShowsAndHidesThePlots() {
  QFETCH(bool, shownAtStart);
  auto *dock = qobject_cast<QDockWidget *>(panel->parentWidget());
  QVERIFY(dock != nullptr);
  dock->setVisible(shownAtStart);
  QAction *plotsItem = nullptr;
  for (QAction *action : window->menuBar()->findChild<QMenu *>(QStringLiteral("viewMenu"))->actions())
    if (action->text().remove(QLatin1Char('&')) == QStringLiteral("Plots"))
      plotsItem = action;
  QVERIFY2(plotsItem != nullptr, "View > Plots");
  QVERIFY2(plotsItem->isEnabled(), "View > Plots can be chosen");
  QVERIFY(plotsItem->isCheckable());
  // Chosen twice: the plots' visibility changes and then comes back.
  for (int choices = 0; choices <= 2; ++choices) {
    if (choices > 0)
      plotsItem->trigger();
    settle();
    const bool shown = shownAtStart != (choices == 1);
    QCOMPARE(plotsItem->isChecked(), shown);
    QCOMPARE(panel->isVisible(), shown);
    if (shown)
      QVERIFY(panel->parameterPlot()->chart()->plotArea().height() > 60);
  }
}

QTEST_MAIN(LabPlotsTest)
#include "tst_labplots.moc"
