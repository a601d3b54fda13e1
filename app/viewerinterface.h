// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef CORVELIN_APP_VIEWERINTERFACE_H
#define CORVELIN_APP_VIEWERINTERFACE_H

#include <QWidget>

class QButtonGroup;
class QCheckBox;
class QFrame;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QRadioButton;
class QSlider;
class QVBoxLayout;
class JViewer;

// The main window: the control column on the left, the viewer with its
// slider and colour legend on the right. All state lives in the viewer; the
// controls are wired straight to its slots.
class ViewerInterface : public QWidget {
  Q_OBJECT

public:
  explicit ViewerInterface(QWidget *parent = nullptr, const char *name = nullptr,
                           Qt::WindowFlags flags = Qt::WindowFlags());
  ~ViewerInterface() override;

  QGroupBox *GroupBox1;
  QLabel *PixmapLabel1;
  QGroupBox *ButtonGroup1;
  QRadioButton *RadioButton2;
  QRadioButton *RadioButton3;
  QRadioButton *RadioButton1;
  QGroupBox *ButtonGroup2;
  QCheckBox *CheckBox2;
  QCheckBox *CheckBox3;
  QCheckBox *CheckBox1;
  QGroupBox *ButtonGroup3;
  QPushButton *PushButton1;
  QCheckBox *CheckBox4;
  QCheckBox *CheckBox8;
  QLabel *TextLabel1;
  QFrame *Frame3;
  JViewer *JViewer2;
  QSlider *Slider1;
  QLabel *PixmapLabel1_2;

  QHBoxLayout *windowLayout;
  QVBoxLayout *frameLayout;

  // Keeps exactly one of the three curve buttons on.
  QButtonGroup *curveButtons;

private:
  void connectControls();
};

#endif
