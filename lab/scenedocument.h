// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef CORVELIN_LAB_SCENEDOCUMENT_H
#define CORVELIN_LAB_SCENEDOCUMENT_H

#include "labmodel/cameraview.h"

#include <QFileDialog>
#include <QObject>
#include <QStringList>

#include <optional>

class LabScene;
class QAction;
class QGLViewer;
class QMenu;
class SceneEdits;

// The scene as a file: opening, saving, the recent files and the window's
// title. "Unsaved changes" means the undo stack is away from its clean
// state: a save marks it clean, an opened scene starts a new stack. A file
// that cannot be opened or saved changes nothing; its message goes to
// failed() and, as one line, to standard error.
class SceneDocument : public QObject {
  Q_OBJECT

public:
  static constexpr int maxRecentFiles = 8;

  // The window's title names the file and its dialogs ask; the viewer's
  // camera goes into a saved scene and comes back with an opened one.
  SceneDocument(LabScene *scene, SceneEdits *edits, QWidget *window, QGLViewer *viewer);

  QAction *openAction() const { return openAction_; }
  QAction *saveAction() const { return saveAction_; }
  QAction *saveAsAction() const { return saveAsAction_; }
  QMenu *recentMenu() const { return recentMenu_; }
  QAction *exportSamplesAction() const { return exportSamplesAction_; }

  // The message of a scene that cannot be opened, in the window and from
  // the command line alike.
  static QString cannotOpenMessage(const QString &error);

  // The scene's file as an absolute path; empty until one is opened or saved.
  QString fileName() const { return fileName_; }
  // The name its save dialogs offer, with this suffix: the scene file's
  // base name, else the curve's name ("loop.png").
  QString proposedFileName(const QString &suffix) const;

  // Most recent first, absolute paths, at most maxRecentFiles. The
  // settings keep them from one run to the next (recentFilesChanged).
  QStringList recentFiles() const { return recentFiles_; }
  void setRecentFiles(const QStringList &files);

  // With unsaved changes, asks whether to save them: false when the user
  // cancels or the save does not happen.
  bool maybeSave();
  // Asks about unsaved changes first.
  bool open(const QString &path);
  // The file named when the program starts: nothing to ask about yet.
  bool openFromCommandLine(const QString &path);
  // To the scene's file, or to one the user picks when it has none.
  bool save();
  bool saveTo(const QString &path);
  // The scene's samples as CSV (labmodel/sampleexport.h), as many as the
  // scene's samples.
  bool exportSamplesTo(const QString &path);

public Q_SLOTS:
  void chooseAndOpen();
  bool chooseAndSaveAs();
  void chooseAndExportSamples();

Q_SIGNALS:
  void recentFilesChanged(const QStringList &files);
  void failed(const QString &message);
  void succeeded(const QString &message);
  // An opened scene without a camera: the view should frame the curve.
  void fitViewRequested();

private:
  bool load(const QString &path);
  QString askForPath(QFileDialog::AcceptMode mode);
  // The scene's folder, else the last one a scene was opened from or
  // saved to, else home.
  QString dialogFolder() const;
  void showView(const std::optional<CameraView> &camera);
  void applyView(const std::optional<CameraView> &camera);
  void setFileName(const QString &path);
  void updateTitle();
  void rebuildRecentMenu();
  void report(const QString &message);

  LabScene *scene_;
  SceneEdits *edits_;
  QWidget *window_;
  QGLViewer *viewer_;
  QAction *openAction_;
  QAction *saveAction_;
  QAction *saveAsAction_;
  QMenu *recentMenu_;
  QAction *exportSamplesAction_;
  QString fileName_;
  QStringList recentFiles_;
  // Set while an opened scene's view waits for the viewer's first frame.
  QMetaObject::Connection pendingView_;
  std::optional<CameraView> pendingCamera_;
};

#endif
