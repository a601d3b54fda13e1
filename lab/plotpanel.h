// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef CORVELIN_LAB_PLOTPANEL_H
#define CORVELIN_LAB_PLOTPANEL_H

#include <QWidget>

class LabScene;
class ParameterizationPlot;
class QLabel;
class SceneGeometry;

// The two plots beside the 3D view, one above the other: t = f(u), and
// the speed along u; under them one legend of the enabled
// parameterizations' colours.
class PlotPanel : public QWidget {
  Q_OBJECT

public:
  PlotPanel(const LabScene *scene, const SceneGeometry *geometry,
            QWidget *parent = nullptr);

  ParameterizationPlot *parameterPlot() const { return parameterPlot_; }
  ParameterizationPlot *speedPlot() const { return speedPlot_; }
  QLabel *legend() const { return legend_; }

private:
  void updateLegend();

  const LabScene *scene_;
  ParameterizationPlot *parameterPlot_;
  ParameterizationPlot *speedPlot_;
  QLabel *legend_;
};

#endif
