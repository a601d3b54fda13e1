// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef CORVELIN_LAB_LABWINDOW_H
#define CORVELIN_LAB_LABWINDOW_H

#include "labmodel/labscene.h"

#include <QMainWindow>

class CurvePointActions;
class ExportActions;
class ExercisePanel;
class LabViewer;
class MessageBar;
class MotionActions;
class PictureGrabber;
class Playback;
class QAction;
class QDockWidget;
class QMenu;
class QUndoStack;
class SceneDocument;
class SceneEdits;
class SceneGeometry;
class SidePanel;
class StripView;
class TransportBar;

// Corvelin Lab's main window. It owns the scene and what derives from it,
// and only wires: the controls change the scene (through its edits, so
// that each change can be undone), the scene tells the views.
//
// The playback keys are window-wide actions: they work wherever the focus
// is, except in a text or number field being edited, which keeps Space,
// the arrows, Home and End for itself.
//
// The scene's file, and the title that names it, belong to its document;
// closing the window with unsaved changes asks about them first.
class LabWindow : public QMainWindow {
  Q_OBJECT

public:
  explicit LabWindow(QWidget *parent = nullptr);
  ~LabWindow() override;

  LabScene *scene() { return &scene_; }
  SceneEdits *edits() { return edits_; }
  SceneGeometry *sceneGeometry() { return geometry_; }
  StripView *stripView() { return stripView_; }
  LabViewer *viewer() { return viewer_; }
  Playback *playback() { return playback_; }
  SidePanel *sidePanel() { return sidePanel_; }
  TransportBar *transportBar() { return transportBar_; }
  SceneDocument *document() { return document_; }
  MessageBar *messageBar() { return messageBar_; }
  PictureGrabber *pictures() { return pictures_; }
  ExportActions *exports() { return exports_; }
  ExercisePanel *exercises() { return exercises_; }

  QAction *playAction() { return playAction_; }
  QAction *fitViewAction() { return fitViewAction_; }
  QAction *resetPointsAction() { return resetPointsAction_; }
  CurvePointActions *curvePointActions() { return curvePointActions_; }
  MotionActions *motionActions() { return motionActions_; }

protected:
  void closeEvent(QCloseEvent *event) override;

private:
  void makeActions();
  // Has the undo stack's action take its step and say on the status line
  // which step it took ("Undid: Show Ease-in").
  void takeStepsSaying(QAction *action, bool (QUndoStack::*can)() const,
                       QString (QUndoStack::*text)() const, void (QUndoStack::*take)(),
                       const QString &said);
  void makeMenus();
  void showPlaying(bool playing);
  void fitScreen();
  // Exercise mode hides the controls, readouts and plots that would give
  // an answer away, and keeps what changes the scene from the question's.
  void showExerciseMode(bool active);

  LabScene scene_;
  SceneEdits *edits_;
  SceneGeometry *geometry_;
  StripView *stripView_;
  Playback *playback_;
  LabViewer *viewer_ = nullptr;
  SidePanel *sidePanel_ = nullptr;
  TransportBar *transportBar_ = nullptr;
  SceneDocument *document_ = nullptr;
  MessageBar *messageBar_ = nullptr;
  PictureGrabber *pictures_ = nullptr;
  ExportActions *exports_ = nullptr;
  CurvePointActions *curvePointActions_ = nullptr;
  MotionActions *motionActions_ = nullptr;
  ExercisePanel *exercises_ = nullptr;
  QMenu *viewMenu_ = nullptr;
  // What exercise mode switched off, to switch on again when it ends.
  QList<QAction *> offInExercises_;
  bool plotsBeforeExercises_ = false;
  bool legendBeforeExercises_ = false;
  QDockWidget *plotDock_ = nullptr;

  QAction *quitAction_ = nullptr;
  QAction *undoAction_ = nullptr;
  QAction *redoAction_ = nullptr;
  QAction *fitViewAction_ = nullptr;
  QAction *resetPointsAction_ = nullptr;
  QAction *helpAction_ = nullptr;
  QAction *playAction_ = nullptr;
  QAction *toStartAction_ = nullptr;
  QAction *toEndAction_ = nullptr;
  QAction *stepBackAction_ = nullptr;
  QAction *stepForwardAction_ = nullptr;
};

#endif
