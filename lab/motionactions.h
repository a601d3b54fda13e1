// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef CORVELIN_LAB_MOTIONACTIONS_H
#define CORVELIN_LAB_MOTIONACTIONS_H

#include "lab/labviewer.h"

#include <QObject>

#include <functional>

#include <array>

class Playback;
class QAction;
class QActionGroup;
class QLabel;
class QMenu;
class QWidget;

// The View menu's camera views and switches of what is drawn at the
// markers, and the Playback menu's steps from sample to sample. None is
// an undo step: they change how the scene is seen, not the scene.
class MotionActions : public QObject {
  Q_OBJECT

public:
  MotionActions(LabScene *scene, Playback *playback, LabViewer *viewer, QWidget *parent);

  QAction *viewAction(LabViewer::ViewPreset preset) const {
    return viewActions_[static_cast<std::size_t>(preset)];
  }
  QAction *velocityAction() const { return velocityAction_; }
  QAction *accelerationAction() const { return accelerationAction_; }
  QAction *frameAction() const { return frameAction_; }
  QAction *samePointAction() const { return samePointAction_; }
  QAction *trailAction() const { return trailAction_; }
  // Side by side or apart, one checkable action each, in StripView's
  // order.
  QAction *layoutAction(StripView::Layout layout) const {
    return layoutActions_[static_cast<std::size_t>(layout)];
  }
  QMenu *layoutMenu() const { return layoutMenu_; }
  // One checkable action per parameterization: whose marker the frame
  // belongs to.
  QMenu *frameOfMenu() const { return frameOfMenu_; }
  QAction *nextSampleAction() const { return nextSampleAction_; }
  QAction *previousSampleAction() const { return previousSampleAction_; }
  // Under the view while an arrow is shown: the scales they are drawn at.
  QLabel *arrowLegend() const { return arrowLegend_; }

  // The actions in the View menu's order, a null one for a separator.
  QList<QAction *> viewMenuActions() const;

Q_SIGNALS:
  // What an action did, for the status line.
  void said(const QString &message);

private:
  QAction *makeSwitch(const QString &text, std::function<void(bool)> set);
  void updateLegend();
  void showStripView();

  LabScene *scene_;
  LabViewer *viewer_;
  std::array<QAction *, 4> viewActions_{};
  QAction *velocityAction_;
  QAction *accelerationAction_;
  QAction *frameAction_;
  QAction *samePointAction_;
  QAction *trailAction_;
  QMenu *layoutMenu_;
  std::array<QAction *, 2> layoutActions_{};
  std::array<QAction *, parameterizationCount> frameOfActions_{};
  QMenu *frameOfMenu_;
  QAction *nextSampleAction_;
  QAction *previousSampleAction_;
  QLabel *arrowLegend_;
};

#endif
