// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "lab/sidepanel.h"

#include "lab/colourswatch.h"
#include "lab/numberfield.h"
#include "labmodel/parameterizations.h"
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
#include <QScrollBar>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <cmath>
#include <utility>

namespace {

// The formula as the panel shows it: rich text, each superscript raised
// but kept large enough to read (a superscript letter of the font, or a
// plain <sup>, is two thirds the size of the text or less).
QString shownFormula(Parameterization p) {
  static const std::pair<QChar, QChar> superscripts[] = {
      {QChar(0x1d43), QLatin1Char('a')}, {QChar(0x1d47), QLatin1Char('b')},
      {QChar(0x00b2), QLatin1Char('2')}, {QChar(0x00b3), QLatin1Char('3')}};
  QString text = Parameterizations::formula(p).toHtmlEscaped();
  for (const auto &[raised, plain] : superscripts)
    text.replace(raised, QStringLiteral("<sup><font size=\"+1\">%1</font></sup>").arg(plain));
  return text;
}

}  // namespace

SidePanel::SidePanel(LabScene *scene, SceneEdits *edits,
                     const SceneGeometry *geometry, QAction *fitView,
                     QAction *resetPoints, QAction *help, QWidget *parent)
    : QScrollArea(parent), scene_(scene), edits_(edits) {
  setObjectName(QStringLiteral("sidePanel"));
  auto *contents = new QWidget(this);
  auto *column = new QVBoxLayout(contents);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(makeCurveGroup());
  column->addWidget(makeParameterizationGroup());

  auto *samplesRow = new QHBoxLayout;
  auto *samplesLabel = new QLabel(tr("Samples &N"), this);
  // A whole number, typed or stepped; typed beyond the range it goes to
  // the range's nearest end, as the other fields do.
  sampleCount_ = new NumberField(this);
  sampleCount_->setObjectName(QStringLiteral("sampleCount"));
  sampleCount_->setDecimals(0);
  sampleCount_->setRange(LabScene::minSampleCount, LabScene::maxSampleCount);
  sampleCount_->setKeyboardTracking(false);
  sampleCount_->setToolTip(tr("Equal-u samples drawn as dots on each strip"));
  sampleCount_->setAccessibleName(tr("Samples N"));
  samplesLabel->setBuddy(sampleCount_);
  samplesRow->addWidget(samplesLabel);
  samplesRow->addStretch(1);
  samplesRow->addWidget(sampleCount_);
  column->addLayout(samplesRow);
  connect(sampleCount_, qOverload<double>(&QDoubleSpinBox::valueChanged), edits,
          [edits](double count) { edits->setSampleCount(static_cast<int>(std::lround(count))); });

  column->addWidget(makeViewRow(fitView, resetPoints, help));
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
  return curveButtons_[CurveKinds::indexOf(curve)];
}

QDoubleSpinBox *SidePanel::exponentField(Parameterization p) const {
  return exponentFields_[Parameterizations::indexOf(p)];
}

QCheckBox *SidePanel::parameterizationBox(Parameterization p) const {
  return parameterizationBoxes_[static_cast<int>(p)];
}

QLabel *SidePanel::formulaLabel(Parameterization p) const {
  return formulaLabels_[static_cast<int>(p)];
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
  // Three a row, so that the panel stays as narrow as its other controls.
  constexpr int perRow = 3;
  auto *grid = new QGridLayout(group);
  auto *buttons = new QButtonGroup(group);
  for (int k = 0; k < CurveKinds::count; ++k) {
    const CurveKind curve = CurveKinds::at(k);
    auto *button = new QRadioButton(CurveKinds::name(curve), group);
    button->setObjectName(CurveKinds::key(curve) + QStringLiteral("Button"));
    buttons->addButton(button);
    grid->addWidget(button, k / perRow, k % perRow);
    curveButtons_[k] = button;
    connect(button, &QRadioButton::toggled, this, [this, curve](bool on) {
      if (on)
        edits_->setCurve(curve);
    });
  }
  grid->setColumnStretch(perRow, 1);
  return group;
}

QDoubleSpinBox *SidePanel::makeExponentField(Parameterization p) {
  auto *editor = new NumberField(this);
  editor->setObjectName(Parameterizations::key(p) + QStringLiteral("Exponent"));
  editor->setToolTip(tr("%1 exponent %2")
                         .arg(Parameterizations::name(p),
                              QLatin1String(Parameterizations::row(p).exponentName)));
  editor->setAccessibleName(editor->toolTip());
  editor->setRange(LabScene::minExponent, LabScene::maxExponent);
  editor->setDecimals(2);
  editor->setSingleStep(0.1);
  // Stepped with the arrow keys and the wheel: buttons would widen the
  // panel, and the formula beside it names it.
  editor->setButtonSymbols(QAbstractSpinBox::NoButtons);
  // One finished edit is one undo step, not one per typed digit.
  editor->setKeyboardTracking(false);
  connect(editor, qOverload<double>(&QDoubleSpinBox::valueChanged), edits_,
          [this, p](double exponent) { edits_->setExponent(p, exponent); });
  return editor;
}

QWidget *SidePanel::makeParameterizationGroup() {
  auto *group = new QGroupBox(tr("Parameterizations"), this);
  auto *grid = new QGridLayout(group);
  for (int k = 0; k < parameterizationCount; ++k) {
    const Parameterization p = Parameterizations::at(k);
    const QString key = Parameterizations::key(p);
    auto *box = new QCheckBox(Parameterizations::name(p), group);
    box->setObjectName(key + QStringLiteral("Box"));
    box->setIcon(QIcon(ColourSwatch::pixmap(Parameterizations::colour(p), box)));
    auto *formula = new QLabel(shownFormula(p), group);
    formula->setObjectName(key + QStringLiteral("Formula"));
    formula->setTextFormat(Qt::RichText);
    for (QWidget *widget : {static_cast<QWidget *>(box), static_cast<QWidget *>(formula)})
      widget->setToolTip(Parameterizations::formula(p));
    parameterizationBoxes_[k] = box;
    formulaLabels_[k] = formula;
    grid->addWidget(box, k, 0);
    connect(box, &QCheckBox::toggled, this,
            [this, p](bool on) { edits_->setEnabled(p, on); });
    if (Parameterizations::hasExponent(p)) {
      // Each exponent beside the formula that raises to it.
      grid->addWidget(formula, k, 1);
      exponentFields_[k] = makeExponentField(p);
      grid->addWidget(exponentFields_[k], k, 2);
    } else {
      // A formula without an exponent takes the exponents' column too. One
      // in plain words wraps where the panel is narrow rather than widen
      // it; one with raised figures is short, and a wrap would break it.
      formula->setWordWrap(!formula->text().contains(QStringLiteral("<sup>")));
      grid->addWidget(formula, k, 1, 1, 2);
    }
  }
  grid->setColumnStretch(1, 1);
  return group;
}

QWidget *SidePanel::makeViewRow(QAction *fitView, QAction *resetPoints,
                                QAction *help) {
  auto *row = new QWidget(this);
  auto *layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  // A button that does what its action does, named after it.
  const auto buttonFor = [row, layout](QAction *action, const QString &name) {
    auto *button = new QPushButton(action->iconText(), row);
    button->setObjectName(name);
    button->setToolTip(action->toolTip());
    layout->addWidget(button);
    connect(button, &QPushButton::clicked, action, &QAction::trigger);
    return button;
  };
  fitViewButton_ = buttonFor(fitView, QStringLiteral("fitViewButton"));
  resetPointsButton_ = buttonFor(resetPoints, QStringLiteral("resetPointsButton"));
  helpButton_ = buttonFor(help, QStringLiteral("helpButton"));
  return row;
}

void SidePanel::showScene() {
  // Only what differs is set, so that a value being typed in a field is
  // not overwritten when something else changes.
  QRadioButton *curve = curveButton(scene_->curve());
  if (!curve->isChecked()) {
    const QSignalBlocker blocker(curve);
    curve->setChecked(true);
  }
  auto show = [](auto *editor, auto value) {
    if (editor->value() != value) {
      const QSignalBlocker blocker(editor);
      editor->setValue(value);
    }
  };
  for (int k = 0; k < parameterizationCount; ++k) {
    const Parameterization p = Parameterizations::at(k);
    QCheckBox *box = parameterizationBoxes_[k];
    const bool on = scene_->isEnabled(p);
    if (box->isChecked() != on) {
      const QSignalBlocker blocker(box);
      box->setChecked(on);
    }
    if (QDoubleSpinBox *field = exponentFields_[k])
      show(field, scene_->exponent(p));
  }
  show(sampleCount_, scene_->sampleCount());
}
