// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef CORVELIN_LAB_CURVEPOINTACTIONS_H
#define CORVELIN_LAB_CURVEPOINTACTIONS_H

#include <QObject>

#include <vector>

class LabScene;
class LabViewer;
class QAction;
class SceneEdits;

// The Edit menu's actions on a spline's inner points: a point inserted
// after the one selected point (which then becomes the selected one), and
// the selected inner points deleted; the ends stay. Each is one undo step,
// and each is enabled only where it can act: on a spline, with a
// selection that allows it.
class CurvePointActions : public QObject {
  Q_OBJECT

public:
  CurvePointActions(LabScene *scene, SceneEdits *edits, LabViewer *viewer, QObject *parent);

  QAction *insertAction() { return insertAction_; }
  QAction *deleteAction() { return deleteAction_; }

Q_SIGNALS:
  // What an action did, for the status line.
  void said(const QString &message);

private:
  void insertPoint();
  void deletePoints();
  void updateEnabled();
  // The selected points that may go: neither end.
  std::vector<int> selectedInnerPoints() const;
  bool isSpline() const;
  QString innerPointsNow() const;

  LabScene *scene_;
  SceneEdits *edits_;
  LabViewer *viewer_;
  QAction *insertAction_;
  QAction *deleteAction_;
};

#endif
