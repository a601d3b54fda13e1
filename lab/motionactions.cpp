// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "lab/motionactions.h"

#include <utility>

#include "labmodel/playback.h"
#include "labmodel/samplestep.h"

#include <QAction>
#include <QActionGroup>
#include <QLabel>
#include <QMenu>
#include <QSignalBlocker>
#include <QStringList>

// Builds checkable and plain actions that drive the viewer, its strip view and the playback, and
// reports many of them through said. Switches made by makeSwitch act on toggled, whereas the
// layout and frame choices act on triggered, which setting a check from code does not emit. That
// difference lets showStripView copy the strip view's state back into the checks without changing
// the view again. The legend is created last, so no switch may be toggled before then: its handler
// calls updateLegend.
MotionActions::MotionActions(LabScene *scene, Playback *playback, LabViewer *viewer, QWidget *parent)
    : QObject(parent), scene_(scene), viewer_(viewer) {
  using Preset = LabViewer::ViewPreset;
  const struct {
    Preset preset;
    QString text;
    QString said;
    int key;
  } views[] = {
      {Preset::Front, tr("Fro&nt"), tr("Front view: looking along −z, +y up"), Qt::Key_1},
      {Preset::Top, tr("&Top"), tr("Top view: looking along −y, −z up"), Qt::Key_2},
      {Preset::Side, tr("&Side"), tr("Side view: looking along −x, +y up"), Qt::Key_3},
      {Preset::Reset, tr("R&eset view"), tr("The view as at the first start"), Qt::Key_0},
  };
  for (const auto &view : views) {
    auto *action = new QAction(view.text, this);
    action->setShortcut(QKeySequence(Qt::CTRL | view.key));
    action->setToolTip(view.said);
    // Copied out of the table because the handler runs long after this local array is gone.
    const Preset preset = view.preset;
    const QString message = view.said;
    connect(action, &QAction::triggered, this, [this, preset, message] {
      viewer_->showView(preset);
      Q_EMIT said(message);
    });
    // Indexed by the preset's own value, not by the row, so the table may be reordered freely; the
    // values must stay within the array's four places.
    viewActions_[static_cast<std::size_t>(preset)] = action;
  }

  velocityAction_ = makeSwitch(tr("&Velocity arrows"), [viewer](bool on) { viewer->setVelocityShown(on); });
  accelerationAction_ = makeSwitch(tr("Tangential &acceleration arrows"),
                                   [viewer](bool on) { viewer->setAccelerationShown(on); });
  frameAction_ = makeSwitch(tr("Frenet frame and osculating &circle"),
                            [viewer](bool on) { viewer->setFrameShown(on); });
  StripView *view = viewer->stripView();
  samePointAction_ = makeSwitch(tr("Same &point on every strip"),
                                [view](bool on) { view->setSamePoint(on); });
  trailAction_ = makeSwitch(tr("Tra&il while playing"), [viewer](bool on) { viewer->setTrailShown(on); });

  // The strips side by side on the one curve, or each on its own copy.
  layoutMenu_ = new QMenu(tr("&Layout"), parent);
  layoutMenu_->setObjectName(QStringLiteral("layoutMenu"));
  // An action group is exclusive by default, so checking one layout unchecks the other.
  auto *layouts = new QActionGroup(this);
  const std::pair<StripView::Layout, QString> layoutChoices[] = {
      {StripView::Layout::SideBySide, tr("Side &by side")}, {StripView::Layout::Apart, tr("&Apart")}};
  for (const auto &[layout, text] : layoutChoices) {
    QAction *action = layoutMenu_->addAction(text);
    action->setCheckable(true);
    // Takes the view's present layout as the starting check, so menu and view agree from the
    // outset.
    action->setChecked(layout == view->layout());
    layouts->addAction(action);
    layoutActions_[static_cast<std::size_t>(layout)] = action;
    const QString message = layout == StripView::Layout::Apart
                                ? tr("Apart: each parameterization on its own copy of the curve")
                                : tr("Side by side: the strips across one curve");
    connect(action, &QAction::triggered, this, [this, view, layout = layout, message] {
      view->setLayout(layout);
      Q_EMIT said(message);
    });
  }

  frameOfMenu_ = new QMenu(tr("Frame &of"), parent);
  frameOfMenu_->setObjectName(QStringLiteral("frameOfMenu"));
  auto *frameOf = new QActionGroup(this);
  for (int k = 0; k < parameterizationCount; ++k) {
    const Parameterization p = Parameterizations::at(k);
    QAction *action = frameOfMenu_->addAction(Parameterizations::name(p));
    action->setCheckable(true);
    action->setChecked(p == view->reference());
    frameOf->addAction(action);
    // Stored under the position k that Parameterizations::at was given; showStripView finds it
    // again through indexOf, so the two must stay inverses.
    frameOfActions_[static_cast<std::size_t>(k)] = action;
    connect(action, &QAction::triggered, view, [view, p] { view->setReference(p); });
  }

  // The next and the previous of the samples u = k / (N - 1).
  const auto step = [this, playback](int steps) {
    // Reads u and the sample count when triggered, so it follows later changes to the scene. With
    // N = 5 the samples lie at 0, 0.25, 0.5, 0.75 and 1, and a step of 1 from 0.25 leads to 0.5.
    playback->seek(SampleStep::from(scene_->u(), steps, scene_->sampleCount()));
  };
  nextSampleAction_ = new QAction(tr("&Next sample"), this);
  nextSampleAction_->setShortcut(Qt::Key_PageUp);
  connect(nextSampleAction_, &QAction::triggered, this, [step] { step(1); });
  previousSampleAction_ = new QAction(tr("Pre&vious sample"), this);
  previousSampleAction_->setShortcut(Qt::Key_PageDown);
  connect(previousSampleAction_, &QAction::triggered, this, [step] { step(-1); });

  // The checks follow the view, whoever sets it (an exercise round).
  connect(view, &StripView::changed, this, &MotionActions::showStripView);

  arrowLegend_ = new QLabel(parent);
  arrowLegend_->setObjectName(QStringLiteral("arrowLegend"));
  arrowLegend_->setWordWrap(true);
  // No arrow switch is on yet, so this first call leaves the legend empty and hidden.
  updateLegend();
}

QAction *MotionActions::makeSwitch(const QString &text, std::function<void(bool)> set) {
  auto *action = new QAction(text, this);
  action->setCheckable(true);
  // Listening to toggled makes a check set from code take effect just like a click.
  connect(action, &QAction::toggled, this, [this, action, set = std::move(set)](bool on) {
    set(on);
    updateLegend();
    // The text is a copy, so the action keeps its mnemonic: "Tra&il while playing" is reported as
    // "Shown: Trail while playing".
    Q_EMIT said((on ? tr("Shown: %1") : tr("Hidden: %1")).arg(action->text().remove(QLatin1Char('&'))));
  });
  return action;
}

void MotionActions::showStripView() {
  const StripView *view = viewer_->stripView();
  // Without the blocker, a changed check would send the value back to the view and announce a
  // switch the user did not touch.
  const QSignalBlocker blocker(samePointAction_);
  samePointAction_->setChecked(view->samePoint());
  // Only the new choice needs checking, as its group clears the old one.
  layoutActions_[static_cast<std::size_t>(view->layout())]->setChecked(true);
  frameOfActions_[static_cast<std::size_t>(Parameterizations::indexOf(view->reference()))]->setChecked(true);
}

QList<QAction *> MotionActions::viewMenuActions() const {
  QList<QAction *> actions;
  for (QAction *action : viewActions_)
    actions << action;
  // The null entries part the camera views, what is drawn at the markers, and the layout with the
  // trail. The two sample steps are left out, so a caller must fetch them separately.
  actions << nullptr << velocityAction_ << accelerationAction_ << frameAction_
          << frameOfMenu_->menuAction() << samePointAction_ << nullptr << layoutMenu_->menuAction()
          << trailAction_;
  return actions;
}

void MotionActions::updateLegend() {
  // One scale for every strip, so that the arrows' lengths compare.
  QStringList parts;
  if (velocityAction_->isChecked())
    parts << tr("velocity arrows: dC/du × %1").arg(SceneRenderer::velocityScale);
  if (accelerationAction_->isChecked())
    parts << tr("tangential acceleration arrows (thin): d speed/du × length × %1")
                 .arg(SceneRenderer::accelerationScale);
  // With both arrows on, the two parts are joined by a semicolon; with neither, the empty label is
  // hidden so that it takes no room.
  arrowLegend_->setText(parts.join(QStringLiteral("; ")));
  arrowLegend_->setVisible(!parts.isEmpty());
}
