// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "lab/parameterizationplot.h"

#include "labmodel/labscene.h"
#include "labmodel/parameterizations.h"
#include "labmodel/scenegeometry.h"
#include "labmodel/stripview.h"

#include <QLabel>
#include <QMouseEvent>
#include <QStringList>
#include <QVBoxLayout>
#include <QtCharts/QLineSeries>
#include <QtCharts/QScatterSeries>
#include <QtCharts/QValueAxis>

#include <algorithm>
#include <cmath>
#include <limits>

using namespace QtCharts;

namespace {

constexpr int curveWidth = 1;

// The speed axis's top for the largest speed shown: some room above it,
// never below 1.5 (so the line of constant speed stays clear of the top),
// a whole number of ticks, at most the limit.
double tickStep(double top) { return top <= 2.5 ? 0.5 : top <= 5.0 ? 1.0 : 2.0; }

double speedAxisTop(double peak) {
  if (!(peak <= ParameterizationPlot::speedAxisLimit))
    return ParameterizationPlot::speedAxisLimit;
  const double top = std::ceil(std::max(peak * 1.1, 1.5) * 2.0) / 2.0;
  const double step = tickStep(top);
  return std::min(std::ceil(top / step) * step,
                  ParameterizationPlot::speedAxisLimit);
}

// The t axis's end for the lowest or highest value it shows: a whole
// quarter beyond it.
double tAxisEnd(double value, bool top) {
  return top ? std::ceil(value * 4.0) / 4.0 : std::floor(value * 4.0) / 4.0;
}

// How near a press must come to a handle to take it, in pixels.
constexpr double handleReach = 10.0;

Parameterization parameterization(int k) {
  return static_cast<Parameterization>(k);
}

}  // namespace

ParameterizationPlot::ParameterizationPlot(Quantity quantity,
                                           const LabScene *scene,
                                           const SceneGeometry *geometry,
                                           const StripView *view, QWidget *parent)
    : QWidget(parent), quantity_(quantity), scene_(scene), geometry_(geometry), view_(view),
      note_(new QLabel(this)),
      // The speed's axis title in two lines: on one, it is cut short on a
      // small screen.
      chartView_(new PlotChartView(
          quantity == Quantity::Speed ? tr("Speed along u") : tr("t = f(u)"),
          quantity == Quantity::Speed ? tr("speed /<br>constant speed") : tr("t"), this)) {
  const bool speed = quantity_ == Quantity::Speed;
  QValueAxis *valueAxis = chartView_->valueAxis();
  valueAxis->setRange(0.0, 1.0);
  valueAxis->setTickType(QValueAxis::TicksDynamic);
  valueAxis->setTickAnchor(0.0);
  valueAxis->setTickInterval(speed ? 0.5 : 0.25);

  QStringList names;
  QVector<QColor> colours;
  for (int k = 0; k < parameterizationCount; ++k) {
    names << Parameterizations::name(parameterization(k));
    colours << Parameterizations::colour(parameterization(k));
  }
  chartView_->addCurves(names, colours);
  for (int k = 0; k < parameterizationCount; ++k)
    chartView_->curve(k)->setPen(QPen(colours[k], curveWidth));
  if (!speed) {
    const QColor colour = Parameterizations::colour(Parameterization::CubicBezier);
    for (QLineSeries *&line : handleLines_) {
      line = new QLineSeries;
      line->setPen(QPen(colour, 1));
      chartView_->attach(line);
    }
    handleDots_ = new QScatterSeries;
    handleDots_->setMarkerShape(QScatterSeries::MarkerShapeRectangle);
    handleDots_->setMarkerSize(PlotChartView::markerSize);
    handleDots_->setColor(Qt::white);
    handleDots_->setBorderColor(colour);
    chartView_->attach(handleDots_);
  }
  chartView_->repaintOnlyWhereAsked();
  note_->setWordWrap(true);
  note_->setVisible(false);
  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(chartView_, 1);
  layout->addWidget(note_);
  chartView_->viewport()->installEventFilter(this);

  connect(scene_, &LabScene::uChanged, this, &ParameterizationPlot::moveMarkers);
  connect(scene_, &LabScene::parameterizationChanged, this,
          [this](Parameterization p) {
            resample(p);
            publishCurves();
          });
  connect(geometry_, &SceneGeometry::geometryChanged, this, [this] {
    resampleAll();
    publishCurves();
  });
  connect(view_, &StripView::shownChanged, this, [this] {
    resampleAll();
    publishCurves();
  });
  connect(view_, &StripView::changed, this, &ParameterizationPlot::moveMarkers);
  resampleAll();
  publishCurves();
}

QLineSeries *ParameterizationPlot::curveSeries(Parameterization p) const {
  return chartView_->curve(static_cast<int>(p));
}

QScatterSeries *ParameterizationPlot::markerSeries(Parameterization p) const {
  return chartView_->marker(static_cast<int>(p));
}

double ParameterizationPlot::valueAt(Parameterization p, double u) const {
  const double value = quantity_ == Quantity::Speed ? geometry_->speedAt(p, u)
                                                    : geometry_->parameterAt(p, u);
  // A slope without a bound where the curve itself stands still has no
  // defined speed: drawn as standing still.
  return std::isnan(value) ? 0.0 : value;
}

double ParameterizationPlot::shownValueAt(Parameterization p, double u) const {
  return std::min(valueAt(p, u), axisTop_);
}

void ParameterizationPlot::resample(Parameterization p) {
  QVector<double> &values = values_[static_cast<int>(p)];
  double &peak = peaks_[static_cast<int>(p)];
  double &low = lows_[static_cast<int>(p)];
  values.clear();
  peak = 0.0;
  low = 0.0;
  if (!view_->isShown(p))
    return;
  values.resize(curveSamples);
  for (int k = 0; k < curveSamples; ++k) {
    values[k] = valueAt(p, PlotChartView::sampleU(k));
    peak = std::max(peak, values[k]);
    low = std::min(low, values[k]);
  }
}

void ParameterizationPlot::resampleAll() {
  for (int k = 0; k < parameterizationCount; ++k)
    resample(parameterization(k));
}

void ParameterizationPlot::publishCurves() {
  // On a curve of zero length there is no speed to show.
  const bool shown = quantity_ == Quantity::Parameter ||
                     !geometry_->arcLengthTable().isDegenerate();
  if (quantity_ == Quantity::Speed) {
    double peak = 0.0;
    for (int k = 0; k < parameterizationCount; ++k)
      peak = std::max(peak, peaks_[k]);
    axisTop_ = speedAxisTop(peak);
    valueAxis()->setRange(0.0, axisTop_);
    valueAxis()->setTickInterval(tickStep(axisTop_));
  } else if (draggedHandle_ < 0) {
    // Held while a handle is dragged, so that the handle stays under the
    // pointer; grown to show every t and handle once it is let go.
    double low = 0.0, high = 1.0;
    for (int k = 0; k < parameterizationCount; ++k) {
      low = std::min(low, lows_[k]);
      high = std::max(high, peaks_[k]);
    }
    if (handlesShown())
      for (const double y : {scene_->handles()[1], scene_->handles()[3]}) {
        low = std::min(low, y);
        high = std::max(high, y);
      }
    axisBottom_ = tAxisEnd(low, false);
    axisTop_ = tAxisEnd(high, true);
    valueAxis()->setRange(axisBottom_, axisTop_);
    valueAxis()->setTickInterval(axisTop_ - axisBottom_ > 1.5 ? 0.5 : 0.25);
  }
  // Clipped at the top only: while a handle is dragged the axis is held,
  // and a t below it runs out of the chart rather than along its edge.
  for (int k = 0; k < parameterizationCount; ++k)
    chartView_->setCurve(k, shown ? values_[k] : QVector<double>(),
                         -std::numeric_limits<double>::infinity(), axisTop_);
  moveHandles();
  const QString text = clippingNote();
  note_->setText(text);
  note_->setVisible(!text.isEmpty());
  moveMarkers();
  chartView_->repaintAll();
}

void ParameterizationPlot::moveMarkers() {
  const double u = scene_->u();
  chartView_->moveToU(u, axisBottom_, axisTop_, [this, u](int k) {
    // Each dot at its marker's own u, which the same point on every
    // strip moves away from u.
    const Parameterization p = parameterization(k);
    const double markedU = view_->markerU(p, u);
    return QPointF(markedU, shownValueAt(p, markedU));
  });
  // Only the strip about u changed, unless the dots stand elsewhere.
  chartView_->repaintAboutU(u, view_->samePoint());
}

QString ParameterizationPlot::clippingNote() const {
  if (quantity_ != Quantity::Speed)
    return QString();
  if (geometry_->arcLengthTable().isDegenerate())
    return tr("The curve has no length (both points at one place), so there "
              "is no speed to show.");
  QStringList beyond;
  for (int k = 0; k < parameterizationCount; ++k) {
    if (!(peaks_[k] > speedAxisLimit))
      continue;
    const QString name = Parameterizations::name(parameterization(k));
    const QVector<double> &values = values_[k];
    if (std::isinf(values.front()))
      beyond << tr("%1 has no bound at u = 0").arg(name);
    else if (std::isinf(values.back()))
      beyond << tr("%1 has no bound at u = 1").arg(name);
    else
      beyond << tr("%1 reaches %2").arg(name).arg(peaks_[k], 0, 'f', 1);
  }
  if (beyond.isEmpty())
    return QString();
  return tr("Axis clipped at %1 times constant speed: %2.")
      .arg(speedAxisLimit)
      .arg(beyond.join(QStringLiteral("; ")));
}

bool ParameterizationPlot::handlesShown() const {
  return handleDots_ && view_->isShown(Parameterization::CubicBezier);
}

void ParameterizationPlot::moveHandles() {
  if (!handleDots_)
    return;
  const bool shown = handlesShown();
  const BezierHandles &h = scene_->handles();
  handleLines_[0]->replace(QVector<QPointF>{QPointF(0.0, 0.0), QPointF(h[0], h[1])});
  handleLines_[1]->replace(QVector<QPointF>{QPointF(1.0, 1.0), QPointF(h[2], h[3])});
  handleDots_->replace(QVector<QPointF>{QPointF(h[0], h[1]), QPointF(h[2], h[3])});
  for (QXYSeries *series : {static_cast<QXYSeries *>(handleLines_[0]), static_cast<QXYSeries *>(handleLines_[1]),
                            static_cast<QXYSeries *>(handleDots_)})
    series->setVisible(shown);
}

int ParameterizationPlot::handleAt(const QPoint &pos) const {
  if (!handlesShown())
    return -1;
  const BezierHandles &h = scene_->handles();
  int nearest = -1;
  double nearestDistance = handleReach;
  for (int k = 0; k < 2; ++k) {
    const QPoint at = viewPositionOf(QPointF(h[2 * k], h[2 * k + 1]));
    const double distance = std::hypot(at.x() - pos.x(), at.y() - pos.y());
    if (distance <= nearestDistance) {
      nearest = k;
      nearestDistance = distance;
    }
  }
  return nearest;
}

bool ParameterizationPlot::eventFilter(QObject *watched, QEvent *event) {
  const QEvent::Type type = event->type();
  if (watched != chartView_->viewport() ||
      (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease))
    return QWidget::eventFilter(watched, event);
  const auto *mouse = static_cast<QMouseEvent *>(event);
  switch (type) {
  case QEvent::MouseButtonPress:
    if (mouse->button() != Qt::LeftButton || draggedHandle_ >= 0)
      break;
    draggedHandle_ = handleAt(mouse->pos());
    if (draggedHandle_ < 0)
      break;
    Q_EMIT handleDragStarted();
    return true;
  case QEvent::MouseMove:
    if (draggedHandle_ < 0)
      break;
    {
      // To three decimals, as the fields and CSS show them; the scene
      // keeps the handle in range.
      const QPointF value = chartView_->valueAt(mouse->pos());
      BezierHandles handles = scene_->handles();
      handles[2 * draggedHandle_] = std::round(value.x() * 1000.0) / 1000.0;
      handles[2 * draggedHandle_ + 1] = std::round(value.y() * 1000.0) / 1000.0;
      Q_EMIT handlesDragged(handles);
    }
    return true;
  case QEvent::MouseButtonRelease:
    if (draggedHandle_ < 0 || mouse->button() != Qt::LeftButton)
      break;
    draggedHandle_ = -1;
    Q_EMIT handleDragEnded();
    // The axis, held during the drag, now shows where the handle went.
    publishCurves();
    return true;
  default:
    break;
  }
  return QWidget::eventFilter(watched, event);
}
