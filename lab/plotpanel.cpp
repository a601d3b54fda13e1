// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "lab/plotpanel.h"

#include "lab/colourswatch.h"
#include "labmodel/labscene.h"
#include "lab/motionplot.h"
#include "lab/parameterizationplot.h"
#include "labmodel/parameterizations.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

PlotPanel::PlotPanel(const LabScene *scene, const SceneGeometry *geometry,
                     QWidget *parent)
    : QWidget(parent), scene_(scene),
      parameterPlot_(new ParameterizationPlot(
          ParameterizationPlot::Quantity::Parameter, scene, geometry, this)),
      speedPlot_(new ParameterizationPlot(ParameterizationPlot::Quantity::Speed,
                                          scene, geometry, this)),
      fractionPlot_(new MotionPlot(MotionPlot::Quantity::Fraction, scene, geometry, this)),
      accelerationPlot_(
          new MotionPlot(MotionPlot::Quantity::TangentialAcceleration, scene, geometry, this)),
      factorsPlot_(new MotionPlot(MotionPlot::Quantity::SpeedFactors, scene, geometry, this)),
      tabs_(new QTabWidget(this)), legend_(new QVBoxLayout),
      noneEnabledNote_(new QLabel(tr("No parameterization is on."), this)) {
  parameterPlot_->setObjectName(QStringLiteral("parameterPlot"));
  speedPlot_->setObjectName(QStringLiteral("speedPlot"));
  noneEnabledNote_->setObjectName(QStringLiteral("noneEnabledNote"));
  fractionPlot_->setObjectName(QStringLiteral("fractionPlot"));
  accelerationPlot_->setObjectName(QStringLiteral("accelerationPlot"));
  factorsPlot_->setObjectName(QStringLiteral("factorsPlot"));
  tabs_->setObjectName(QStringLiteral("plotTabs"));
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
  auto *firstPage = new QWidget(tabs_);
  auto *firstPageLayout = new QVBoxLayout(firstPage);
  firstPageLayout->setContentsMargins(0, 0, 0, 0);
  firstPageLayout->addWidget(parameterPlot_, 1);
  firstPageLayout->addWidget(speedPlot_, 1);
  tabs_->addTab(firstPage, tr("t, speed"));
  tabs_->addTab(fractionPlot_, tr("Lands"));
  tabs_->addTab(accelerationPlot_, tr("Accel."));
  tabs_->addTab(factorsPlot_, tr("Factors"));
  tabs_->setTabToolTip(0, tr("t = f(u) and the speed along u"));
  tabs_->setTabToolTip(1, tr("Where u lands: the fraction of the length reached"));
  tabs_->setTabToolTip(2, tr("Tangential acceleration along u"));
  tabs_->setTabToolTip(3, tr("One parameterization's speed split into its two factors"));
  tabs_->setDocumentMode(true);
  // The tab names shortened to fit the dock rather than scroll buttons,
  // which come too small to hit.
  tabs_->setUsesScrollButtons(false);
  tabs_->setElideMode(Qt::ElideRight);
  layout->addWidget(tabs_, 1);
  layout->addLayout(legend_);
  connect(scene_, &LabScene::parameterizationChanged, this,
          &PlotPanel::updateLegend);
  updateLegend();
}

QSize PlotPanel::sizeHint() const {
  return QWidget::sizeHint().expandedTo(QSize(240, 0));
}

void PlotPanel::updateLegend() {
  bool any = false;
  for (int k = 0; k < parameterizationCount; ++k) {
    const bool enabled = scene_->isEnabled(static_cast<Parameterization>(k));
    legendEntries_[k]->setVisible(enabled);
    any = any || enabled;
  }
  noneEnabledNote_->setVisible(!any);
}
