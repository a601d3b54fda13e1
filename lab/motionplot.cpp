// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "lab/motionplot.h"

#include "labmodel/labscene.h"
#include "labmodel/parameterizations.h"
#include "labmodel/scenegeometry.h"
#include "labmodel/stripview.h"

#include <QComboBox>
#include <QLabel>
#include <QStringList>
#include <QVBoxLayout>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QLegend>
#include <QtCharts/QLegendMarker>
#include <QtCharts/QLineSeries>
#include <QtCharts/QScatterSeries>
#include <QtCharts/QValueAxis>

#include <algorithm>
#include <cmath>

using namespace QtCharts;

namespace {

constexpr double markerSize = 10.0;  // the dot's width in pixels

// An axis end for the largest size shown: some room beyond it, on a
// half, at least 1, at most the limit.
double axisEnd(double peak) {
  if (!(peak <= MotionPlot::axisLimit))
    return MotionPlot::axisLimit;
  return std::min(std::ceil(std::max(peak * 1.1, 1.0) * 2.0) / 2.0, MotionPlot::axisLimit);
}

}  // namespace

MotionPlot::MotionPlot(Quantity quantity, const LabScene *scene, const SceneGeometry *geometry,
                       const StripView *view, QWidget *parent)
    : QWidget(parent), quantity_(quantity), scene_(scene), geometry_(geometry), view_(view),
      chart_(new QChart), uAxis_(new QValueAxis), valueAxis_(new QValueAxis),
      uLine_(new QLineSeries), note_(new QLabel(this)) {
  const struct {
    QString title;
    QString axis;
  } texts[] = {
      {tr("Where u lands"), tr("fraction of<br>the length")},
      {tr("Tangential acceleration"), tr("d speed / du")},
      {tr("Speed in its factors"), tr("speed /<br>constant speed")},
  };
  const auto &text = texts[static_cast<int>(quantity_)];
  chart_->setTitle(text.title);
  chart_->setMargins(QMargins(2, 2, 2, 2));
  chart_->setBackgroundRoundness(0);
  uAxis_->setRange(0.0, 1.0);
  uAxis_->setTickCount(5);
  uAxis_->setLabelFormat(QStringLiteral("%.2g"));
  uAxis_->setTitleText(tr("u"));
  valueAxis_->setLabelFormat(QStringLiteral("%.2g"));
  valueAxis_->setTickCount(5);
  valueAxis_->setTitleText(text.axis);
  chart_->addAxis(uAxis_, Qt::AlignBottom);
  chart_->addAxis(valueAxis_, Qt::AlignLeft);
  const auto attach = [this](QXYSeries *series) {
    chart_->addSeries(series);
    series->attachAxis(uAxis_);
    series->attachAxis(valueAxis_);
  };

  if (quantity_ == Quantity::Fraction) {
    diagonal_ = new QLineSeries;
    diagonal_->setPen(QPen(Qt::lightGray, 1, Qt::DotLine));
    diagonal_->append({QPointF(0.0, 0.0), QPointF(1.0, 1.0)});
    attach(diagonal_);
  }
  const bool factors = quantity_ == Quantity::SpeedFactors;
  if (factors) {
    factorsOf_ = new QComboBox(this);
    factorsOf_->setObjectName(QStringLiteral("factorsOf"));
    for (int k = 0; k < parameterizationCount; ++k)
      factorsOf_->addItem(Parameterizations::name(Parameterizations::at(k)));
    factorsOf_->setCurrentIndex(Parameterizations::indexOf(Parameterization::ConstantSpeed));
    factorsOf_->setToolTip(tr("Whose speed is split into its factors"));
    // The longest name would widen the dock, and with it the window's
    // least width: names past this are cut in the closed box only.
    factorsOf_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    factorsOf_->setMinimumContentsLength(12);
  }
  const QString factorNames[factorCount] = {tr("dt/du = f′(u)"), tr("|C′(f(u))| / length"),
                                            tr("speed (their product)")};
  const int count = factors ? factorCount : parameterizationCount;
  for (int k = 0; k < count; ++k) {
    auto *curve = new QLineSeries;
    auto *marker = new QScatterSeries;
    curve->setName(factors ? factorNames[k] : Parameterizations::name(Parameterizations::at(k)));
    curves_.append(curve);
    markers_.append(marker);
    attach(curve);
  }
  uLine_->setPen(QPen(Qt::darkGray, 1, Qt::DashLine));
  attach(uLine_);
  for (QScatterSeries *marker : markers_) {
    marker->setMarkerShape(QScatterSeries::MarkerShapeCircle);
    marker->setMarkerSize(markerSize);
    marker->append(0.0, 0.0);  // moved, never added or removed
    attach(marker);
  }
  // The panel's legend names the parameterizations; the factors need
  // names of their own.
  chart_->legend()->setVisible(factors);
  chart_->legend()->setAlignment(Qt::AlignBottom);
  for (QAbstractSeries *series : chart_->series())
    // Compared as series: a cast of the others would not be one.
    if (std::find(curves_.begin(), curves_.end(), series) == curves_.end())
      for (QLegendMarker *entry : chart_->legend()->markers(series))
        entry->setVisible(false);

  chartView_ = new QChartView(chart_, this);
  chartView_->setRenderHint(QPainter::Antialiasing);
  chartView_->setMinimumSize(170, 150);
  note_->setWordWrap(true);
  note_->setVisible(false);
  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  if (factorsOf_)
    layout->addWidget(factorsOf_);
  layout->addWidget(chartView_, 1);
  layout->addWidget(note_);

  connect(scene_, &LabScene::uChanged, this, &MotionPlot::moveMarkers);
  connect(scene_, &LabScene::parameterizationChanged, this, &MotionPlot::resampleAll);
  connect(geometry_, &SceneGeometry::geometryChanged, this, &MotionPlot::resampleAll);
  connect(view_, &StripView::shownChanged, this, &MotionPlot::resampleAll);
  connect(view_, &StripView::changed, this, &MotionPlot::moveMarkers);
  if (factorsOf_)
    connect(factorsOf_, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &MotionPlot::resampleAll);
  resampleAll();
}

Parameterization MotionPlot::factorsParameterization() const {
  return factorsOf_ ? Parameterizations::at(factorsOf_->currentIndex())
                    : Parameterization::ConstantSpeed;
}

Parameterization MotionPlot::parameterizationOf(int index) const {
  return factorsOf_ ? factorsParameterization() : Parameterizations::at(index);
}

bool MotionPlot::isShown(int index) const {
  // Fractions and speeds need a length.
  return view_->isShown(parameterizationOf(index)) &&
         !geometry_->arcLengthTable().isDegenerate();
}

double MotionPlot::valueOf(Quantity quantity, int index, const Motion &motion) {
  switch (quantity) {
  case Quantity::Fraction:
    return motion.fraction;
  case Quantity::TangentialAcceleration:
    return motion.tangentialAcceleration;
  case Quantity::SpeedFactors:
    break;
  }
  const double factors[factorCount] = {motion.parameterRate, motion.curveRate, motion.speed};
  return factors[index];
}

double MotionPlot::valueAt(int index, double u) const {
  return valueOf(quantity_, index, geometry_->motionAt(parameterizationOf(index), u));
}

double MotionPlot::shownValueAt(int index, double u) const {
  const double value = valueAt(index, u);
  if (std::isnan(value))
    return 0.0;
  return std::clamp(value, axisBottom_, axisTop_);
}

void MotionPlot::resampleAll() {
  const bool factors = quantity_ == Quantity::SpeedFactors;
  QVector<QVector<double>> values(curves_.size());
  double peak = 0.0;
  for (int k = 0; k < curves_.size(); ++k) {
    if (!isShown(k))
      continue;
    values[k].resize(curveSamples);
    for (int i = 0; i < curveSamples; ++i) {
      const double value = valueAt(k, static_cast<double>(i) / (curveSamples - 1));
      values[k][i] = value;
      if (!std::isnan(value))
        peak = std::max(peak, std::abs(value));
    }
  }
  if (quantity_ == Quantity::Fraction) {
    axisBottom_ = 0.0;
    axisTop_ = 1.0;
  } else {
    axisTop_ = axisEnd(peak);
    // Acceleration is signed: zero in the middle.
    axisBottom_ = factors ? 0.0 : -axisTop_;
  }
  valueAxis_->setRange(axisBottom_, axisTop_);

  QStringList clipped;
  for (int k = 0; k < curves_.size(); ++k) {
    const bool shown = !values[k].isEmpty();
    if (shown) {
      QVector<QPointF> points(curveSamples);
      for (int i = 0; i < curveSamples; ++i) {
        const double value = std::isnan(values[k][i]) ? 0.0 : values[k][i];
        points[i] = QPointF(static_cast<double>(i) / (curveSamples - 1),
                            std::clamp(value, axisBottom_, axisTop_));
      }
      curves_[k]->replace(points);
      if (std::any_of(values[k].begin(), values[k].end(),
                      [](double v) { return std::abs(v) > axisLimit; }))
        clipped << curves_[k]->name();
    }
    const QColor colour = Parameterizations::colour(parameterizationOf(k));
    // The factors in the parameterization's colour, told apart by the line.
    const Qt::PenStyle styles[factorCount] = {Qt::DashLine, Qt::DotLine, Qt::SolidLine};
    const QColor shade = factors && k == int(Factor::CurveRate) ? QColor(Qt::darkGray) : colour;
    curves_[k]->setPen(QPen(shade, factors ? 2 : 1, factors ? styles[k] : Qt::SolidLine));
    markers_[k]->setColor(shade);
    markers_[k]->setBorderColor(shade.darker(150));
    curves_[k]->setVisible(shown);
    markers_[k]->setVisible(shown);
  }

  QString text;
  if (geometry_->arcLengthTable().isDegenerate())
    text = tr("The curve has no length (both points at one place): nothing to show.");
  else if (factors && !scene_->isEnabled(factorsParameterization()))
    text = tr("%1 is off.").arg(Parameterizations::name(factorsParameterization()));
  else if (factors && !view_->isShown(factorsParameterization()))
    text = tr("%1 is hidden: another parameterization is shown alone.")
               .arg(Parameterizations::name(factorsParameterization()));
  else if (!clipped.isEmpty())
    text = tr("Axis clipped at ±%1: %2.").arg(axisLimit).arg(clipped.join(QStringLiteral(", ")));
  note_->setText(text);
  note_->setVisible(!text.isEmpty());
  moveMarkers();
}

void MotionPlot::moveMarkers() {
  const double u = scene_->u();
  uLine_->replace(QVector<QPointF>{QPointF(u, axisBottom_), QPointF(u, axisTop_)});
  for (int k = 0; k < markers_.size(); ++k) {
    // Each dot at its marker's own u (the same point on every strip moves
    // it away from u).
    const double markedU = view_->markerU(parameterizationOf(k), u);
    if (markers_[k]->isVisible())
      markers_[k]->replace(0, QPointF(markedU, shownValueAt(k, markedU)));
  }
}
