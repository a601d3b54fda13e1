// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The easing designer in the Lab's window: the cubic-bezier handles
// dragged in the plot of t (the strip follows; one undo step takes the
// drag back), drawn only while the cubic-bezier easing is shown, a preset
// and a named easing chosen from the side panel, Copy as CSS, the switch
// to ease along distance, and the t axis grown for a t beyond [0, 1].
#include "tests/lab/shownlab.h"
#include "tests/support/bezierreference.h"
#include "tests/support/uiactions.h"
#include "lab/parameterizationplot.h"
#include "lab/plotpanel.h"
#include "lab/readouttable.h"
#include "lab/sidepanel.h"
#include "labmodel/sceneedits.h"
#include "labmodel/scenegeometry.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QUndoStack>
#include <QtCharts/QChartView>
#include <QtCharts/QLineSeries>
#include <QtCharts/QScatterSeries>
#include <QtCharts/QValueAxis>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

constexpr double pi = 3.14159265358979323846;

void sendMouse(QWidget *widget, QEvent::Type type, const QPoint &at, Qt::MouseButtons held) {
  QMouseEvent event(type, at, widget->mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                    held, Qt::NoModifier);
  QApplication::sendEvent(widget, &event);
}

// A left drag in steps, as a hand makes it.
void drag(QWidget *widget, const QPoint &from, const QPoint &to) {
  sendMouse(widget, QEvent::MouseButtonPress, from, Qt::LeftButton);
  for (int k = 1; k <= 8; ++k)
    sendMouse(widget, QEvent::MouseMove, from + (to - from) * k / 8, Qt::LeftButton);
  sendMouse(widget, QEvent::MouseButtonRelease, to, Qt::NoButton);
}

}  // namespace

class LabEasingDesignerTest : public QObject {
  Q_OBJECT

private Q_SLOTS:
  void init();
  void cleanup();
  void draggedHandleMovesTheStripAndIsOneStep();
  void handlesAreShownOnlyWithTheirEasing();
  void presetAndCopyAsCss();
  void namedEasingFromThePanel();
  void alongDistanceFromThePanel();
  void tAxisGrowsToShowTheTrueT();
  void tAxisIsHeldWhileAHandleIsDragged();

private:
  QImage frame() {
    shown->renderFrame();
    return shown->viewer->grabFramebuffer();
  }

  std::unique_ptr<ShownLab> shown;
  LabWindow *window = nullptr;
  ParameterizationPlot *plot = nullptr;
  QWidget *plotViewport = nullptr;
};

void LabEasingDesignerTest::init() {
  shown = std::make_unique<ShownLab>();
  window = shown->window;
  auto *panel = window->findChild<PlotPanel *>();
  QVERIFY(panel != nullptr);
  plot = panel->parameterPlot();
  plotViewport = plot->chartView()->viewport();
}

void LabEasingDesignerTest::cleanup() {
  shown.reset();
  window = nullptr;
  plot = nullptr;
}

void LabEasingDesignerTest::draggedHandleMovesTheStripAndIsOneStep() {
  LabScene *scene = window->scene();
  QUndoStack *steps = window->edits()->undoStack();
  UiActions::clickIndicator(window->sidePanel()->parameterizationBox(Parameterization::CubicBezier));
  QVERIFY(scene->isEnabled(Parameterization::CubicBezier));
  scene->setU(0.3);
  const QImage before = frame();
  const int stepsBefore = steps->count();
  const double tBefore = window->sceneGeometry()->parameterAt(Parameterization::CubicBezier, 0.3);

  // The first handle, (0.25, 0.1), up to about (0.1, 0.9): an easing that
  // starts fast.
  drag(plotViewport, plot->viewPositionOf({0.25, 0.1}), plot->viewPositionOf({0.1, 0.9}));
  const BezierHandles moved = scene->handles();
  QVERIFY2(std::abs(moved[0] - 0.1) < 0.02 && std::abs(moved[1] - 0.9) < 0.02,
           qPrintable(QStringLiteral("%1, %2").arg(moved[0]).arg(moved[1])));
  QCOMPARE(moved[2], 0.25);
  QCOMPARE(moved[3], 1.0);
  QCOMPARE(window->sidePanel()->handleField(1)->value(), moved[1]);
  // t as the reference works it out for the handles the drag left.
  const double t = window->sceneGeometry()->parameterAt(Parameterization::CubicBezier, 0.3);
  QVERIFY(std::abs(t - double(BezierReference::referenceT({moved[0], moved[1], moved[2], moved[3]}, 0.3))) < 1e-7);
  QVERIFY(t > tBefore + 0.1);
  QVERIFY2(frame() != before, "the strip did not move");
  QCOMPARE(steps->count(), stepsBefore + 1);
  QCOMPARE(steps->undoText(), QStringLiteral("Move cubic-bezier handles"));

  steps->undo();
  QCOMPARE(scene->handles(), Parameterizations::defaultHandles);
  QVERIFY(frame() == before);
}

void LabEasingDesignerTest::handlesAreShownOnlyWithTheirEasing() {
  LabScene *scene = window->scene();
  QVERIFY(!scene->isEnabled(Parameterization::CubicBezier));
  QVERIFY(!plot->handleSeries()->isVisible() && !plot->handleLine(0)->isVisible());
  const int stepsBefore = window->edits()->undoStack()->count();
  drag(plotViewport, plot->viewPositionOf({0.25, 0.1}), plot->viewPositionOf({0.1, 0.9}));
  QCOMPARE(scene->handles(), Parameterizations::defaultHandles);
  QCOMPARE(window->edits()->undoStack()->count(), stepsBefore);

  window->edits()->setEnabled(Parameterization::CubicBezier, true);
  QVERIFY(plot->handleSeries()->isVisible() && plot->handleLine(1)->isVisible());
  // Each handle's line from its end of the curve.
  QCOMPARE(plot->handleLine(0)->points(), (QList<QPointF>{{0.0, 0.0}, {0.25, 0.1}}));
  QCOMPARE(plot->handleLine(1)->points(), (QList<QPointF>{{1.0, 1.0}, {0.25, 1.0}}));
  // A press away from both handles takes neither.
  drag(plotViewport, plot->viewPositionOf({0.6, 0.3}), plot->viewPositionOf({0.8, 0.5}));
  QCOMPARE(scene->handles(), Parameterizations::defaultHandles);
}

void LabEasingDesignerTest::presetAndCopyAsCss() {
  SidePanel *panel = window->sidePanel();
  QComboBox *presets = panel->presetBox();
  QCOMPARE(presets->currentText(), QStringLiteral("ease"));
  // The arrow key on the closed list takes the next preset, ease-in.
  presets->setFocus();
  QTest::keyClick(presets, Qt::Key_Down);
  QCOMPARE(window->scene()->handles(), (BezierHandles{0.42, 0.0, 1.0, 1.0}));
  QCOMPARE(panel->handleField(0)->value(), 0.42);
  QCOMPARE(panel->handleField(2)->value(), 1.0);
  QCOMPARE(window->edits()->undoStack()->undoText(), QStringLiteral("Change cubic-bezier handles"));

  QTest::mouseClick(panel->copyCssButton(), Qt::LeftButton);
  QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("cubic-bezier(0.42, 0, 1, 1)"));

  // Typed handles are no preset.
  QDoubleSpinBox *y1 = panel->handleField(1);
  y1->selectAll();
  QTest::keyClicks(y1, QStringLiteral("-0.5"));
  QTest::keyClick(y1, Qt::Key_Return);
  QCOMPARE(window->scene()->handles()[1], -0.5);
  QCOMPARE(presets->currentIndex(), -1);
  QTest::mouseClick(panel->copyCssButton(), Qt::LeftButton);
  QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("cubic-bezier(0.42, -0.5, 1, 1)"));
}

void LabEasingDesignerTest::namedEasingFromThePanel() {
  LabScene *scene = window->scene();
  UiActions::clickIndicator(window->sidePanel()->parameterizationBox(Parameterization::Named));
  QComboBox *names = window->sidePanel()->namedEasingBox();
  QCOMPARE(names->currentText(), QStringLiteral("easeOutBounce"));
  names->setFocus();
  QTest::keyClick(names, Qt::Key_Up);
  QTest::keyClick(names, Qt::Key_Up);
  QCOMPARE(names->currentText(), QStringLiteral("easeInOutElastic"));
  QCOMPARE(Parameterizations::namedEasingName(scene->namedEasing()), QStringLiteral("easeInOutElastic"));
  QCOMPARE(window->edits()->undoStack()->undoText(), QStringLiteral("Choose easeInOutElastic"));
  // The readout at u = 0.25, from the cheat sheet's formula:
  // -(2^(20u - 10) sin((20u - 11.125) 2 pi / 4.5)) / 2.
  scene->setU(0.25);
  const double expected = -(std::exp2(20 * 0.25 - 10) * std::sin((20 * 0.25 - 11.125) * 2 * pi / 4.5)) / 2;
  QCOMPARE(window->sidePanel()->readoutTable()->parameterValue(Parameterization::Named)->text(),
           QString::number(expected, 'f', 3));
  // Each choice is a step of its own.
  window->edits()->undoStack()->undo();
  QCOMPARE(names->currentText(), QStringLiteral("easeInBounce"));
  window->edits()->undoStack()->undo();
  QCOMPARE(names->currentText(), QStringLiteral("easeOutBounce"));
}

void LabEasingDesignerTest::alongDistanceFromThePanel() {
  LabScene *scene = window->scene();
  scene->setCurve(CurveKind::Loop);
  window->edits()->setEnabled(Parameterization::EaseInOut, true);
  QCheckBox *along = window->sidePanel()->alongDistanceBox(Parameterization::EaseInOut);
  QVERIFY(along && !window->sidePanel()->alongDistanceBox(Parameterization::Uniform));
  scene->setU(0.3);
  ReadoutTable *readouts = window->sidePanel()->readoutTable();
  const QString plainFraction = readouts->fractionValue(Parameterization::EaseInOut)->text();
  UiActions::clickIndicator(along);
  QVERIFY(scene->isAlongDistance(Parameterization::EaseInOut));
  // The fraction of the length reached is f(0.3) = 3 (0.3)^2 - 2 (0.3)^3.
  QCOMPARE(readouts->fractionValue(Parameterization::EaseInOut)->text(), QStringLiteral("0.216"));
  QVERIFY(plainFraction != QStringLiteral("0.216"));
  window->edits()->undoStack()->undo();
  QVERIFY(!along->isChecked());
}

void LabEasingDesignerTest::tAxisGrowsToShowTheTrueT() {
  LabScene *scene = window->scene();
  window->edits()->setEnabled(Parameterization::CubicBezier, true);
  window->edits()->setHandles({0.3, -0.6, 0.7, 1.6});
  QVERIFY(plot->valueAxis()->min() <= -0.6 && plot->valueAxis()->max() >= 1.6);
  // t at u = 0.15 is below 0: the readout says so, the marker holds at
  // the start and its fraction is 0.
  scene->setU(0.15);
  const double t = double(BezierReference::referenceT({0.3, -0.6, 0.7, 1.6}, 0.15));
  QVERIFY(t < -0.05);
  ReadoutTable *readouts = window->sidePanel()->readoutTable();
  QCOMPARE(readouts->parameterValue(Parameterization::CubicBezier)->text(), QString::number(t, 'f', 3));
  QCOMPARE(readouts->fractionValue(Parameterization::CubicBezier)->text(), QStringLiteral("0.000"));
  QVERIFY(std::abs(plot->markerSeries(Parameterization::CubicBezier)->at(0).y() - t) < 1e-9);
  window->edits()->setHandles(Parameterizations::defaultHandles);
  QCOMPARE(plot->valueAxis()->min(), 0.0);
  QCOMPARE(plot->valueAxis()->max(), 1.0);
}

// While a handle is dragged the t axis stays as it was, so that the
// handle stays under the pointer: the curve keeps its true t below the
// axis (it runs out of the chart, not along its edge) and the axis grows
// to show it once the handle is let go.
void LabEasingDesignerTest::tAxisIsHeldWhileAHandleIsDragged() {
  window->edits()->setEnabled(Parameterization::CubicBezier, true);
  QCOMPARE(plot->valueAxis()->min(), 0.0);
  const QPoint from = plot->viewPositionOf({0.25, 0.1});
  const QPoint to = plot->viewPositionOf({0.25, -0.6});
  sendMouse(plotViewport, QEvent::MouseButtonPress, from, Qt::LeftButton);
  for (int k = 1; k <= 8; ++k)
    sendMouse(plotViewport, QEvent::MouseMove, from + (to - from) * k / 8, Qt::LeftButton);
  QVERIFY(window->scene()->handles()[1] < -0.5);
  QCOMPARE(plot->valueAxis()->min(), 0.0);
  const QtCharts::QLineSeries *curve = plot->curveSeries(Parameterization::CubicBezier);
  double lowest = 0.0;
  for (const QPointF &point : curve->pointsVector())
    lowest = std::min(lowest, point.y());
  QVERIFY2(lowest < -0.05, qPrintable(QStringLiteral("lowest t drawn: %1").arg(lowest)));
  sendMouse(plotViewport, QEvent::MouseButtonRelease, to, Qt::NoButton);
  QVERIFY(plot->valueAxis()->min() <= lowest);
}

QTEST_MAIN(LabEasingDesignerTest)
#include "tst_labeasingdesigner.moc"
