// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef CORVELIN_LAB_SIDEPANEL_H
#define CORVELIN_LAB_SIDEPANEL_H

#include "labmodel/curvekinds.h"
#include "labmodel/sceneedits.h"

#include <QScrollArea>

#include <array>

class QAction;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QPushButton;
class QRadioButton;
class ReadoutTable;
class QToolButton;
class SceneGeometry;
class StripView;

// The controls beside the viewer: the curve, the parameterizations with
// their exponents, handles, named easings and solo buttons, the switches to ease along
// distance, the number of samples, the view
// actions and the readouts. Every change goes through the scene's edits
// (one undo step each); the controls show the scene's values, whoever set
// them.
//
// The panel keeps the width its controls need and scrolls up and down
// where the window is too low for all of them (a small screen, large
// fonts), so that nothing is cut off.
class SidePanel : public QScrollArea {
  Q_OBJECT

public:
  SidePanel(LabScene *scene, SceneEdits *edits, const SceneGeometry *geometry, StripView *view,
            QAction *fitView, QAction *resetPoints, QAction *help,
            QWidget *parent = nullptr);

  // A button of the whole column's width for an action, under the view's
  // buttons.
  void addButton(QAction *action, const QString &name);

  QRadioButton *curveButton(CurveKind curve) const;
  QCheckBox *parameterizationBox(Parameterization p) const;
  QLabel *formulaLabel(Parameterization p) const;
  // Shows p alone, or every one again; not an undo step, like the other
  // ways of looking at the scene.
  QToolButton *soloButton(Parameterization p) const;
  // The field of a parameterization's exponent, nullptr for one without.
  QDoubleSpinBox *exponentField(Parameterization p) const;
  // The cubic-bezier easing's fields x1, y1, x2, y2 (index 0 to 3), its
  // presets and the button that copies it as CSS.
  QDoubleSpinBox *handleField(int index) const { return handleFields_[static_cast<std::size_t>(index)]; }
  QComboBox *presetBox() const { return presetBox_; }
  QPushButton *copyCssButton() const { return copyCssButton_; }
  QComboBox *namedEasingBox() const { return namedEasingBox_; }
  // The switch "along distance" of a parameterization that has one, or
  // nullptr.
  QCheckBox *alongDistanceBox(Parameterization p) const;
  QDoubleSpinBox *sampleCount() const { return sampleCount_; }
  QPushButton *fitViewButton() const { return fitViewButton_; }
  QPushButton *resetPointsButton() const { return resetPointsButton_; }
  QPushButton *helpButton() const { return helpButton_; }
  ReadoutTable *readoutTable() const { return readoutTable_; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

private:
  QWidget *makeCurveGroup();
  QWidget *makeParameterizationGroup();
  QDoubleSpinBox *makeExponentField(Parameterization p);
  QWidget *makeHandleRow();
  QWidget *makePresetRow();
  QComboBox *makeNamedEasingBox();
  QWidget *makeAlongDistanceGroup();
  QWidget *makeViewRow(QAction *fitView, QAction *resetPoints, QAction *help);
  void showScene();
  void showSolo();
  // The width of the controls with room for the scroll bar beside them.
  int widthFor(int contentsWidth) const;

  LabScene *scene_;
  SceneEdits *edits_;
  StripView *view_;
  std::array<QRadioButton *, CurveKinds::count> curveButtons_{};
  std::array<QCheckBox *, parameterizationCount> parameterizationBoxes_{};
  std::array<QLabel *, parameterizationCount> formulaLabels_{};
  std::array<QToolButton *, parameterizationCount> soloButtons_{};
  std::array<QDoubleSpinBox *, parameterizationCount> exponentFields_{};
  std::array<QDoubleSpinBox *, 4> handleFields_{};
  QComboBox *presetBox_ = nullptr;
  QPushButton *copyCssButton_ = nullptr;
  QComboBox *namedEasingBox_ = nullptr;
  std::array<QCheckBox *, parameterizationCount> alongDistanceBoxes_{};
  QDoubleSpinBox *sampleCount_ = nullptr;
  QPushButton *fitViewButton_ = nullptr;
  QPushButton *resetPointsButton_ = nullptr;
  QPushButton *helpButton_ = nullptr;
  ReadoutTable *readoutTable_ = nullptr;
};

#endif
