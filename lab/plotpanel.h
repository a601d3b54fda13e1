// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef CORVELIN_LAB_PLOTPANEL_H
#define CORVELIN_LAB_PLOTPANEL_H

#include "labmodel/scenestate.h"

#include <QWidget>

#include <array>

class LabScene;
class MotionPlot;
class ParameterizationPlot;
class QLabel;
class QComboBox;
class QStackedWidget;
class QVBoxLayout;
class SceneGeometry;
class StripView;

// The plots beside the 3D view, one page at a time, chosen in a box above
// them: first t = f(u) and the speed along u, one above the other; then
// where u lands, the tangential acceleration and the speed in its
// factors, each on a page of its own (the dock holds no more than two
// legibly, and a box keeps its least width where tabs would widen it);
// under them one legend of the enabled
// parameterizations' colours, one to a line in their order (the dock's
// width holds one name beside the plots on a small screen).
class PlotPanel : public QWidget {
  Q_OBJECT

public:
  PlotPanel(const LabScene *scene, const SceneGeometry *geometry, const StripView *view,
            QWidget *parent = nullptr);

  // Room for the plots to be read beside the view; on a small screen the
  // panel gives way down to what its minimum keeps legible.
  QSize sizeHint() const override;

  ParameterizationPlot *parameterPlot() const { return parameterPlot_; }
  ParameterizationPlot *speedPlot() const { return speedPlot_; }
  MotionPlot *fractionPlot() const { return fractionPlot_; }
  MotionPlot *accelerationPlot() const { return accelerationPlot_; }
  MotionPlot *factorsPlot() const { return factorsPlot_; }
  QComboBox *plotChoice() const { return plotChoice_; }
  QStackedWidget *plotPages() const { return plotPages_; }
  // A parameterization's colour and name under the plots, shown while it
  // is shown in the view (enabled, and not hidden by another's solo).
  QWidget *legendEntry(Parameterization p) const {
    return legendEntries_[static_cast<int>(p)];
  }
  // In the legend's place while no parameterization is enabled.
  QLabel *noneEnabledNote() const { return noneEnabledNote_; }

private:
  void updateLegend();

  const LabScene *scene_;
  const StripView *view_;
  ParameterizationPlot *parameterPlot_;
  ParameterizationPlot *speedPlot_;
  MotionPlot *fractionPlot_;
  MotionPlot *accelerationPlot_;
  MotionPlot *factorsPlot_;
  QComboBox *plotChoice_;
  QStackedWidget *plotPages_;
  QVBoxLayout *legend_;
  std::array<QWidget *, parameterizationCount> legendEntries_{};
  QLabel *noneEnabledNote_;
};

#endif
