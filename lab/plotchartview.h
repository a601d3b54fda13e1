// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef CORVELIN_LAB_PLOTCHARTVIEW_H
#define CORVELIN_LAB_PLOTCHARTVIEW_H

#include <QList>
#include <QRect>
#include <QVector>
#include <QtCharts/QChartView>

#include <functional>

class QGraphicsItem;
QT_CHARTS_BEGIN_NAMESPACE
class QLineSeries;
class QScatterSeries;
class QValueAxis;
class QXYSeries;
QT_CHARTS_END_NAMESPACE

// The chart of a plot along u and the view that shows it: u from 0 to 1
// along the bottom, the plot's quantity up the left, its curves, the
// dashed line at the current u and a dot on each curve. What the plot
// shows on them, and their colours, is the plot's.
//
// A plot whose view must repaint little when u moves asks for it once its
// series are attached; it then says itself which part to repaint.
class PlotChartView : public QtCharts::QChartView {
  Q_OBJECT

public:
  // Samples of each curve, equally spaced in u over [0, 1].
  static constexpr int curveSamples = 257;
  static double sampleU(int sample) { return static_cast<double>(sample) / (curveSamples - 1); }
  // The dot's width in pixels.
  static constexpr double markerSize = 10.0;

  PlotChartView(const QString &title, const QString &valueTitle, QWidget *parent);

  QtCharts::QValueAxis *valueAxis() const { return valueAxis_; }
  QtCharts::QLineSeries *uLine() const { return uLine_; }
  int curveCount() const { return curves_.size(); }
  QtCharts::QLineSeries *curve(int index) const { return curves_[index]; }
  QtCharts::QScatterSeries *marker(int index) const { return markers_[index]; }

  // Drawn over what was attached before, against both axes.
  void attach(QtCharts::QXYSeries *series);
  // A curve for each name, the u line over them and a dot over each. A dot
  // given its colour here is coloured before the chart's theme styles it
  // and keeps a border of 1 px; one coloured later (setMarkerColour) has
  // the theme's border of 2 px.
  void addCurves(const QStringList &names, const QVector<QColor> &dotColours = {});
  // The dot's border darker, apart from the curve of the same colour.
  void setMarkerColour(int index, const QColor &colour);
  // A curve's samples, NaN drawn as zero, within [bottom, top], with its
  // dot; no samples hide both.
  void setCurve(int index, const QVector<double> &samples, double bottom, double top);
  // The u line from bottom to top at u, and each shown dot where dotAt
  // puts it.
  void moveToU(double u, double bottom, double top, const std::function<QPointF(int)> &dotAt);
  // A legend under the chart names the curves (the chart has none else).
  void nameCurvesInLegend();

  // Where a value lies in the viewport, and the value at a place there.
  QPoint viewPositionOf(const QPointF &value) const;
  QPointF valueAt(const QPoint &pos) const;

  // From here on the view repaints only what the calls below say: once
  // every series is attached.
  void repaintOnlyWhereAsked();
  // After a move to u: the strip about u and the one it left, or the
  // whole view while the dots stand away from u.
  void repaintAboutU(double u, bool dotsAwayFromU);
  // After anything else changed.
  void repaintAll();

private:
  // The part of the view that the u line and the dots at u cover.
  QRect uStrip(double u) const;
  // Whether an item of the chart's scene belongs to what moves with u.
  bool movesWithU(const QGraphicsItem *item) const;

  QtCharts::QValueAxis *uAxis_;
  QtCharts::QValueAxis *valueAxis_;
  QtCharts::QLineSeries *uLine_;
  QVector<QtCharts::QLineSeries *> curves_;
  QVector<QtCharts::QScatterSeries *> markers_;
  // What the chart had before the u line and the dots, and what it made
  // from then on.
  QList<QGraphicsItem *> standingItems_;
  QList<QGraphicsItem *> movingItems_;
  QRect shownUStrip_;
};

#endif
