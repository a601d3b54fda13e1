// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef CORVELIN_LAB_MOTIONPLOT_H
#define CORVELIN_LAB_MOTIONPLOT_H

#include "lab/plotchartview.h"
#include "labmodel/scenestate.h"

#include <QWidget>

class LabScene;
class QComboBox;
class QLabel;
class SceneGeometry;
class StripView;
struct Motion;

// A chart along u of how the markers move: the fraction of the length
// reached ("where u lands", constant speed on the diagonal) or the
// tangential acceleration, one curve per enabled parameterization in its
// colour; or, for one parameterization chosen above the chart, its speed
// split into its factors dt/du and |C'(t)| / length, with their product.
// A dashed line stands at the current u and a dot on each curve marks the
// current value; the curves are sampled again when the curve, a point or
// a setting changes.
class MotionPlot : public QWidget {
  Q_OBJECT

public:
  enum class Quantity { Fraction, TangentialAcceleration, SpeedFactors };
  // The curves of the speed's factors, in their order.
  enum class Factor { ParameterRate, CurveRate, Speed };
  static constexpr int factorCount = 3;

  // Samples of each curve, equally spaced in u over [0, 1].
  static constexpr int curveSamples = PlotChartView::curveSamples;
  // The value axis runs no further from zero: beyond, a value (or one
  // without a bound) is drawn at the limit and the note says so.
  static constexpr double axisLimit = 8.0;

  MotionPlot(Quantity quantity, const LabScene *scene, const SceneGeometry *geometry, const StripView *view,
             QWidget *parent = nullptr);

  // As small as the chart stays legible: the dock's width is the plots
  // of its first tab's.
  QSize sizeHint() const override { return minimumSizeHint(); }

  QtCharts::QChart *chart() const { return chartView_->chart(); }
  QtCharts::QValueAxis *valueAxis() const { return chartView_->valueAxis(); }
  QtCharts::QLineSeries *uLine() const { return chartView_->uLine(); }
  // One curve a parameterization, or with the speed's factors, one a
  // factor (Factor's order); and the dot on each.
  int curveCount() const { return chartView_->curveCount(); }
  QtCharts::QLineSeries *curveSeries(int index) const { return chartView_->curve(index); }
  QtCharts::QScatterSeries *markerSeries(int index) const { return chartView_->marker(index); }
  // The diagonal of constant speed under the fractions; null elsewhere.
  QtCharts::QLineSeries *diagonal() const { return diagonal_; }
  // Whose speed is split (the speed's factors only; null elsewhere).
  QComboBox *factorsOf() const { return factorsOf_; }
  Parameterization factorsParameterization() const;
  // Under the chart, shown only while there is something to say.
  QLabel *note() const { return note_; }

  // The unclipped value of a curve at u, from the motion there.
  double valueAt(int index, double u) const;
  // What the curve shows there: within the axis, NaN drawn as zero.
  double shownValueAt(int index, double u) const;

private:
  Parameterization parameterizationOf(int index) const;
  bool isShown(int index) const;
  static double valueOf(Quantity quantity, int index, const Motion &motion);
  void resampleAll();
  void moveMarkers();

  Quantity quantity_;
  const LabScene *scene_;
  const SceneGeometry *geometry_;
  const StripView *view_;
  QLabel *note_;
  QComboBox *factorsOf_ = nullptr;
  PlotChartView *chartView_ = nullptr;
  QtCharts::QLineSeries *diagonal_ = nullptr;
  double axisBottom_ = 0.0;
  double axisTop_ = 1.0;
};

#endif
