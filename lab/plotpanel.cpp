// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "lab/plotpanel.h"

#include "lab/labscene.h"
#include "lab/parameterizationplot.h"
#include "lab/parameterizationstyle.h"

#include <QLabel>
#include <QStringList>
#include <QVBoxLayout>

PlotPanel::PlotPanel(const LabScene *scene, const SceneGeometry *geometry,
                     QWidget *parent)
    : QWidget(parent), scene_(scene),
      parameterPlot_(new ParameterizationPlot(
          ParameterizationPlot::Quantity::Parameter, scene, geometry, this)),
      speedPlot_(new ParameterizationPlot(ParameterizationPlot::Quantity::Speed,
                                          scene, geometry, this)),
      legend_(new QLabel(this)) {
  parameterPlot_->setObjectName(QStringLiteral("parameterPlot"));
  speedPlot_->setObjectName(QStringLiteral("speedPlot"));
  legend_->setObjectName(QStringLiteral("plotLegend"));
  legend_->setWordWrap(true);
  legend_->setTextFormat(Qt::RichText);
  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(parameterPlot_, 1);
  layout->addWidget(speedPlot_, 1);
  layout->addWidget(legend_);
  connect(scene_, &LabScene::parameterizationChanged, this,
          &PlotPanel::updateLegend);
  updateLegend();
}

void PlotPanel::updateLegend() {
  QStringList entries;
  for (int k = 0; k < parameterizationCount; ++k) {
    const auto p = static_cast<Parameterization>(k);
    if (scene_->isEnabled(p))
      entries << QStringLiteral("<span style=\"color:%1\">&#9644;</span>&nbsp;%2")
                     .arg(ParameterizationStyle::colour(p).name(),
                          ParameterizationStyle::name(p).toHtmlEscaped());
  }
  legend_->setText(entries.isEmpty() ? tr("No parameterization is on.")
                                     : entries.join(QStringLiteral(" &nbsp; ")));
}
