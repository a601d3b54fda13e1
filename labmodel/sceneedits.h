// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef CORVELIN_LABMODEL_SCENEEDITS_H
#define CORVELIN_LABMODEL_SCENEEDITS_H

#include "labmodel/labscene.h"

#include <QObject>
#include <QUndoStack>

#include <optional>

// The user's changes to the scene, each one step on the undo stack. The
// controls call these rather than the scene's setters; u, playback and the
// camera are not steps and go to the scene (or the viewer) directly.
class SceneEdits : public QObject {
  Q_OBJECT

public:
  explicit SceneEdits(LabScene *scene, QObject *parent = nullptr);

  QUndoStack *undoStack() { return &undoStack_; }

  void setCurve(CurveKind curve);
  void setEnabled(Parameterization p, bool on);
  void setExponent(Parameterization p, double exponent);
  void setHandles(const BezierHandles &handles);
  void setNamedEasing(int index);
  void setAlongDistance(Parameterization p, bool on);
  void setSampleCount(int count);
  void setPassSeconds(double seconds);
  void setPlaybackMode(PlaybackMode mode);
  void resetPoints();
  // A spline's inner points (see LabScene).
  void insertCurvePoint(int index);
  void removeCurvePoints(const std::vector<int> &indices);

  // A drag moves the points live through the scene; its end makes the
  // whole move one step, from where the points were at its beginning. An
  // end without a beginning does nothing.
  void beginPointDrag();
  void endPointDrag();
  // The same for a drag of the cubic-bezier easing's handles in the plot.
  void beginHandleDrag();
  void endHandleDrag();

private:
  // The step of the drag in progress, from the state at its beginning
  // with what the drag changes put back by restore.
  void endDrag(const QString &text, void (*restore)(SceneState &before, const SceneState &start));

  // One step from the scene's current state to the state that change
  // makes, if it makes any difference.
  template <typename Change> void push(const QString &text, Change change);

  LabScene *scene_;
  QUndoStack undoStack_;
  // The scene when the drag in progress began.
  std::optional<SceneState> dragStart_;
};

#endif
