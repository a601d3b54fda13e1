// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "lab/plotchartview.h"

#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QRegion>
#include <QStringList>
#include <QtCharts/QChart>
#include <QtCharts/QLegend>
#include <QtCharts/QLegendMarker>
#include <QtCharts/QLineSeries>
#include <QtCharts/QScatterSeries>
#include <QtCharts/QValueAxis>

#include <algorithm>
#include <cmath>

using namespace QtCharts;

PlotChartView::PlotChartView(const QString &title, const QString &valueTitle, QWidget *parent)
    : QChartView(new QChart, parent), uAxis_(new QValueAxis), valueAxis_(new QValueAxis),
      uLine_(new QLineSeries) {
  chart()->setTitle(title);
  chart()->setMargins(QMargins(2, 2, 2, 2));
  chart()->setBackgroundRoundness(0);
  // One legend for the parameterizations lies under the plots (the
  // panel's): a chart's own would not fit five names in the dock's width.
  chart()->legend()->hide();

  uAxis_->setRange(0.0, 1.0);
  uAxis_->setTickCount(5);
  uAxis_->setLabelFormat(QStringLiteral("%.2g"));
  uAxis_->setTitleText(tr("u"));
  valueAxis_->setLabelFormat(QStringLiteral("%.2g"));
  valueAxis_->setTitleText(valueTitle);
  chart()->addAxis(uAxis_, Qt::AlignBottom);
  chart()->addAxis(valueAxis_, Qt::AlignLeft);

  setRenderHint(QPainter::Antialiasing);
  setMinimumSize(170, 150);
}

void PlotChartView::attach(QXYSeries *series) {
  chart()->addSeries(series);
  series->attachAxis(uAxis_);
  series->attachAxis(valueAxis_);
}

void PlotChartView::addCurves(const QStringList &names, const QVector<QColor> &dotColours) {
  for (const QString &name : names) {
    auto *curve = new QLineSeries;
    curve->setName(name);
    curves_.append(curve);
    attach(curve);
  }
  standingItems_ = chart()->childItems();
  // Under the dots, which lie on it.
  uLine_->setPen(QPen(Qt::darkGray, 1, Qt::DashLine));
  uLine_->append({QPointF(0.0, 0.0), QPointF(0.0, 1.0)});
  attach(uLine_);
  for (int k = 0; k < curves_.size(); ++k) {
    // A scatter series: a line series of one point draws nothing, even
    // with its points visible.
    auto *marker = new QScatterSeries;
    marker->setMarkerShape(QScatterSeries::MarkerShapeCircle);
    marker->setMarkerSize(markerSize);
    marker->append(0.0, 0.0);  // moved, never added or removed
    markers_.append(marker);
    if (k < dotColours.size())
      setMarkerColour(k, dotColours[k]);
    attach(marker);
  }
}

void PlotChartView::setMarkerColour(int index, const QColor &colour) {
  markers_[index]->setColor(colour);
  markers_[index]->setBorderColor(colour.darker(150));
}

void PlotChartView::setCurve(int index, const QVector<double> &samples, double bottom, double top) {
  const bool shown = !samples.isEmpty();
  if (shown) {
    QVector<QPointF> points(samples.size());
    for (int i = 0; i < samples.size(); ++i) {
      const double value = std::isnan(samples[i]) ? 0.0 : samples[i];
      points[i] = QPointF(sampleU(i), std::clamp(value, bottom, top));
    }
    curves_[index]->replace(points);
  }
  curves_[index]->setVisible(shown);
  markers_[index]->setVisible(shown);
}

void PlotChartView::moveToU(double u, double bottom, double top,
                            const std::function<QPointF(int)> &dotAt) {
  // Both ends in one replacement: end by end, the chart works out the
  // line's shape once per end, which measured slower than the small vector.
  uLine_->replace(QVector<QPointF>{QPointF(u, bottom), QPointF(u, top)});
  for (int k = 0; k < markers_.size(); ++k)
    if (markers_[k]->isVisible())
      markers_[k]->replace(0, dotAt(k));
}

void PlotChartView::nameCurvesInLegend() {
  chart()->legend()->show();
  chart()->legend()->setAlignment(Qt::AlignBottom);
  for (QAbstractSeries *series : chart()->series())
    // Compared as series: a cast of the others would not be one.
    if (std::find(curves_.begin(), curves_.end(), series) == curves_.end())
      for (QLegendMarker *entry : chart()->legend()->markers(series))
        entry->setVisible(false);
}

QPoint PlotChartView::viewPositionOf(const QPointF &value) const {
  return mapFromScene(chart()->mapToScene(chart()->mapToPosition(value, uLine_)));
}

QPointF PlotChartView::valueAt(const QPoint &pos) const {
  return chart()->mapToValue(chart()->mapFromScene(mapToScene(pos)), uLine_);
}

void PlotChartView::repaintOnlyWhereAsked() {
  // The series' own items, children of the chart, live as long as the
  // series; what they hold is made anew as they change.
  for (QGraphicsItem *item : chart()->childItems())
    if (!standingItems_.contains(item))
      movingItems_.append(item);
  // The chart says itself which part of it to repaint, at once: left to
  // the view, the repaint of one of the two charts would come a pass of
  // the event loop after the 3D view's, and the whole window would be put
  // together twice for one step of u.
  setViewportUpdateMode(QGraphicsView::NoViewportUpdate);
}

void PlotChartView::repaintAboutU(double u, bool dotsAwayFromU) {
  const QRect strip = uStrip(u);
  if (dotsAwayFromU)
    viewport()->update();
  else
    viewport()->update(QRegion(strip) + shownUStrip_);
  shownUStrip_ = strip;
}

void PlotChartView::repaintAll() {
  viewport()->update();
  // A move of u repaints a tall strip of the chart: every curve, grid line
  // and axis under it then comes from a picture of itself instead of being
  // drawn again. Done after each change, since an axis makes new labels
  // when its range changes. Texts are drawn each time: a cached title or
  // axis label drew nothing any more once a series had been hidden. The u
  // line and the dots are drawn each time too: a picture of one, moved
  // with u, lands on whole pixels and no longer matches the place drawn.
  for (QGraphicsItem *item : chart()->scene()->items())
    if (item->type() != QGraphicsTextItem::Type && !movesWithU(item))
      item->setCacheMode(QGraphicsItem::DeviceCoordinateCache);
}

QRect PlotChartView::uStrip(double u) const {
  // Wide enough for the dots and the dashed line with their antialiased
  // edges, the whole height of the view.
  constexpr int halfWidth = static_cast<int>(markerSize) / 2 + 3;
  const int x = viewPositionOf(QPointF(u, 0.0)).x();
  return QRect(x - halfWidth, 0, 2 * halfWidth + 1, viewport()->height());
}

bool PlotChartView::movesWithU(const QGraphicsItem *item) const {
  return std::any_of(movingItems_.begin(), movingItems_.end(),
                     [item](const QGraphicsItem *moving) {
                       return moving == item || moving->isAncestorOf(item);
                     });
}
