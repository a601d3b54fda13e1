// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "lab/plotpanel.h"

#include "lab/parameterizationplot.h"

#include <QVBoxLayout>

PlotPanel::PlotPanel(const LabScene *scene, const SceneGeometry *geometry,
                     QWidget *parent)
    : QWidget(parent),
      parameterPlot_(new ParameterizationPlot(
          ParameterizationPlot::Quantity::Parameter, scene, geometry, this)),
      speedPlot_(new ParameterizationPlot(ParameterizationPlot::Quantity::Speed,
                                          scene, geometry, this)) {
  parameterPlot_->setObjectName(QStringLiteral("parameterPlot"));
  speedPlot_->setObjectName(QStringLiteral("speedPlot"));
  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(parameterPlot_);
  layout->addWidget(speedPlot_);
}
