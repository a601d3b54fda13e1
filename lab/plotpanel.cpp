// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "lab/plotpanel.h"

#include "lab/colourswatch.h"
#include "labmodel/labscene.h"
#include "lab/motionplot.h"
#include "lab/parameterizationplot.h"
#include "labmodel/parameterizations.h"
#include "labmodel/stripview.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <utility>

// Builds the plots as a stack of pages, with a box above that picks the page and a legend below.
// The plots get the scene, geometry and view directly, so the panel itself has only the legend to
// keep up to date: a change of the scene's parameterizations or of what the view shows leads to
// updateLegend(), which asks the view about each parameterization and shows or hides its entry.
PlotPanel::PlotPanel(const LabScene *scene, const SceneGeometry *geometry, const StripView *view,
                     QWidget *parent)
    : QWidget(parent), scene_(scene), view_(view),
      parameterPlot_(new ParameterizationPlot(
          ParameterizationPlot::Quantity::Parameter, scene, geometry, view, this)),
      speedPlot_(new ParameterizationPlot(ParameterizationPlot::Quantity::Speed,
                                          scene, geometry, view, this)),
      fractionPlot_(new MotionPlot(MotionPlot::Quantity::Fraction, scene, geometry, view, this)),
      accelerationPlot_(
          new MotionPlot(MotionPlot::Quantity::TangentialAcceleration, scene, geometry, view, this)),
      factorsPlot_(new MotionPlot(MotionPlot::Quantity::SpeedFactors, scene, geometry, view, this)),
      plotChoice_(new QComboBox(this)), plotPages_(new QStackedWidget(this)),
      legend_(new QVBoxLayout),
      noneEnabledNote_(new QLabel(tr("No parameterization is on."), this)) {
  parameterPlot_->setObjectName(QStringLiteral("parameterPlot"));
  speedPlot_->setObjectName(QStringLiteral("speedPlot"));
  noneEnabledNote_->setObjectName(QStringLiteral("noneEnabledNote"));
  fractionPlot_->setObjectName(QStringLiteral("fractionPlot"));
  accelerationPlot_->setObjectName(QStringLiteral("accelerationPlot"));
  factorsPlot_->setObjectName(QStringLiteral("factorsPlot"));
  plotChoice_->setObjectName(QStringLiteral("plotChoice"));
  plotPages_->setObjectName(QStringLiteral("plotPages"));
  // Entries are built once and later only shown or hidden. Entry k has to stay the
  // parameterization with value k, since updateLegend() and legendEntry() index the array by that
  // value.
  for (int k = 0; k < parameterizationCount; ++k) {
    const auto p = static_cast<Parameterization>(k);
    auto *entry = new QWidget(this);
    auto *swatch = new QLabel(entry);
    swatch->setPixmap(ColourSwatch::pixmap(Parameterizations::colour(p), swatch));
    auto *row = new QHBoxLayout(entry);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(swatch);
    row->addWidget(new QLabel(Parameterizations::name(p), entry), 1);
    legendEntries_[k] = entry;
    legend_->addWidget(entry);
  }
  legend_->addWidget(noneEnabledNote_);
  legend_->setContentsMargins(4, 0, 4, 4);
  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  auto *firstPage = new QWidget(plotPages_);
  auto *firstPageLayout = new QVBoxLayout(firstPage);
  firstPageLayout->setContentsMargins(0, 0, 0, 0);
  firstPageLayout->addWidget(parameterPlot_, 1);
  firstPageLayout->addWidget(speedPlot_, 1);
  // One loop fills both the stack and the box, so that a box index is also a page index: choosing
  // entry 2 shows page 2, the tangential acceleration. A new page belongs in this list.
  const std::pair<QWidget *, QString> pages[] = {
      {firstPage, tr("t = f(u) and speed")},
      {fractionPlot_, tr("Where u lands")},
      {accelerationPlot_, tr("Tangential acceleration")},
      {factorsPlot_, tr("Speed in its two factors")}};
  for (const auto &[page, name] : pages) {
    plotPages_->addWidget(page);
    plotChoice_->addItem(name);
  }
  plotChoice_->setToolTip(tr("Which plots are shown"));
  // The box takes its size from the 12 characters set below and not from its longest name, so a
  // long page name does not widen the panel.
  plotChoice_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  plotChoice_->setMinimumContentsLength(12);
  connect(plotChoice_, QOverload<int>::of(&QComboBox::currentIndexChanged), plotPages_,
          &QStackedWidget::setCurrentIndex);
  layout->addWidget(plotChoice_);
  layout->addWidget(plotPages_, 1);
  layout->addLayout(legend_);
  connect(scene_, &LabScene::parameterizationChanged, this,
          &PlotPanel::updateLegend);
  connect(view_, &StripView::shownChanged, this, &PlotPanel::updateLegend);
  // The signals tell only of later changes, so the first state is set here.
  updateLegend();
}

QSize PlotPanel::sizeHint() const {
  // Only the width has a floor: a hint of 200 × 300 becomes 240 × 300, while 310 × 300 stays as it
  // is.
  return QWidget::sizeHint().expandedTo(QSize(240, 0));
}

void PlotPanel::updateLegend() {
  bool any = false;
  for (int k = 0; k < parameterizationCount; ++k) {
    const bool enabled = view_->isShown(static_cast<Parameterization>(k));
    legendEntries_[k]->setVisible(enabled);
    any = any || enabled;
  }
  noneEnabledNote_->setVisible(!any);
}
