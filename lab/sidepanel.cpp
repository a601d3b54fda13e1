// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "lab/sidepanel.h"

#include "lab/colourswatch.h"
#include "lab/parameterizationstyle.h"
#include "lab/readouttable.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

constexpr CurveKind curves[] = {CurveKind::Line, CurveKind::Loop,
                                CurveKind::Helix};

QString curveName(CurveKind curve) {
  switch (curve) {
  case CurveKind::Line:
    return SidePanel::tr("Line");
  case CurveKind::Loop:
    return SidePanel::tr("Loop");
  case CurveKind::Helix:
    return SidePanel::tr("3D Helix");
  }
  return {};
}

QString curveObjectName(CurveKind curve) {
  switch (curve) {
  case CurveKind::Line:
    return QStringLiteral("lineButton");
  case CurveKind::Loop:
    return QStringLiteral("loopButton");
  case CurveKind::Helix:
    return QStringLiteral("helixButton");
  }
  return {};
}

QString parameterizationObjectName(Parameterization p) {
  switch (p) {
  case Parameterization::Uniform:
    return QStringLiteral("uniformBox");
  case Parameterization::EaseIn:
    return QStringLiteral("easeInBox");
  case Parameterization::EaseOut:
    return QStringLiteral("easeOutBox");
  case Parameterization::EaseInOut:
    return QStringLiteral("easeInOutBox");
  case Parameterization::ConstantSpeed:
    return QStringLiteral("constantSpeedBox");
  }
  return {};
}

// The formula as the panel shows it, short: exponents raised, and constant
// speed as the equation its t solves, s(t) being the fraction of the
// curve's length from its start to t. The tooltip has it in words.
QString compactFormula(Parameterization p) {
  if (p == Parameterization::ConstantSpeed)
    return QStringLiteral("s(t) = u");
  QString text = ParameterizationStyle::formula(p).toHtmlEscaped();
  text.replace(QRegularExpression(QStringLiteral("\\^(\\w)")),
               QStringLiteral("<sup>\\1</sup>"));
  return text;
}

QString formulaToolTip(Parameterization p) {
  if (p == Parameterization::ConstantSpeed)
    return SidePanel::tr("s(t) = u: %1").arg(ParameterizationStyle::formula(p));
  return ParameterizationStyle::formula(p);
}

}  // namespace

SidePanel::SidePanel(LabScene *scene, SceneEdits *edits,
                     const SceneGeometry *geometry, QAction *fitView,
                     QAction *resetPoints, QWidget *parent)
    : QScrollArea(parent), scene_(scene), edits_(edits) {
  setObjectName(QStringLiteral("sidePanel"));
  auto *contents = new QWidget(this);
  auto *column = new QVBoxLayout(contents);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(makeCurveGroup());
  column->addWidget(makeParameterizationGroup());

  auto *samplesRow = new QHBoxLayout;
  auto *samplesLabel = new QLabel(tr("Samples &N"), this);
  sampleCount_ = new QSpinBox(this);
  sampleCount_->setObjectName(QStringLiteral("sampleCount"));
  sampleCount_->setRange(LabScene::minSampleCount, LabScene::maxSampleCount);
  sampleCount_->setKeyboardTracking(false);
  sampleCount_->setToolTip(tr("Equal-u samples drawn as dots on each strip"));
  samplesLabel->setBuddy(sampleCount_);
  samplesRow->addWidget(samplesLabel);
  samplesRow->addStretch(1);
  samplesRow->addWidget(sampleCount_);
  column->addLayout(samplesRow);
  connect(sampleCount_, qOverload<int>(&QSpinBox::valueChanged), edits,
          &SceneEdits::setSampleCount);

  column->addWidget(makeViewRow(fitView, resetPoints));
  readoutTable_ = new ReadoutTable(scene, geometry, this);
  column->addWidget(readoutTable_);
  column->addStretch(1);
  setWidget(contents);
  setWidgetResizable(true);
  setFrameShape(QFrame::NoFrame);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The viewer beside it takes the width the window has to spare.
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);

  connect(scene, &LabScene::curveChanged, this, &SidePanel::showScene);
  connect(scene, &LabScene::parameterizationChanged, this, &SidePanel::showScene);
  connect(scene, &LabScene::sampleCountChanged, this, &SidePanel::showScene);
  showScene();
}

QRadioButton *SidePanel::curveButton(CurveKind curve) const {
  return curveButtons_[static_cast<int>(curve)];
}

QCheckBox *SidePanel::parameterizationBox(Parameterization p) const {
  return parameterizationBoxes_[static_cast<int>(p)];
}

int SidePanel::widthFor(int contentsWidth) const {
  return contentsWidth + verticalScrollBar()->sizeHint().width() + 2 * frameWidth();
}

QSize SidePanel::sizeHint() const {
  const QSize contents = widget()->sizeHint();
  return {widthFor(contents.width()), contents.height() + 2 * frameWidth()};
}

QSize SidePanel::minimumSizeHint() const {
  return {widthFor(widget()->minimumSizeHint().width()),
          QScrollArea::minimumSizeHint().height()};
}

QWidget *SidePanel::makeCurveGroup() {
  auto *group = new QGroupBox(tr("Curve"), this);
  auto *row = new QHBoxLayout(group);
  auto *buttons = new QButtonGroup(group);
  for (CurveKind curve : curves) {
    auto *button = new QRadioButton(curveName(curve), group);
    button->setObjectName(curveObjectName(curve));
    buttons->addButton(button);
    row->addWidget(button);
    curveButtons_[static_cast<int>(curve)] = button;
    connect(button, &QRadioButton::toggled, this, [this, curve](bool on) {
      if (on)
        edits_->setCurve(curve);
    });
  }
  row->addStretch(1);
  return group;
}

QDoubleSpinBox *SidePanel::makeExponentEditor(const QString &name) {
  auto *editor = new QDoubleSpinBox(this);
  editor->setObjectName(name);
  editor->setRange(LabScene::minExponent, LabScene::maxExponent);
  editor->setDecimals(2);
  editor->setSingleStep(0.1);
  // One finished edit is one undo step, not one per typed digit.
  editor->setKeyboardTracking(false);
  return editor;
}

QWidget *SidePanel::makeParameterizationGroup() {
  auto *group = new QGroupBox(tr("Parameterizations"), this);
  auto *grid = new QGridLayout(group);
  for (int k = 0; k < parameterizationCount; ++k) {
    const auto p = static_cast<Parameterization>(k);
    auto *box = new QCheckBox(ParameterizationStyle::name(p), group);
    box->setObjectName(parameterizationObjectName(p));
    box->setIcon(QIcon(ColourSwatch::pixmap(ParameterizationStyle::colour(p), box)));
    auto *formula = new QLabel(compactFormula(p), group);
    formula->setTextFormat(Qt::RichText);
    formula->setEnabled(false);
    for (QWidget *widget : {static_cast<QWidget *>(box), static_cast<QWidget *>(formula)})
      widget->setToolTip(formulaToolTip(p));
    parameterizationBoxes_[k] = box;
    grid->addWidget(box, k, 0);
    grid->addWidget(formula, k, 1);
    connect(box, &QCheckBox::toggled, this,
            [this, p](bool on) { edits_->setEnabled(p, on); });
  }

  // The exponents share one row under the formulas that name them.
  easeInExponent_ = makeExponentEditor(QStringLiteral("easeInExponent"));
  easeInExponent_->setToolTip(tr("Ease-in exponent a"));
  easeOutExponent_ = makeExponentEditor(QStringLiteral("easeOutExponent"));
  easeOutExponent_->setToolTip(tr("Ease-out exponent b"));
  auto *exponents = new QHBoxLayout;
  auto addExponent = [&](const QString &text, QDoubleSpinBox *editor) {
    auto *label = new QLabel(text, group);
    label->setBuddy(editor);
    exponents->addWidget(label);
    exponents->addWidget(editor);
  };
  addExponent(tr("&a"), easeInExponent_);
  exponents->addStretch(1);
  addExponent(tr("&b"), easeOutExponent_);
  grid->addLayout(exponents, parameterizationCount, 0, 1, 2);
  grid->setColumnStretch(1, 1);
  connect(easeInExponent_, qOverload<double>(&QDoubleSpinBox::valueChanged),
          edits_, &SceneEdits::setEaseInExponent);
  connect(easeOutExponent_, qOverload<double>(&QDoubleSpinBox::valueChanged),
          edits_, &SceneEdits::setEaseOutExponent);
  return group;
}

QWidget *SidePanel::makeViewRow(QAction *fitView, QAction *resetPoints) {
  auto *row = new QWidget(this);
  auto *layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  fitViewButton_ = new QPushButton(fitView->iconText(), row);
  fitViewButton_->setObjectName(QStringLiteral("fitViewButton"));
  resetPointsButton_ = new QPushButton(resetPoints->iconText(), row);
  resetPointsButton_->setObjectName(QStringLiteral("resetPointsButton"));
  for (QPushButton *button : {fitViewButton_, resetPointsButton_})
    layout->addWidget(button);
  connect(fitViewButton_, &QPushButton::clicked, fitView, &QAction::trigger);
  connect(resetPointsButton_, &QPushButton::clicked, resetPoints, &QAction::trigger);
  return row;
}

void SidePanel::showScene() {
  // Only what differs is set, so that a value being typed in a field is
  // not overwritten when something else changes.
  QRadioButton *curve = curveButtons_[static_cast<int>(scene_->curve())];
  if (!curve->isChecked()) {
    const QSignalBlocker blocker(curve);
    curve->setChecked(true);
  }
  for (int k = 0; k < parameterizationCount; ++k) {
    QCheckBox *box = parameterizationBoxes_[k];
    const bool on = scene_->isEnabled(static_cast<Parameterization>(k));
    if (box->isChecked() != on) {
      const QSignalBlocker blocker(box);
      box->setChecked(on);
    }
  }
  auto show = [](auto *editor, auto value) {
    if (editor->value() != value) {
      const QSignalBlocker blocker(editor);
      editor->setValue(value);
    }
  };
  show(easeInExponent_, scene_->easeInExponent());
  show(easeOutExponent_, scene_->easeOutExponent());
  show(sampleCount_, scene_->sampleCount());
}
