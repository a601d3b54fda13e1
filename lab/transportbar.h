// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef CORVELIN_LAB_TRANSPORTBAR_H
#define CORVELIN_LAB_TRANSPORTBAR_H

#include "lab/playback.h"
#include "lab/sceneedits.h"

#include <QWidget>

class QAction;
class QComboBox;
class QDoubleSpinBox;
class QSlider;
class QToolButton;

// Under the viewer: play and pause, the pass duration, loop or ping-pong,
// the u slider and a box showing u to three places, which can be edited.
// Moving u by hand pauses playback.
class TransportBar : public QWidget {
  Q_OBJECT

public:
  // Steps of the slider over u = 0..1.
  static constexpr int sliderSteps = 1000;

  TransportBar(LabScene *scene, SceneEdits *edits, Playback *playback,
               QAction *playAction, QWidget *parent = nullptr);

  QToolButton *playButton() const { return playButton_; }
  QDoubleSpinBox *passSeconds() const { return passSeconds_; }
  QComboBox *playbackMode() const { return playbackMode_; }
  QSlider *uSlider() const { return uSlider_; }
  QDoubleSpinBox *uBox() const { return uBox_; }

private:
  void setUByHand(double u);
  void showU(double u);
  void showPlaybackSettings();

  LabScene *scene_;
  Playback *playback_;
  QToolButton *playButton_;
  QDoubleSpinBox *passSeconds_;
  QComboBox *playbackMode_;
  QSlider *uSlider_;
  QDoubleSpinBox *uBox_;
};

#endif
