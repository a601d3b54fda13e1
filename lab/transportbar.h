// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef CORVELIN_LAB_TRANSPORTBAR_H
#define CORVELIN_LAB_TRANSPORTBAR_H

#include <QWidget>

class LabScene;
class NumberField;
class Playback;
class SceneEdits;
class QAction;
class QComboBox;
class QSlider;
class QToolButton;

// Under the viewer: play and pause, the pass duration, repeat, ping-pong or
// once, the u slider and a box showing u to three places, which can be
// edited. Moving u by hand, or pressing the slider's handle, pauses
// playback. The widgets whose texts change keep one width, so that nothing
// beside them moves.
class TransportBar : public QWidget {
  Q_OBJECT

public:
  // Steps of the slider over u = 0..1.
  static constexpr int sliderSteps = 1000;

  TransportBar(LabScene *scene, SceneEdits *edits, Playback *playback,
               QAction *playAction, QWidget *parent = nullptr);

  // The play action's text while playing or not ("&Pause", "&Play"): the
  // play button keeps the width of the wider one.
  static QString playText(bool playing);

  QToolButton *playButton() const { return playButton_; }
  NumberField *passSeconds() const { return passSeconds_; }
  QComboBox *playbackMode() const { return playbackMode_; }
  QSlider *uSlider() const { return uSlider_; }
  NumberField *uBox() const { return uBox_; }

protected:
  void changeEvent(QEvent *event) override;

private:
  // The play button as wide as its widest text, in its font, so that the
  // bar does not shift when the text changes.
  void keepPlayButtonWidth();
  void showU(double u);
  void showPlaybackSettings();

  LabScene *scene_;
  Playback *playback_;
  QToolButton *playButton_;
  NumberField *passSeconds_;
  QComboBox *playbackMode_;
  QSlider *uSlider_;
  NumberField *uBox_;
};

#endif
