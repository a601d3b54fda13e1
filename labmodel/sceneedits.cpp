// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "labmodel/sceneedits.h"

#include "labmodel/parameterizations.h"

#include <QUndoCommand>

#include <set>

namespace {

// Turns edits of the scene into undo steps. Each setter hands push a closure; push copies the
// scene's state before and after running it and stacks a SceneStep only if this comparison finds a
// difference. A drag is recorded from its two ends instead: its beginning stores the state, and
// its end builds one step from that and the state by then. u is not compared, so a change of u
// alone makes no step.
bool sameEditableState(const SceneState &a, const SceneState &b) {
  return a.curve == b.curve && a.start == b.start && a.end == b.end &&
         a.shape.handles == b.shape.handles && a.shape.through == b.shape.through &&
         a.enabled == b.enabled && a.exponents == b.exponents && a.alongDistance == b.alongDistance &&
         a.handles == b.handles && a.namedEasing == b.namedEasing &&
         a.sampleCount == b.sampleCount && a.passSeconds == b.passSeconds &&
         a.playbackMode == b.playbackMode;
}

// A step between two whole states. u is not part of a step: undo leaves
// it where playback or the slider put it.
class SceneStep : public QUndoCommand {
public:
  SceneStep(LabScene *scene, const SceneState &before, const SceneState &after,
            const QString &text)
      : QUndoCommand(text), scene_(scene), before_(before), after_(after) {}

  void undo() override { apply(before_); }
  // QUndoStack::push calls redo at once, so a new step first sets the state the scene already has.
  void redo() override { apply(after_); }

private:
  // Taken by value: u is overwritten in the copy, and the stored state stays as recorded.
  void apply(SceneState state) {
    state.u = scene_->u();
    scene_->setState(state);
  }

  // Not owned; the scene must outlive the steps that point to it.
  LabScene *scene_;
  SceneState before_;
  SceneState after_;
};

}  // namespace

SceneEdits::SceneEdits(LabScene *scene, QObject *parent)
    : QObject(parent), scene_(scene) {}

// change runs before push returns, so callers may capture their arguments by reference. The later
// state is read back from the scene, so the step holds what the scene made of a value, not what
// was asked for.
template <typename Change>
void SceneEdits::push(const QString &text, Change change) {
  const SceneState before = scene_->state();
  change();
  const SceneState after = scene_->state();
  if (!sameEditableState(before, after))
    undoStack_.push(new SceneStep(scene_, before, after, text));
}

void SceneEdits::setCurve(CurveKind curve) {
  push(tr("Change curve"), [&] { scene_->setCurve(curve); });
}

void SceneEdits::setEnabled(Parameterization p, bool on) {
  const QString name = Parameterizations::name(p);
  push((on ? tr("Show %1") : tr("Hide %1")).arg(name), [&] { scene_->setEnabled(p, on); });
}

void SceneEdits::setExponent(Parameterization p, double exponent) {
  push(tr("Change %1 exponent").arg(Parameterizations::name(p).toLower()),
       [&] { scene_->setExponent(p, exponent); });
}

void SceneEdits::setHandles(const BezierHandles &handles) {
  push(tr("Change cubic-bezier handles"), [&] { scene_->setHandles(handles); });
}

void SceneEdits::setNamedEasing(int index) {
  push(tr("Choose %1").arg(Parameterizations::namedEasingName(index)),
       [&] { scene_->setNamedEasing(index); });
}

void SceneEdits::setAlongDistance(Parameterization p, bool on) {
  const QString name = Parameterizations::name(p).toLower();
  push((on ? tr("Ease %1 along distance") : tr("Ease %1 along the parameter")).arg(name),
       [&] { scene_->setAlongDistance(p, on); });
}

void SceneEdits::setSampleCount(int count) {
  push(tr("Change samples"), [&] { scene_->setSampleCount(count); });
}

void SceneEdits::setPassSeconds(double seconds) {
  push(tr("Change pass duration"), [&] { scene_->setPassSeconds(seconds); });
}

void SceneEdits::setPlaybackMode(PlaybackMode mode) {
  push(tr("Change playback mode"), [&] { scene_->setPlaybackMode(mode); });
}

void SceneEdits::insertCurvePoint(int index) {
  push(tr("Insert point"), [&] { scene_->insertCurvePoint(index); });
}

void SceneEdits::removeCurvePoints(const std::vector<int> &indices) {
  // Named after the inner points it takes out: the ends and unknown
  // indices are left alone.
  const int inner = static_cast<int>(scene_->shape().through.size());
  // A set, so that an index given twice counts once: with 3 inner points, {0, 2, 2, 9} leaves {2}
  // and the text is "Delete point". This only picks the text; the scene gets the list as it came.
  std::set<int> taken;
  for (int index : indices)
    if (index >= 1 && index <= inner)
      taken.insert(index);
  push(taken.size() == 1 ? tr("Delete point") : tr("Delete points"),
       [&] { scene_->removeCurvePoints(indices); });
}

void SceneEdits::resetPoints() {
  push(tr("Reset points"), [&] { scene_->resetPoints(); });
}

// Both kinds of drag keep their beginning in the one dragStart_, so a second begin before an end
// replaces the first.
void SceneEdits::beginPointDrag() { dragStart_ = scene_->state(); }

void SceneEdits::endPointDrag() {
  // Only the points are put back, so any other change made during the drag is in both states and
  // survives an undo of this step.
  endDrag(tr("Move points"), [](SceneState &before, const SceneState &start) {
    before.start = start.start;
    before.end = start.end;
    before.shape = start.shape;
  });
}

void SceneEdits::beginHandleDrag() { dragStart_ = scene_->state(); }

void SceneEdits::endHandleDrag() {
  endDrag(tr("Move cubic-bezier handles"),
          [](SceneState &before, const SceneState &start) { before.handles = start.handles; });
}

// restore is a plain function pointer, so the lambdas passed here cannot capture anything.
void SceneEdits::endDrag(const QString &text, void (*restore)(SceneState &before, const SceneState &start)) {
  if (!dragStart_)
    return;
  const SceneState after = scene_->state();
  SceneState before = after;
  restore(before, *dragStart_);
  // Cleared whether or not a step follows, but only after restore has read it; a second end then
  // returns early.
  dragStart_.reset();
  if (!sameEditableState(before, after))
    undoStack_.push(new SceneStep(scene_, before, after, text));
}
