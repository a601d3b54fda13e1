// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "lab/exportactions.h"

#include "lab/animationdialog.h"
#include "lab/animationexport.h"
#include "lab/cameraconversion.h"
#include "lab/figureexport.h"
#include "lab/labviewer.h"
#include "lab/picturegrabber.h"
#include "lab/scenedocument.h"
#include "lab/standarderror.h"
#include "labmodel/labscene.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QProgressDialog>

// Turns the current view into an animation or figure file. Each action opens a dialog for the path
// and options, then hands over to the matching export method, which can also be called directly
// with a path. Both gather the scene, camera and drawing settings through exportedView at the
// moment of writing, and leave the folder used with the picture grabber, where the next dialog
// starts. The outcome goes out as a succeeded or failed signal, and the return value tells whether
// the export finished.
ExportActions::ExportActions(const LabScene *scene, LabViewer *viewer, const SceneDocument *document,
                             PictureGrabber *pictures, QWidget *window)
    : QObject(window), scene_(scene), viewer_(viewer), document_(document), pictures_(pictures),
      window_(window), animationAction_(new QAction(tr("Export a&nimation…"), this)),
      figureAction_(new QAction(tr("Export &figure…"), this)) {
  animationAction_->setObjectName(QStringLiteral("exportAnimationAction"));
  animationAction_->setToolTip(tr("Save one pass of u as a looping GIF or an MP4 video"));
  figureAction_->setObjectName(QStringLiteral("exportFigureAction"));
  figureAction_->setToolTip(tr("Save the view beside the plots and the legend as a PNG, or the plots alone "
                               "as SVG or PDF"));
  connect(animationAction_, &QAction::triggered, this, &ExportActions::chooseAnimation);
  connect(figureAction_, &QAction::triggered, this, &ExportActions::chooseFigure);
}

ExportedView ExportActions::exportedView() const {
  ExportedView view;
  view.state = scene_->state();
  view.camera = CameraConversion::viewOf(*viewer_->camera());
  view.extras = viewer_->renderer().extras();
  view.strips = viewer_->stripView()->settings();
  view.viewHeight = viewer_->height();
  return view;
}

void ExportActions::chooseAnimation() {
  // completeBaseName drops just the last suffix, so a name such as "a.b.gif" becomes "a.b" and
  // keeps its inner dot.
  const QString base = QFileInfo(document_->proposedFileName(QStringLiteral("gif"))).completeBaseName();
  AnimationDialog dialog(pictures_->folder(), base, window_);
  // The choices of the last accepted dialog are put back here. They are stored only after
  // acceptance, so cancelling the dialog leaves them as they were.
  dialog.setFormat(chosenFormat_);
  dialog.setAnimationSize(chosenSize_);
  dialog.setRate(chosenRate_);
  if (dialog.exec() != QDialog::Accepted)
    return;
  chosenFormat_ = dialog.format();
  chosenSize_ = dialog.animationSize();
  chosenRate_ = dialog.rate();
  exportAnimationTo(dialog.fileName(), chosenSize_, chosenRate_);
}

bool ExportActions::exportAnimationTo(const QString &path, const QSize &size, int rate) {
  const QString absolute = QFileInfo(path).absoluteFilePath();
  QProgressDialog progress(tr("Exporting %1…").arg(QFileInfo(absolute).fileName()), tr("Cancel"), 0, 1, window_);
  progress.setObjectName(QStringLiteral("animationProgress"));
  progress.setWindowTitle(tr("Export animation"));
  progress.setWindowModality(Qt::WindowModal);
  // Shows the progress at once instead of after Qt's default delay.
  progress.setMinimumDuration(0);
  // The range of 0 to 1 is a placeholder until the first callback brings the real total. On a
  // window-modal dialog setValue also processes events, which lets a click on Cancel register
  // before wasCanceled is read; returning false then asks the writer to stop.
  const AnimationExport::Result result =
      AnimationExport::write(exportedView(), absolute, size, rate, [&progress](int done, int total) {
        progress.setMaximum(total);
        progress.setValue(done);
        return !progress.wasCanceled();
      });
  progress.reset();
  // Done before the result is looked at, so the folder is remembered even after a cancelled or
  // failed export.
  pictures_->setFolder(QFileInfo(absolute).absolutePath());
  // A cancellation is announced through succeeded, since it is no error, yet returns false.
  // Callers that need to know whether a file exists must use the return value, not the signal.
  if (result.cancelled) {
    Q_EMIT succeeded(tr("Export of %1 cancelled; nothing was written").arg(QFileInfo(absolute).fileName()));
    return false;
  }
  if (!result.error.isEmpty()) {
    report(tr("Cannot export animation %1: %2").arg(absolute, result.error));
    return false;
  }
  Q_EMIT succeeded(tr("Exported the animation to %1 (%2 × %3 px, %4 frames per second)")
                       .arg(QDir::toNativeSeparators(absolute))
                       .arg(size.width())
                       .arg(size.height())
                       .arg(rate));
  return true;
}

void ExportActions::chooseFigure() {
  QFileDialog dialog(window_, tr("Export figure"), pictures_->folder());
  dialog.setObjectName(QStringLiteral("figureFileDialog"));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  const QStringList filters{tr("PNG figure: view, plots and legend (*.png)"), tr("SVG: the plots alone (*.svg)"),
                            tr("PDF: the plots alone (*.pdf)")};
  dialog.setNameFilters(filters);
  dialog.setDefaultSuffix(QStringLiteral("png"));
  // Suffixes pair with filters by position, so both lists must keep the same order: the SVG filter
  // has index 1 and gives "svg". An unknown filter has index -1 and falls back to "png".
  connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog, &filters](const QString &filter) {
    static const QStringList suffixes{QStringLiteral("png"), QStringLiteral("svg"), QStringLiteral("pdf")};
    dialog.setDefaultSuffix(suffixes.value(filters.indexOf(filter), suffixes.first()));
  });
  const QString base = QFileInfo(document_->proposedFileName(QStringLiteral("png"))).completeBaseName();
  dialog.selectFile(base + QStringLiteral("-figure.png"));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
    return;
  exportFigureTo(dialog.selectedFiles().first());
}

// A relative path is resolved against the working directory first, so the folder kept and the
// messages hold a full path. An empty string from the writer means success.
bool ExportActions::exportFigureTo(const QString &path) {
  const QString absolute = QFileInfo(path).absoluteFilePath();
  pictures_->setFolder(QFileInfo(absolute).absolutePath());
  const QString error = FigureExport::write(exportedView(), absolute, FigureExport::defaultSize);
  if (!error.isEmpty()) {
    report(tr("Cannot export figure %1: %2").arg(absolute, error));
    return false;
  }
  Q_EMIT succeeded(tr("Exported the figure to %1").arg(QDir::toNativeSeparators(absolute)));
  return true;
}

void ExportActions::report(const QString &message) {
  StandardError::print(message);
  Q_EMIT failed(message);
}
