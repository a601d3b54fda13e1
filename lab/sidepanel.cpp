// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "lab/sidepanel.h"

#include "curves/cubicbeziereasing.h"
#include "lab/colourswatch.h"
#include "lab/numberfield.h"
#include "labmodel/parameterizations.h"
#include "lab/readouttable.h"
#include "labmodel/stripview.h"

#include <QAction>
#include <QButtonGroup>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// The formula as the panel shows it: rich text, each superscript raised
// but kept large enough to read (a superscript letter of the font, or a
// plain <sup>, is two thirds the size of the text or less).
QString shownFormula(Parameterization p) {
  // Each raised character beside the plain one put in its place. A superscript that is not listed
  // passes through unchanged, at the font's own small size.
  static const std::pair<QChar, QChar> superscripts[] = {
      {QChar(0x1d43), QLatin1Char('a')}, {QChar(0x1d47), QLatin1Char('b')},
      {QChar(0x00b2), QLatin1Char('2')}, {QChar(0x00b3), QLatin1Char('3')}};
  // Escaped before the tags go in: the other way round the tags would be escaped too and read as
  // text. A "u²" comes out as u, then a raised "2" one size up.
  QString text = Parameterizations::formula(p).toHtmlEscaped();
  for (const auto &[raised, plain] : superscripts)
    text.replace(raised, QStringLiteral("<sup><font size=\"+1\">%1</font></sup>").arg(plain));
  return text;
}

}  // namespace

// Builds the column from top to bottom, then ties it to the scene. Controls never change the scene
// themselves: they call edits, and what the scene then holds comes back through its signals to
// showScene().
SidePanel::SidePanel(LabScene *scene, SceneEdits *edits,
                     const SceneGeometry *geometry, StripView *view, QAction *fitView,
                     QAction *resetPoints, QAction *help, QWidget *parent)
    : QScrollArea(parent), scene_(scene), edits_(edits), view_(view) {
  setObjectName(QStringLiteral("sidePanel"));
  auto *contents = new QWidget(this);
  // The layout is set on contents from the start, so widgets made with the panel as their parent
  // become children of contents as they are added to it, and scroll with it.
  auto *column = new QVBoxLayout(contents);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(makeCurveGroup());
  column->addWidget(makeParameterizationGroup());
  column->addWidget(makeAlongDistanceGroup());

  auto *samplesRow = new QHBoxLayout;
  auto *samplesLabel = new QLabel(tr("Samples &N"), this);
  // A whole number, typed or stepped; typed beyond the range it goes to
  // the range's nearest end, as the other fields do.
  sampleCount_ = new NumberField(this);
  sampleCount_->setObjectName(QStringLiteral("sampleCount"));
  sampleCount_->setDecimals(0);
  sampleCount_->setRange(LabScene::minSampleCount, LabScene::maxSampleCount);
  // With tracking off, typing 12 gives one change to 12 when the edit is finished, not a change to
  // 1 on the way.
  sampleCount_->setKeyboardTracking(false);
  sampleCount_->setToolTip(tr("Equal-u samples drawn as dots on each strip"));
  sampleCount_->setAccessibleName(tr("Samples N"));
  // The buddy makes the label's Alt+N shortcut move the focus to the field.
  samplesLabel->setBuddy(sampleCount_);
  samplesRow->addWidget(samplesLabel);
  samplesRow->addStretch(1);
  samplesRow->addWidget(sampleCount_);
  column->addLayout(samplesRow);
  // The field's value is a double even with no decimals. It is rounded before the cast, which
  // would cut a value just under 7 down to 6.
  connect(sampleCount_, qOverload<double>(&QDoubleSpinBox::valueChanged), edits,
          [edits](double count) { edits->setSampleCount(static_cast<int>(std::lround(count))); });

  column->addWidget(makeViewRow(fitView, resetPoints, help));
  // addButton() looks this table up in the column to find its place, so it must be in the column
  // before any button is added.
  readoutTable_ = new ReadoutTable(scene, geometry, view, this);
  column->addWidget(readoutTable_);
  column->addStretch(1);
  // Given over once its layout is filled. The scroll area owns contents from here on, and widget()
  // returns it, which addButton() and the size hints rely on.
  setWidget(contents);
  setWidgetResizable(true);
  setFrameShape(QFrame::NoFrame);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The viewer beside it takes the width the window has to spare.
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);

  // All three signals lead to the same full refresh, which is cheap because controls that already
  // agree with the scene are mostly left alone.
  connect(scene, &LabScene::curveChanged, this, &SidePanel::showScene);
  connect(scene, &LabScene::parameterizationChanged, this, &SidePanel::showScene);
  connect(scene, &LabScene::sampleCountChanged, this, &SidePanel::showScene);
  connect(view, &StripView::shownChanged, this, &SidePanel::showSolo);
  // The signals tell only of later changes, so the first values are set here, after every control
  // that showScene() touches has been made.
  showScene();
}

// Puts a button for the action just above the readout table, so buttons added one after another
// stand in the order of the calls. It needs the column layout that the constructor sets on
// contents. Text and tooltip are read once, here; a later change to the action's text does not
// reach the button.
void SidePanel::addButton(QAction *action, const QString &name) {
  auto *column = static_cast<QVBoxLayout *>(widget()->layout());
  auto *button = new QPushButton(action->iconText(), widget());
  button->setObjectName(name);
  button->setToolTip(action->toolTip());
  connect(button, &QPushButton::clicked, action, &QAction::trigger);
  column->insertWidget(column->indexOf(readoutTable_), button);
}

QRadioButton *SidePanel::curveButton(CurveKind curve) const {
  return curveButtons_[CurveKinds::indexOf(curve)];
}

// A field is made only for a parameterization that has an exponent, so a caller must be ready for
// null with the others, as showScene() is.
QDoubleSpinBox *SidePanel::exponentField(Parameterization p) const {
  return exponentFields_[Parameterizations::indexOf(p)];
}

// The array is filled by the position k of Parameterizations::at(k), and the enumerator's own
// value serves as that position here. The formula labels and the solo buttons are looked up in the
// same way.
QCheckBox *SidePanel::parameterizationBox(Parameterization p) const {
  return parameterizationBoxes_[static_cast<int>(p)];
}

QLabel *SidePanel::formulaLabel(Parameterization p) const {
  return formulaLabels_[static_cast<int>(p)];
}

QToolButton *SidePanel::soloButton(Parameterization p) const {
  return soloButtons_[static_cast<int>(p)];
}

// Room for the vertical scroll bar is counted even while it is hidden. Contents 240 wide with a
// bar of 15 and no frame ask for 255, so that the bar does not cover the controls when it appears.
int SidePanel::widthFor(int contentsWidth) const {
  return contentsWidth + verticalScrollBar()->sizeHint().width() + 2 * frameWidth();
}

// The full height of the contents, where a scroll area's own hint is capped at a multiple of the
// font's height: with enough room, nothing has to be scrolled.
QSize SidePanel::sizeHint() const {
  const QSize contents = widget()->sizeHint();
  return {widthFor(contents.width()), contents.height() + 2 * frameWidth()};
}

// The width may not go below what the contents need, as there is no horizontal scroll bar to reach
// a part cut off. The height may, since the panel scrolls that way.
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
    // Filled row by row: k = 4 goes to row 1, column 1.
    grid->addWidget(button, k / perRow, k % perRow);
    curveButtons_[k] = button;
    connect(button, &QRadioButton::toggled, this, [this, curve](bool on) {
      // A switch toggles two buttons, the old one off and the new one on. Acting on the second
      // alone makes it one edit.
      if (on)
        edits_->setCurve(curve);
    });
  }
  // The empty column after the last button takes the spare width, which keeps the buttons together
  // at the left.
  grid->setColumnStretch(perRow, 1);
  return group;
}

// The caller places the field and keeps the pointer; the field itself only reports its finished
// edits for p.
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
  // Connected after the range is set: setRange() moves a value outside the range to its nearest
  // end and signals that, which would otherwise reach edits as a change nobody made.
  connect(editor, qOverload<double>(&QDoubleSpinBox::valueChanged), edits_,
          [this, p](double exponent) { edits_->setExponent(p, exponent); });
  return editor;
}

QWidget *SidePanel::makeParameterizationGroup() {
  auto *group = new QGroupBox(tr("Parameterizations"), this);
  auto *grid = new QGridLayout(group);
  int line = 0;
  for (int k = 0; k < parameterizationCount; ++k, ++line) {
    const Parameterization p = Parameterizations::at(k);
    const ParameterizationRow &row = Parameterizations::row(p);
    const QString key = Parameterizations::key(p);
    auto *box = new QCheckBox(Parameterizations::name(p), group);
    box->setObjectName(key + QStringLiteral("Box"));
    auto *formula = new QLabel(shownFormula(p), group);
    formula->setObjectName(key + QStringLiteral("Formula"));
    formula->setTextFormat(Qt::RichText);
    // The casts give the list a single element type, which the loop cannot deduce from two
    // different pointers. The tooltip has the formula as it is written, without the markup of the
    // label.
    for (QWidget *widget : {static_cast<QWidget *>(box), static_cast<QWidget *>(formula)})
      widget->setToolTip(Parameterizations::formula(p));
    parameterizationBoxes_[k] = box;
    formulaLabels_[k] = formula;
    connect(box, &QCheckBox::toggled, this,
            [this, p](bool on) { edits_->setEnabled(p, on); });
    // The colour's swatch beside the name is the solo button: the panel
    // has no width to spare for another column.
    auto *solo = new QToolButton(group);
    solo->setObjectName(key + QStringLiteral("Solo"));
    const QPixmap swatch = ColourSwatch::pixmap(Parameterizations::colour(p), solo);
    solo->setIcon(QIcon(swatch));
    // The pixmap's size is in device pixels and the icon's in logical ones: 32 pixels at a ratio
    // of 2 make an icon of 16.
    solo->setIconSize(swatch.size() / swatch.devicePixelRatio());
    solo->setCheckable(true);
    solo->setAutoRaise(true);
    solo->setToolTip(tr("Show %1 alone; click again to show every one").arg(Parameterizations::name(p)));
    solo->setAccessibleName(tr("%1 solo").arg(Parameterizations::name(p)));
    soloButtons_[k] = solo;
    // Connected to clicked, not toggled: showSolo() sets the checked state from code, which emits
    // toggled alone, so a refresh cannot switch the solo back. The view decides what is shown, and
    // its shownChanged signal brings the buttons into line.
    connect(solo, &QToolButton::clicked, view_, [this, p] { view_->toggleSolo(p); });
    auto *name = new QHBoxLayout;
    name->setSpacing(0);
    name->addWidget(box);
    name->addWidget(solo);
    name->addStretch(1);
    grid->addLayout(name, line, 0);
    if (Parameterizations::hasExponent(p)) {
      // Each exponent beside the formula that raises to it.
      grid->addWidget(formula, line, 1);
      exponentFields_[k] = makeExponentField(p);
      grid->addWidget(exponentFields_[k], line, 2);
    } else if (row.hasNamedEasing) {
      // The list says which easing: the formula is its tooltip.
      formula->hide();
      // The hidden formula label gets no cell in the grid but stays a child of the group, so
      // formulaLabel() still returns it.
      grid->addWidget(makeNamedEasingBox(), line, 1, 1, 2);
    } else {
      // A formula without an exponent takes the exponents' column too. One
      // in plain words wraps where the panel is narrow rather than widen
      // it; one with raised figures is short, and a wrap would break it.
      formula->setWordWrap(!formula->text().contains(QStringLiteral("<sup>")));
      grid->addWidget(formula, line, 1, 1, 2);
    }
    if (row.hasHandles) {
      // The handles under their row, across the group.
      grid->addWidget(makeHandleRow(), ++line, 0, 1, 3);
      grid->addWidget(makePresetRow(), ++line, 0, 1, 3);
    }
  }
  // Spare width goes to the formulas, not to the names or the exponents.
  grid->setColumnStretch(1, 1);
  return group;
}

// Makes the four fields in the order of BezierHandles, x1, y1, x2, y2, so that k is both a field's
// index and that of the value it edits.
QWidget *SidePanel::makeHandleRow() {
  static const char *const names[] = {"x1", "y1", "x2", "y2"};
  auto *row = new QWidget(this);
  // A handle to a line, so that the panel stays as narrow as its other
  // controls.
  auto *layout = new QGridLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  const QString name = Parameterizations::name(Parameterization::CubicBezier);
  for (int k = 0; k < 4; ++k) {
    auto *label = new QLabel(QLatin1String(names[k]), row);
    auto *field = new NumberField(row);
    field->setObjectName(QStringLiteral("cubicBezier%1").arg(QString::fromLatin1(names[k]).toUpper()));
    field->setToolTip(tr("%1 handle %2").arg(name, QLatin1String(names[k])));
    field->setAccessibleName(field->toolTip());
    // x stays in [0, 1], so that every u has one t; y may overshoot.
    const bool isX = k % 2 == 0;
    field->setRange(isX ? 0.0 : CubicBezierEasing::lowestY, isX ? 1.0 : CubicBezierEasing::highestY);
    field->setDecimals(3);
    field->setSingleStep(0.01);
    field->setButtonSymbols(QAbstractSpinBox::NoButtons);
    field->setKeyboardTracking(false);
    label->setBuddy(field);
    // Two pairs of label and field to a line: k = 3, y2, has its label in row 1, column 2 and its
    // field in column 3.
    layout->addWidget(label, k / 2, 2 * (k % 2));
    layout->addWidget(field, k / 2, 2 * (k % 2) + 1);
    handleFields_[static_cast<std::size_t>(k)] = field;
    connect(field, qOverload<double>(&QDoubleSpinBox::valueChanged), edits_, [this, k](double value) {
      // A copy of the scene's four handles with one replaced. The other three come from the scene
      // and not from their fields, which hold only three decimals.
      BezierHandles handles = scene_->handles();
      handles[static_cast<std::size_t>(k)] = value;
      edits_->setHandles(handles);
    });
  }
  return row;
}

QWidget *SidePanel::makePresetRow() {
  auto *row = new QWidget(this);
  auto *layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  presetBox_ = new QComboBox(row);
  presetBox_->setObjectName(QStringLiteral("cubicBezierPreset"));
  presetBox_->setToolTip(tr("CSS's named timing functions"));
  presetBox_->setAccessibleName(tr("Cubic-bezier preset"));
  for (const Parameterizations::BezierPreset &preset : Parameterizations::bezierPresets())
    presetBox_->addItem(QLatin1String(preset.name));
  // The activated signal comes only from the user's choice, even of the item already shown, and
  // not from the setCurrentIndex() in showScene(). Items stand in the order of bezierPresets(), so
  // the index finds the handles.
  connect(presetBox_, qOverload<int>(&QComboBox::activated), edits_, [this](int index) {
    edits_->setHandles(Parameterizations::bezierPresets()[static_cast<std::size_t>(index)].handles);
  });
  copyCssButton_ = new QPushButton(tr("Copy as CSS"), row);
  copyCssButton_->setObjectName(QStringLiteral("copyCssButton"));
  copyCssButton_->setToolTip(tr("Put cubic-bezier(x1, y1, x2, y2) on the clipboard"));
  // The handles are read at the click, so the text is that of the current curve, whether or not it
  // matches a preset.
  connect(copyCssButton_, &QPushButton::clicked, this,
          [this] { QApplication::clipboard()->setText(Parameterizations::cssText(scene_->handles())); });
  layout->addWidget(presetBox_, 1);
  layout->addWidget(copyCssButton_);
  return row;
}

QComboBox *SidePanel::makeNamedEasingBox() {
  namedEasingBox_ = new QComboBox(this);
  namedEasingBox_->setObjectName(QStringLiteral("namedEasing"));
  namedEasingBox_->setAccessibleName(tr("Named easing"));
  namedEasingBox_->setToolTip(Parameterizations::formula(Parameterization::Named));
  // Item k is easing k, so the index goes to setNamedEasing(), and comes back from namedEasing()
  // in showScene(), without a lookup.
  for (int k = 0; k < Parameterizations::namedEasingCount(); ++k)
    namedEasingBox_->addItem(Parameterizations::namedEasingName(k));
  connect(namedEasingBox_, qOverload<int>(&QComboBox::activated), edits_,
          [this](int index) { edits_->setNamedEasing(index); });
  return namedEasingBox_;
}

QWidget *SidePanel::makeAlongDistanceGroup() {
  auto *group = new QGroupBox(tr("Along distance"), this);
  group->setToolTip(tr("The easing gives the fraction of the length reached, not the curve's parameter"));
  auto *grid = new QGridLayout(group);
  // Two a row, so that the panel stays as narrow as its other controls.
  constexpr int perRow = 2;
  // Counts the boxes placed, so that a parameterization passed over leaves no gap: if only k = 0
  // and k = 3 had a box, they would stand side by side in row 0.
  int shown = 0;
  for (int k = 0; k < parameterizationCount; ++k) {
    const Parameterization p = Parameterizations::at(k);
    if (!Parameterizations::row(p).switchesToDistance)
      continue;
    auto *box = new QCheckBox(Parameterizations::name(p), group);
    box->setObjectName(Parameterizations::key(p) + QStringLiteral("AlongDistance"));
    box->setToolTip(tr("%1 along distance").arg(Parameterizations::name(p)));
    box->setAccessibleName(box->toolTip());
    grid->addWidget(box, shown / perRow, shown % perRow);
    ++shown;
    // Kept under k and not under its place in the grid, since it is looked up by parameterization.
    alongDistanceBoxes_[k] = box;
    connect(box, &QCheckBox::toggled, edits_, [this, p](bool on) { edits_->setAlongDistance(p, on); });
  }
  return group;
}

// A parameterization that does not switch to distance has no box, so a caller must allow for null
// here too.
QCheckBox *SidePanel::alongDistanceBox(Parameterization p) const {
  return alongDistanceBoxes_[static_cast<std::size_t>(Parameterizations::indexOf(p))];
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

// Brings every control into line with the scene. Signals are blocked around the changes, as a
// control set from here would otherwise report it to edits as a new edit.
void SidePanel::showScene() {
  // Only what differs is set, so that a value being typed in a field is
  // not overwritten when something else changes.
  QRadioButton *curve = curveButton(scene_->curve());
  if (!curve->isChecked()) {
    // Only the newly checked button is silenced. The one it replaces still signals that it went
    // off, which its handler ignores.
    const QSignalBlocker blocker(curve);
    curve->setChecked(true);
  }
  // Generic because the values differ in type: the exponents and handles are doubles, the sample
  // count a whole number compared with its field's double.
  auto show = [](auto *editor, auto value) {
    if (editor->value() != value) {
      const QSignalBlocker blocker(editor);
      editor->setValue(value);
    }
  };
  const auto check = [](QCheckBox *box, bool on) {
    // The null test covers the parameterizations without an along-distance box.
    if (box && box->isChecked() != on) {
      const QSignalBlocker blocker(box);
      box->setChecked(on);
    }
  };
  for (int k = 0; k < parameterizationCount; ++k) {
    const Parameterization p = Parameterizations::at(k);
    check(parameterizationBoxes_[k], scene_->isEnabled(p));
    check(alongDistanceBoxes_[k], scene_->isAlongDistance(p));
    if (QDoubleSpinBox *field = exponentFields_[k])
      show(field, scene_->exponent(p));
  }
  const BezierHandles &handles = scene_->handles();
  for (std::size_t k = 0; k < handles.size(); ++k)
    show(handleFields_[k], handles[k]);
  // The preset the handles are, or none.
  const auto &presets = Parameterizations::bezierPresets();
  // All four numbers must match exactly: moving one handle from 0.25 to 0.251 leaves the preset,
  // and index -1 then shows the list with nothing chosen.
  const auto preset = std::find_if(presets.begin(), presets.end(),
                                   [&handles](const Parameterizations::BezierPreset &p) { return p.handles == handles; });
  const QSignalBlocker presetBlocker(presetBox_);
  presetBox_->setCurrentIndex(preset == presets.end() ? -1 : int(preset - presets.begin()));
  const QSignalBlocker namedBlocker(namedEasingBox_);
  namedEasingBox_->setCurrentIndex(scene_->namedEasing());
  show(sampleCount_, scene_->sampleCount());
  // Which solo buttons can be pressed depends on what the scene has enabled, so they are refreshed
  // here as well as when the view changes.
  showSolo();
}

void SidePanel::showSolo() {
  for (int k = 0; k < parameterizationCount; ++k) {
    const Parameterization p = Parameterizations::at(k);
    QToolButton *solo = soloButtons_[k];
    // A parameterization that is off cannot be shown alone.
    solo->setEnabled(scene_->isEnabled(p));
    // True for one button at most; without a solo every button is unchecked, including one that
    // the user's click has just checked.
    solo->setChecked(view_->solo() == p);
  }
}
