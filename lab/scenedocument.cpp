// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "lab/scenedocument.h"
#include "lab/cameraconversion.h"

#include "labmodel/labscene.h"
#include "labmodel/sampleexport.h"
#include "labmodel/sceneedits.h"
#include "labmodel/scenefile.h"
#include "labmodel/scenefileformat.h"
#include "lab/standarderror.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>

#include <QGLViewer/qglviewer.h>

// Ties the scene to a file: opening, saving, recent files, the window's title and the export of
// samples. Every way to open ends in load(), which replaces the state, empties the undo stack and
// then sets the view; every way to save the scene ends in saveTo(). Both finish with
// setFileName(), which updates the recent files and the title. Unsaved changes are judged by the
// undo stack's clean state alone. A view loaded before the viewer is ready waits in
// pendingCamera_, and saveTo() writes that one meanwhile.
SceneDocument::SceneDocument(LabScene *scene, SceneEdits *edits, QWidget *window, QGLViewer *viewer)
    : QObject(window), scene_(scene), edits_(edits), window_(window), viewer_(viewer),
      openAction_(new QAction(tr("&Open scene…"), this)),
      saveAction_(new QAction(tr("&Save scene"), this)),
      saveAsAction_(new QAction(tr("Save scene &as…"), this)),
      recentMenu_(new QMenu(tr("Open &recent"), window)),
      exportSamplesAction_(new QAction(tr("&Export samples…"), this)) {
  openAction_->setObjectName(QStringLiteral("openSceneAction"));
  openAction_->setShortcut(QKeySequence::Open);
  saveAction_->setObjectName(QStringLiteral("saveSceneAction"));
  saveAction_->setShortcut(QKeySequence::Save);
  saveAsAction_->setObjectName(QStringLiteral("saveSceneAsAction"));
  // Spelled out: not every keyboard scheme has a Save As key.
  saveAsAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
  recentMenu_->setObjectName(QStringLiteral("recentScenesMenu"));
  exportSamplesAction_->setObjectName(QStringLiteral("exportSamplesAction"));
  exportSamplesAction_->setToolTip(tr("Save the samples of every parameterization shown as a CSV table"));
  connect(exportSamplesAction_, &QAction::triggered, this, &SceneDocument::chooseAndExportSamples);
  connect(openAction_, &QAction::triggered, this, &SceneDocument::chooseAndOpen);
  connect(saveAction_, &QAction::triggered, this, &SceneDocument::save);
  connect(saveAsAction_, &QAction::triggered, this, &SceneDocument::chooseAndSaveAs);
  connect(edits_->undoStack(), &QUndoStack::cleanChanged, window_,
          [this](bool clean) { window_->setWindowModified(!clean); });
  rebuildRecentMenu();
  updateTitle();
}

// Keeps the first of equal paths, so a file put in front moves there instead of appearing twice:
// with /a and /b in the list, opening /b passes /b, /a, /b and leaves /b, /a. Paths are compared
// in absolute form, and the list is cut at maxRecentFiles.
void SceneDocument::setRecentFiles(const QStringList &files) {
  QStringList kept;
  for (const QString &file : files) {
    if (file.isEmpty())
      continue;
    const QString absolute = QFileInfo(file).absoluteFilePath();
    if (!kept.contains(absolute))
      kept << absolute;
    if (kept.size() == maxRecentFiles)
      break;
  }
  // An unchanged list neither rebuilds the menu nor sends the signal.
  if (kept == recentFiles_)
    return;
  recentFiles_ = kept;
  rebuildRecentMenu();
  Q_EMIT recentFilesChanged(recentFiles_);
}

// Only the last suffix is replaced: for a scene file run.v2.x and the suffix csv, the proposal is
// run.v2.csv. A scene without a file takes its curve's name.
QString SceneDocument::proposedFileName(const QString &suffix) const {
  QString base = QFileInfo(fileName_).completeBaseName();
  if (base.isEmpty())
    base = SceneFileFormat::curveNames.value(static_cast<int>(scene_->curve()));
  return base + QLatin1Char('.') + suffix;
}

// True means that the caller may replace or drop the scene. Cancelling the box gives false, and so
// does a save that fails or whose file dialog is cancelled, so no changes are lost that way.
bool SceneDocument::maybeSave() {
  if (edits_->undoStack()->isClean())
    return true;
  QMessageBox box(QMessageBox::Warning, tr("Unsaved changes"),
                  fileName_.isEmpty()
                      ? tr("The scene has unsaved changes.")
                      : tr("“%1” has unsaved changes.").arg(QFileInfo(fileName_).fileName()),
                  QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, window_);
  box.setObjectName(QStringLiteral("unsavedChangesBox"));
  box.setInformativeText(tr("Save them before going on?"));
  box.setDefaultButton(QMessageBox::Save);
  switch (box.exec()) {
  case QMessageBox::Save:
    return save();
  case QMessageBox::Discard:
    return true;
  default:
    return false;
  }
}

bool SceneDocument::open(const QString &path) { return maybeSave() && load(path); }

// Unlike open(), this does not ask about unsaved changes.
bool SceneDocument::openFromCommandLine(const QString &path) { return load(path); }

bool SceneDocument::save() {
  return fileName_.isEmpty() ? chooseAndSaveAs() : saveTo(fileName_);
}

bool SceneDocument::saveTo(const QString &path) {
  const QString absolute = QFileInfo(path).absoluteFilePath();
  // A view still waiting for the first frame is the scene's view.
  const std::optional<CameraView> camera =
      pendingView_ ? pendingCamera_ : CameraConversion::viewOf(*viewer_->camera());
  const QString error = SceneFile::write(absolute, {scene_->state(), camera});
  if (!error.isEmpty()) {
    report(tr("Cannot save scene %1").arg(error));
    return false;
  }
  // Only after a successful write: a failed one has to leave the scene marked as modified.
  edits_->undoStack()->setClean();
  // First, so that a failure to keep the recent files is not hidden by it.
  Q_EMIT succeeded(tr("Saved %1").arg(QFileInfo(absolute).fileName()));
  setFileName(absolute);
  return true;
}

void SceneDocument::chooseAndOpen() {
  // Asked before the file dialog, and load() is then called directly, because open() would ask a
  // second time.
  if (!maybeSave())
    return;
  const QString path = askForPath(QFileDialog::AcceptOpen);
  if (!path.isEmpty())
    load(path);
}

bool SceneDocument::chooseAndSaveAs() {
  const QString path = askForPath(QFileDialog::AcceptSave);
  return !path.isEmpty() && saveTo(path);
}

bool SceneDocument::load(const QString &path) {
  const QString absolute = QFileInfo(path).absoluteFilePath();
  const SceneFile::ReadResult result = SceneFile::read(absolute);
  // A file that cannot be read leaves the scene, its undo stack and its file name as they were.
  if (!result.contents) {
    report(cannotOpenMessage(result.error));
    return false;
  }
  scene_->setState(result.contents->state);
  // The old steps belong to the scene just replaced. An emptied stack also counts as clean, so the
  // opened scene starts out unmodified.
  edits_->undoStack()->clear();
  showView(result.contents->camera);
  Q_EMIT succeeded(tr("Opened %1").arg(QFileInfo(absolute).fileName()));
  setFileName(absolute);
  return true;
}

// Gives an empty path when the user cancels, which both callers take as nothing to do.
QString SceneDocument::askForPath(QFileDialog::AcceptMode mode) {
  const bool opening = mode == QFileDialog::AcceptOpen;
  QFileDialog dialog(window_, opening ? tr("Open scene") : tr("Save scene as"));
  dialog.setObjectName(QStringLiteral("sceneFileDialog"));
  dialog.setAcceptMode(mode);
  dialog.setFileMode(opening ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
  dialog.setNameFilters({tr("Corvelin scenes (*.%1)").arg(SceneFile::suffix), tr("All files (*)")});
  dialog.setDefaultSuffix(SceneFile::suffix);
  dialog.setDirectory(dialogFolder());
  if (!fileName_.isEmpty())
    dialog.selectFile(fileName_);
  else if (!opening)
    dialog.selectFile(proposedFileName(QString::fromLatin1(SceneFile::suffix)));
  if (dialog.exec() != QDialog::Accepted)
    return {};
  return dialog.selectedFiles().value(0);
}

// Never wherever the program happened to be started.
QString SceneDocument::dialogFolder() const {
  // The current file's folder comes first, then that of the most recent file. If there is neither,
  // or the folder no longer exists, the dialog starts in the home folder.
  const QString last = fileName_.isEmpty() ? recentFiles_.value(0) : fileName_;
  const QFileInfo lastFolder(QFileInfo(last).absolutePath());
  return !last.isEmpty() && lastFolder.isDir() ? lastFolder.absoluteFilePath() : QDir::homePath();
}

QString SceneDocument::cannotOpenMessage(const QString &error) {
  return tr("Cannot open scene %1").arg(error);
}

void SceneDocument::chooseAndExportSamples() {
  QFileDialog dialog(window_, tr("Export samples"));
  dialog.setObjectName(QStringLiteral("samplesFileDialog"));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setNameFilters({tr("CSV tables (*.csv)"), tr("All files (*)")});
  dialog.setDefaultSuffix(QStringLiteral("csv"));
  dialog.setDirectory(dialogFolder());
  dialog.selectFile(proposedFileName(QStringLiteral("csv")));
  if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
    exportSamplesTo(dialog.selectedFiles().first());
}

// An export is not a save: the file name, the recent files and the undo stack's clean state stay
// untouched.
bool SceneDocument::exportSamplesTo(const QString &path) {
  const QString error = SampleExport::write(path, scene_->state(), scene_->sampleCount());
  if (!error.isEmpty()) {
    report(tr("Cannot export samples %1").arg(error));
    return false;
  }
  Q_EMIT succeeded(tr("Exported samples to %1").arg(QFileInfo(path).fileName()));
  return true;
}

void SceneDocument::showView(const std::optional<CameraView> &camera) {
  // If two scenes are opened before the first frame, only the later one's view may be applied, so
  // the earlier wait ends here.
  QObject::disconnect(pendingView_);
  if (viewer_->isValid()) {
    applyView(camera);
    return;
  }
  // The viewer sets its camera up when it is first shown (its init() need
  // not say when it is done); a scene opened before that (from the command
  // line) brings its view after the first frame.
  pendingCamera_ = camera;
  pendingView_ = connect(viewer_, &QGLViewer::drawFinished, this, [this] {
    // The wait is for one frame only; left connected, it would reset the camera after each
    // drawing. Once disconnected, pendingView_ tests false, and saveTo() reads the viewer's own
    // camera again.
    QObject::disconnect(pendingView_);
    applyView(pendingCamera_);
  });
}

void SceneDocument::applyView(const std::optional<CameraView> &camera) {
  // A file may hold no view; the scene is then to be fitted into the window instead.
  if (!camera) {
    Q_EMIT fitViewRequested();
    return;
  }
  CameraConversion::apply(*camera, *viewer_->camera());
  viewer_->update();
}

void SceneDocument::setFileName(const QString &path) {
  fileName_ = path;
  QStringList recent = recentFiles_;
  recent.prepend(path);
  setRecentFiles(recent);
  updateTitle();
}

// Qt shows its modified mark at the [*] in the title. The flag is set here as well, since
// cleanChanged comes only when the clean state changes.
void SceneDocument::updateTitle() {
  window_->setWindowTitle(fileName_.isEmpty()
                              ? tr("Corvelin Lab[*]")
                              : tr("%1[*] — Corvelin Lab").arg(QFileInfo(fileName_).fileName()));
  window_->setWindowModified(!edits_->undoStack()->isClean());
}

void SceneDocument::rebuildRecentMenu() {
  recentMenu_->clear();
  for (int k = 0; k < recentFiles_.size(); ++k) {
    // Each entry captures its own copy of the path, because opening a file reorders recentFiles_
    // and an index would then point to another file.
    const QString file = recentFiles_[k];
    QString name = QFileInfo(file).fileName();
    // A single & would be taken as a shortcut mark: a&b as the first file becomes "&1 a&&b", shown
    // as "1 a&b". The number is filled in before the name, so a %1 within a file name stays as it
    // is.
    name.replace(QLatin1Char('&'), QStringLiteral("&&"));
    QAction *entry = recentMenu_->addAction(QStringLiteral("&%1 %2").arg(k + 1).arg(name));
    entry->setToolTip(QDir::toNativeSeparators(file));
    entry->setStatusTip(QDir::toNativeSeparators(file));
    connect(entry, &QAction::triggered, this, [this, file] { open(file); });
  }
  recentMenu_->setEnabled(!recentFiles_.isEmpty());
}

void SceneDocument::report(const QString &message) {
  StandardError::print(message);
  Q_EMIT failed(message);
}
