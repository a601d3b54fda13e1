// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The plots of how the markers move, read back from their series: where u
// lands against the arc-length table, the tangential acceleration against
// the rate of change of the plotted speed, and one parameterization's
// speed in its factors against t's rate along u and the curve's own
// derivative; each following u, the points and the settings, and the
// box that chooses them in the plots' dock.
#include "tests/lab/shownlab.h"

#include "lab/motionplot.h"
#include "lab/parameterizationplot.h"
#include "lab/plotpanel.h"
#include "labmodel/parameterizations.h"
#include "labmodel/scenegeometry.h"

#include <QComboBox>
#include <QLabel>
#include <QComboBox>
#include <QStackedWidget>
#include <QTest>
#include <QtCharts/QChart>
#include <QtCharts/QLineSeries>
#include <QtCharts/QScatterSeries>
#include <QtCharts/QValueAxis>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

using namespace QtCharts;

namespace {

using Quantity = MotionPlot::Quantity;
using Factor = MotionPlot::Factor;

double uAt(int sample) { return static_cast<double>(sample) / (MotionPlot::curveSamples - 1); }

// A rate along u from values a step apart, to second order: central
// inside, from one side at the ends. A step much finer than this one adds
// up the rounding of the values instead of their change.
constexpr double step = 1e-4;
double rateBelow(const std::function<double(double)> &value, double u) {
  return (3.0 * value(u) - 4.0 * value(u - step) + value(u - 2.0 * step)) / (2.0 * step);
}
double rateAbove(const std::function<double(double)> &value, double u) {
  return (-3.0 * value(u) + 4.0 * value(u + step) - value(u + 2.0 * step)) / (2.0 * step);
}
double rateOf(const std::function<double(double)> &value, double u) {
  if (u < step)
    return rateAbove(value, u);
  if (u > 1.0 - step)
    return rateBelow(value, u);
  return (value(u + step) - value(u - step)) / (2.0 * step);
}

// Where a spline's speed jumps at a join, the rate on either side of it.
QVector<double> ratesAround(const std::function<double(double)> &value, double u) {
  constexpr double aside = 1e-9;
  QVector<double> rates{rateOf(value, u)};
  if (u >= 3.0 * step && u <= 1.0 - 3.0 * step)
    rates << rateBelow(value, u - aside) << rateAbove(value, u + aside);
  return rates;
}

}  // namespace

class LabMotionPlotsTest : public QObject {
  Q_OBJECT

private Q_SLOTS:
  void init();
  void cleanup();

  void plotsFollowTheScene_data();
  void plotsFollowTheScene();
  void factorsFollowTheChoice();
  void zeroLengthCurveShowsNothing();
  void theChoiceShowsEachPlot();

private:
  // What a curve of a plot may show at u, from the definitions: one
  // value, or at a join of a spline, either side's.
  QVector<double> expected(const MotionPlot *plot, Quantity quantity, int index, double u) const;
  // Every curve, dot and the u line of one plot against expected().
  void checkPlot(const MotionPlot *plot, Quantity quantity);
  void checkAll();

  std::unique_ptr<ShownLab> shown;
  PlotPanel *panel = nullptr;
};

void LabMotionPlotsTest::init() {
  shown = std::make_unique<ShownLab>();
  panel = shown->window->findChild<PlotPanel *>();
  QVERIFY(panel != nullptr);
}

void LabMotionPlotsTest::cleanup() {
  shown.reset();
  panel = nullptr;
}

QVector<double> LabMotionPlotsTest::expected(const MotionPlot *plot, Quantity quantity, int index,
                                             double u) const {
  const SceneGeometry *geometry = shown->window->sceneGeometry();
  const Parameterization p = quantity == Quantity::SpeedFactors ? plot->factorsParameterization()
                                                                 : Parameterizations::at(index);
  const auto parameter = [&](double at) { return geometry->parameterAt(p, at); };
  switch (quantity) {
  case Quantity::Fraction:
    return {geometry->arcLengthTable().fractionAt(parameter(u))};
  case Quantity::TangentialAcceleration:
    return ratesAround([&](double at) { return geometry->motionAt(p, at).speed; }, u);
  case Quantity::SpeedFactors:
    break;
  }
  switch (static_cast<Factor>(index)) {
  case Factor::ParameterRate:
    return ratesAround(parameter, u);
  case Factor::CurveRate:
    return {geometry->curve().derivativesAt(parameter(u)).velocity.norm() /
            geometry->arcLengthTable().length()};
  case Factor::Speed:
    break;
  }
  // The plotted speed's, from the arc-length table; nearly the exact one.
  return {geometry->speedAt(p, u)};
}

// Whether a shown value is one of the expected ones, clipped to the axis
// as the curve is, within a share of its size.
// Where a kink lies within a quotient's step (an easing held at an end
// from some u on), the exact rate lies between the quotients on either
// side: any value between them is one.
bool matches(double shown, const QVector<double> &expected, double bottom, double top,
             double tolerance) {
  const auto [low, high] = std::minmax_element(expected.begin(), expected.end());
  const double lowest = std::clamp(*low, bottom, top), highest = std::clamp(*high, bottom, top);
  const double slack = tolerance * std::max({1.0, std::abs(lowest), std::abs(highest)});
  return shown >= lowest - slack && shown <= highest + slack;
}

void LabMotionPlotsTest::checkPlot(const MotionPlot *plot, Quantity quantity) {
  const LabScene *scene = shown->window->scene();
  const double bottom = plot->valueAxis()->min(), top = plot->valueAxis()->max();
  const bool factors = quantity == Quantity::SpeedFactors;
  QCOMPARE(plot->curveCount(), factors ? MotionPlot::factorCount : parameterizationCount);
  // Difference quotients, and the arc-length table's speeds, against exact
  // derivatives: near, not equal.
  const double tolerance = quantity == Quantity::Fraction ? 1e-9 : 1e-2;
  const double u = scene->u();
  for (int k = 0; k < plot->curveCount(); ++k) {
    const Parameterization p = factors ? plot->factorsParameterization() : Parameterizations::at(k);
    const QLineSeries *curve = plot->curveSeries(k);
    const QString name = curve->name();
    QVERIFY2(curve->isVisible() == scene->isEnabled(p), qPrintable(name));
    QVERIFY2(plot->markerSeries(k)->isVisible() == scene->isEnabled(p), qPrintable(name));
    if (!scene->isEnabled(p))
      continue;
    const QVector<QPointF> points = curve->pointsVector();
    QCOMPARE(points.size(), MotionPlot::curveSamples);
    for (int i = 0; i < points.size(); ++i) {
      const QVector<double> want = expected(plot, quantity, k, uAt(i));
      QVERIFY2(points[i].x() == uAt(i) && matches(points[i].y(), want, bottom, top, tolerance),
               qPrintable(QStringLiteral("%1 at u = %2: %3, expected %4")
                              .arg(name).arg(uAt(i)).arg(points[i].y()).arg(QString::number(want.front()) + QStringLiteral(" ") + QString::number(want.back()))));
    }
    const QXYSeries *marker = plot->markerSeries(k);
    QCOMPARE(marker->count(), 1);
    QCOMPARE(marker->at(0).x(), u);
    const QVector<double> want = expected(plot, quantity, k, u);
    QVERIFY2(matches(marker->at(0).y(), want, bottom, top, tolerance),
             qPrintable(QStringLiteral("%1's dot at %2, expected %3")
                            .arg(name).arg(marker->at(0).y()).arg(QString::number(want.front()) + QStringLiteral(" ") + QString::number(want.back()))));
  }
  const QVector<QPointF> line = plot->uLine()->pointsVector();
  QCOMPARE(line.size(), 2);
  QCOMPARE(line[0], QPointF(u, bottom));
  QCOMPARE(line[1], QPointF(u, top));
}

void LabMotionPlotsTest::checkAll() {
  checkPlot(panel->fractionPlot(), Quantity::Fraction);
  checkPlot(panel->accelerationPlot(), Quantity::TangentialAcceleration);
  checkPlot(panel->factorsPlot(), Quantity::SpeedFactors);
}

void LabMotionPlotsTest::plotsFollowTheScene_data() {
  QTest::addColumn<int>("curve");
  QTest::addColumn<double>("easeIn");
  QTest::addColumn<double>("easeOut");
  QTest::addColumn<double>("u");
  QTest::newRow("line") << int(CurveKind::Line) << 2.0 << 2.0 << 0.3;
  QTest::newRow("loop, ease-in 3") << int(CurveKind::Loop) << 3.0 << 1.5 << 0.65;
  QTest::newRow("helix at u = 1") << int(CurveKind::Helix) << 2.0 << 2.0 << 1.0;
  // Exponents of 2 and more: below, a speed grows like a root from a
  // standing start, and its difference quotients are no reference there.
  QTest::newRow("bezier at u = 0") << int(CurveKind::Bezier) << 3.0 << 4.0 << 0.0;
  QTest::newRow("spline") << int(CurveKind::Spline) << 2.0 << 3.0 << 0.42;
}

void LabMotionPlotsTest::plotsFollowTheScene() {
  QFETCH(int, curve);
  QFETCH(double, easeIn);
  QFETCH(double, easeOut);
  QFETCH(double, u);
  LabScene *scene = shown->window->scene();
  scene->setCurve(static_cast<CurveKind>(curve));
  for (int k = 0; k < parameterizationCount; ++k)
    scene->setEnabled(Parameterizations::at(k), true);
  scene->setExponent(Parameterization::EaseIn, easeIn);
  scene->setExponent(Parameterization::EaseOut, easeOut);
  scene->setU(u);
  checkAll();
  // Each change through its own setter.
  scene->setU(1.0 - u);
  checkAll();
  scene->setExponent(Parameterization::EaseIn, easeIn * 1.5);
  checkAll();
  scene->setPoint(LabScene::End, Vec3f(0.2f, -0.3f, 0.05f));
  checkAll();
  scene->setEnabled(Parameterization::ConstantSpeed, false);
  scene->setEnabled(Parameterization::EaseOut, false);
  checkAll();
  // The factors of a parameterization that is off are not drawn.
  QVERIFY(panel->factorsPlot()->note()->isVisibleTo(panel->factorsPlot()));
}

void LabMotionPlotsTest::factorsFollowTheChoice() {
  LabScene *scene = shown->window->scene();
  scene->setCurve(CurveKind::Helix);
  for (int k = 0; k < parameterizationCount; ++k)
    scene->setEnabled(Parameterizations::at(k), true);
  scene->setU(0.4);
  MotionPlot *plot = panel->factorsPlot();
  for (int k = 0; k < parameterizationCount; ++k) {
    plot->factorsOf()->setCurrentIndex(k);
    QCOMPARE(plot->factorsParameterization(), Parameterizations::at(k));
    checkPlot(plot, Quantity::SpeedFactors);
    // The size of the two factors' product is the speed, sample by sample
    // (t' is negative where an easing turns back), where neither is clipped
    // to the axis.
    const QVector<QPointF> rate = plot->curveSeries(int(Factor::ParameterRate))->pointsVector();
    const QVector<QPointF> curveRate = plot->curveSeries(int(Factor::CurveRate))->pointsVector();
    const QVector<QPointF> speed = plot->curveSeries(int(Factor::Speed))->pointsVector();
    for (int i = 0; i < speed.size(); ++i)
      if (speed[i].y() < plot->valueAxis()->max() && rate[i].y() < plot->valueAxis()->max() &&
          rate[i].y() > plot->valueAxis()->min())
        QVERIFY2(std::abs(std::abs(rate[i].y()) * curveRate[i].y() - speed[i].y()) <= 1e-9,
                 qPrintable(QStringLiteral("%1 at u = %2").arg(Parameterizations::name(Parameterizations::at(k))).arg(uAt(i))));
  }
}

void LabMotionPlotsTest::zeroLengthCurveShowsNothing() {
  LabScene *scene = shown->window->scene();
  scene->setCurve(CurveKind::Line);
  scene->setPoints(Vec3f(0.1f, 0.1f, 0.1f), Vec3f(0.1f, 0.1f, 0.1f));
  for (MotionPlot *plot : {panel->fractionPlot(), panel->accelerationPlot(), panel->factorsPlot()}) {
    for (int k = 0; k < plot->curveCount(); ++k)
      QVERIFY(!plot->curveSeries(k)->isVisible());
    QVERIFY(!plot->note()->text().isEmpty());
  }
}

void LabMotionPlotsTest::theChoiceShowsEachPlot() {
  QComboBox *choice = panel->plotChoice();
  QCOMPARE(choice->count(), panel->plotPages()->count());
  QCOMPARE(choice->currentIndex(), 0);
  panel->parentWidget()->show();
  QTest::qWait(20);
  QVERIFY(panel->parameterPlot()->isVisible());
  int page = 0;
  for (MotionPlot *plot : {panel->fractionPlot(), panel->accelerationPlot(), panel->factorsPlot()}) {
    QVERIFY(!plot->isVisible());
    choice->setCurrentIndex(++page);
    QTest::qWait(20);
    QVERIFY(plot->isVisible());
    QVERIFY(!panel->parameterPlot()->isVisible());
    QVERIFY2(plot->chart()->plotArea().height() > 60, qPrintable(plot->chart()->title()));
  }
}

QTEST_MAIN(LabMotionPlotsTest)
#include "tst_labmotionplots.moc"
