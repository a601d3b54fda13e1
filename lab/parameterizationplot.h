// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef CORVELIN_LAB_PARAMETERIZATIONPLOT_H
#define CORVELIN_LAB_PARAMETERIZATIONPLOT_H

#include "lab/plotchartview.h"
#include "labmodel/scenestate.h"

#include <QVector>
#include <QWidget>

#include <array>

class LabScene;
class QLabel;
class SceneGeometry;
class StripView;

// One chart of a quantity along u for every enabled parameterization, each
// in its colour: t = f(u), or the speed along u relative to constant speed.
// A vertical line stands at the current u and a dot on each curve marks
// the current value. A change of u moves only the line and the dots; the
// curves are sampled again only when the curve, a point or a setting
// changes.
//
// While the cubic-bezier easing is enabled, the plot of t also shows its
// two handles and their lines to (0, 0) and (1, 1); a handle is dragged
// with the left button. The t axis grows beyond [0, 1] to show a t (or a
// handle) outside it.
class ParameterizationPlot : public QWidget {
  Q_OBJECT

public:
  enum class Quantity { Parameter, Speed };

  // Samples of each curve, equally spaced in u over [0, 1].
  static constexpr int curveSamples = PlotChartView::curveSamples;
  // The speed axis never runs higher: a speed beyond it (or without a
  // bound) is drawn at this height, and the note under the chart says so.
  static constexpr double speedAxisLimit = 8.0;

  ParameterizationPlot(Quantity quantity, const LabScene *scene,
                       const SceneGeometry *geometry, const StripView *view,
                       QWidget *parent = nullptr);

  QtCharts::QChart *chart() const { return chartView_->chart(); }
  QtCharts::QChartView *chartView() const { return chartView_; }
  QtCharts::QLineSeries *curveSeries(Parameterization p) const;
  QtCharts::QScatterSeries *markerSeries(Parameterization p) const;
  QtCharts::QLineSeries *uLine() const { return chartView_->uLine(); }
  QtCharts::QValueAxis *valueAxis() const { return chartView_->valueAxis(); }
  // Under the chart, shown only while there is something to say: the axis
  // is clipped, or the curve has no length and so no speed.
  QLabel *note() const { return note_; }

  // The value a curve shows for p at u: the quantity, at most the axis's
  // top (a speed without a bound sits there).
  double shownValueAt(Parameterization p, double u) const;

  // The cubic-bezier easing's handles and their lines (nullptr in the plot
  // of speed).
  QtCharts::QScatterSeries *handleSeries() const { return handleDots_; }
  QtCharts::QLineSeries *handleLine(int handle) const { return handleLines_[handle]; }
  // Where a value lies in the chart view's viewport.
  QPoint viewPositionOf(const QPointF &value) const { return chartView_->viewPositionOf(value); }

Q_SIGNALS:
  // A drag of a handle: its start, each move (the handles as they would
  // be), its end. The plot changes nothing itself.
  void handleDragStarted();
  void handlesDragged(const BezierHandles &handles);
  void handleDragEnded();

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  double valueAt(Parameterization p, double u) const;
  void resample(Parameterization p);
  void resampleAll();
  // The value axis's range and the note, from the enabled curves' peaks;
  // then every enabled curve published within that range.
  void publishCurves();
  void moveMarkers();
  QString clippingNote() const;
  void moveHandles();
  bool handlesShown() const;
  // The handle within reach of a press at pos, or -1.
  int handleAt(const QPoint &pos) const;

  Quantity quantity_;
  const LabScene *scene_;
  const SceneGeometry *geometry_;
  const StripView *view_;

  QLabel *note_;
  // A curve and a dot a parameterization, in their order.
  PlotChartView *chartView_;

  // Each parameterization's values at the samples, unclipped, and their
  // largest (infinite where a speed has no bound).
  std::array<QVector<double>, parameterizationCount> values_;
  std::array<double, parameterizationCount> peaks_{};
  std::array<double, parameterizationCount> lows_{};
  double axisTop_ = 1.0;
  double axisBottom_ = 0.0;
  QtCharts::QScatterSeries *handleDots_ = nullptr;
  std::array<QtCharts::QLineSeries *, 2> handleLines_{};
  int draggedHandle_ = -1;  // 0 or 1 while a handle is dragged
};

#endif
