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
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>

#include <algorithm>
#include <cmath>

using namespace QtCharts;

namespace {

// An axis end for the largest size shown: some room beyond it, on a
// half, at least 1, at most the limit.
double axisEnd(double peak) {
  // The negated comparison also sends an infinite or NaN peak here, so an unbounded curve gets the
  // full limit instead of reaching the rounding below.
  if (!(peak <= MotionPlot::axisLimit))
    return MotionPlot::axisLimit;
  // A peak of 1.3 becomes 1.43 with its room, doubles to 2.86, rounds up to 3 and halves to 1.5. A
  // peak of 7.8 would give 9 and is cut to 8.
  return std::min(std::ceil(std::max(peak * 1.1, 1.0) * 2.0) / 2.0, MotionPlot::axisLimit);
}

// Each quantity's chart title and value axis title.
const struct {
  // Rows are picked by the integer value of Quantity, so their order must follow that enum. The
  // strings are only marked here; the constructor passes them through tr().
  const char *title;
  const char *axis;
} texts[] = {
    {QT_TRANSLATE_NOOP("MotionPlot", "Where u lands"),
     QT_TRANSLATE_NOOP("MotionPlot", "fraction of<br>the length")},
    {QT_TRANSLATE_NOOP("MotionPlot", "Tangential acceleration"),
     QT_TRANSLATE_NOOP("MotionPlot", "d speed / du")},
    {QT_TRANSLATE_NOOP("MotionPlot", "Speed in its factors"),
     QT_TRANSLATE_NOOP("MotionPlot", "speed /<br>constant speed")},
};

}  // namespace

// Builds the child widgets, connects the signals and samples once at the end. The scene, geometry
// and view are dereferenced here and kept as plain pointers, so they must be non-null and outlive
// their use by the plot.
MotionPlot::MotionPlot(Quantity quantity, const LabScene *scene, const SceneGeometry *geometry,
                       const StripView *view, QWidget *parent)
    : QWidget(parent), quantity_(quantity), scene_(scene), geometry_(geometry), view_(view),
      note_(new QLabel(this)) {
  const bool factors = quantity_ == Quantity::SpeedFactors;
  if (factors) {
    factorsOf_ = new QComboBox(this);
    factorsOf_->setObjectName(QStringLiteral("factorsOf"));
    // Added in index order, since factorsParameterization() turns the box's current index straight
    // back into a parameterization.
    for (int k = 0; k < parameterizationCount; ++k)
      factorsOf_->addItem(Parameterizations::name(Parameterizations::at(k)));
    // Chosen before the box is connected below: the change would otherwise call resampleAll()
    // while chartView_ is still null.
    factorsOf_->setCurrentIndex(Parameterizations::indexOf(Parameterization::ConstantSpeed));
    factorsOf_->setToolTip(tr("Whose speed is split into its factors"));
    // The longest name would widen the dock, and with it the window's
    // least width: names past this are cut in the closed box only.
    factorsOf_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    factorsOf_->setMinimumContentsLength(12);
  }
  // After the box above it, which comes first in the order of the keys.
  const auto &text = texts[static_cast<int>(quantity_)];
  chartView_ = new PlotChartView(tr(text.title), tr(text.axis), this);
  chartView_->valueAxis()->setTickCount(5);
  if (quantity_ == Quantity::Fraction) {
    diagonal_ = new QLineSeries;
    diagonal_->setPen(QPen(Qt::lightGray, 1, Qt::DotLine));
    diagonal_->append({QPointF(0.0, 0.0), QPointF(1.0, 1.0)});
    chartView_->attach(diagonal_);
  }
  // The three factor names follow the order of Factor, as do the array in valueOf() and the line
  // styles in resampleAll(); a change to one must be made in all of them.
  QStringList names;
  if (factors)
    names << tr("dt/du = f′(u)") << tr("|C′(f(u))| / length") << tr("speed (their product)");
  else
    for (int k = 0; k < parameterizationCount; ++k)
      names << Parameterizations::name(Parameterizations::at(k));
  chartView_->addCurves(names);
  // The panel's legend names the parameterizations; the factors need
  // names of their own.
  if (factors)
    chartView_->nameCurvesInLegend();

  note_->setWordWrap(true);
  note_->setVisible(false);
  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  if (factorsOf_)
    layout->addWidget(factorsOf_);
  layout->addWidget(chartView_, 1);
  layout->addWidget(note_);

  // A change of u or of the markers' places leaves the curves as they are, so only the dots and
  // the line move. The other signals can change the values or which curves are shown, and sample
  // everything again.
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

// With the box, the index names a factor, so every curve belongs to the one chosen
// parameterization; without it, the index is the parameterization's own.
Parameterization MotionPlot::parameterizationOf(int index) const {
  return factorsOf_ ? factorsParameterization() : Parameterizations::at(index);
}

bool MotionPlot::isShown(int index) const {
  // Fractions and speeds need a length.
  return view_->isShown(parameterizationOf(index)) &&
         !geometry_->arcLengthTable().isDegenerate();
}

// The index matters only for the speed's factors, where it must be below factorCount; the other
// quantities return before it is read.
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

// NaN is caught first because std::clamp would pass it through. The bounds are those of the last
// resampleAll(), so an infinite value lands on an end of the current axis.
double MotionPlot::shownValueAt(int index, double u) const {
  const double value = valueAt(index, u);
  if (std::isnan(value))
    return 0.0;
  return std::clamp(value, axisBottom_, axisTop_);
}

// Works in two passes, because the curves share one axis: its range must be known from all the
// samples before the first curve can be clipped to it.
void MotionPlot::resampleAll() {
  const bool factors = quantity_ == Quantity::SpeedFactors;
  const int count = curveCount();
  QVector<QVector<double>> values(count);
  double peak = 0.0;
  for (int k = 0; k < count; ++k) {
    // A hidden curve keeps an empty vector, which adds nothing to the peak and clears the curve's
    // samples in the second pass.
    if (!isShown(k))
      continue;
    values[k].resize(curveSamples);
    for (int i = 0; i < curveSamples; ++i) {
      const double value = valueAt(k, PlotChartView::sampleU(i));
      values[k][i] = value;
      // An infinite sample does count, and makes axisEnd() return the limit.
      if (!std::isnan(value))
        peak = std::max(peak, std::abs(value));
    }
  }
  if (quantity_ == Quantity::Fraction) {
    axisBottom_ = 0.0;
    axisTop_ = 1.0;
  } else {
    // A peak of 3 gives an end of 3.5: the axis runs from -3.5 to 3.5 for the acceleration, from 0
    // to 3.5 for the factors.
    axisTop_ = axisEnd(peak);
    // Acceleration is signed: zero in the middle.
    axisBottom_ = factors ? 0.0 : -axisTop_;
  }
  valueAxis()->setRange(axisBottom_, axisTop_);

  QStringList clipped;
  for (int k = 0; k < count; ++k) {
    chartView_->setCurve(k, values[k], axisBottom_, axisTop_);
    // Tests the unclipped samples on both sides of zero. A value of exactly 8 is not reported, nor
    // is NaN, which fails the comparison.
    if (std::any_of(values[k].begin(), values[k].end(),
                    [](double v) { return std::abs(v) > axisLimit; }))
      clipped << curveSeries(k)->name();
    const QColor colour = Parameterizations::colour(parameterizationOf(k));
    // The factors in the parameterization's colour, told apart by the line.
    const Qt::PenStyle styles[factorCount] = {Qt::DashLine, Qt::DotLine, Qt::SolidLine};
    const QColor shade = factors && k == int(Factor::CurveRate) ? QColor(Qt::darkGray) : colour;
    // The styles have one entry per factor, so they are indexed only when k counts factors.
    curveSeries(k)->setPen(QPen(shade, factors ? 2 : 1, factors ? styles[k] : Qt::SolidLine));
    chartView_->setMarkerColour(k, shade);
  }

  // The first reason that holds is the one given: a curve without length outranks the rest, and a
  // parameterization that is off is not described as merely hidden.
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
  // Comes after the new axis range is stored, since the dots are clamped to it.
  moveMarkers();
}

void MotionPlot::moveMarkers() {
  const double u = scene_->u();
  chartView_->moveToU(u, axisBottom_, axisTop_, [this, u](int k) {
    // Each dot at its marker's own u (the same point on every strip moves
    // it away from u).
    const double markedU = view_->markerU(parameterizationOf(k), u);
    return QPointF(markedU, shownValueAt(k, markedU));
  });
}
