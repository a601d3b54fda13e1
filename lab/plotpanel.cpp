// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "lab/plotpanel.h"

#include "lab/colourswatch.h"
#include "labmodel/labscene.h"
#include "lab/parameterizationplot.h"
#include "labmodel/parameterizations.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

PlotPanel::PlotPanel(const LabScene *scene, const SceneGeometry *geometry,
                     QWidget *parent)
    : QWidget(parent), scene_(scene),
      parameterPlot_(new ParameterizationPlot(
          ParameterizationPlot::Quantity::Parameter, scene, geometry, this)),
      speedPlot_(new ParameterizationPlot(ParameterizationPlot::Quantity::Speed,
                                          scene, geometry, this)),
      legend_(new QVBoxLayout),
      noneEnabledNote_(new QLabel(tr("No parameterization is on."), this)) {
  parameterPlot_->setObjectName(QStringLiteral("parameterPlot"));
  speedPlot_->setObjectName(QStringLiteral("speedPlot"));
  noneEnabledNote_->setObjectName(QStringLiteral("noneEnabledNote"));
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
  layout->addWidget(parameterPlot_, 1);
  layout->addWidget(speedPlot_, 1);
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
