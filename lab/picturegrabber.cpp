// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "lab/picturegrabber.h"

#include "lab/labviewer.h"
#include "lab/picturedialog.h"
#include "lab/pictureexport.h"
#include "lab/scenedocument.h"
#include "lab/standarderror.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QStandardPaths>

#include <algorithm>

// Sizes, renders and delivers pictures of the viewer, to a file or to the clipboard. Both actions
// end in picture, which asks pictureSize for dimensions worked out from the viewer's current size,
// so a resize takes effect on the next picture. Saving through the dialog also updates the
// remembered width and folder. Each outcome leaves as a succeeded or failed signal. setFolder is
// called here with an empty name to give folder_ its default.
PictureGrabber::PictureGrabber(LabViewer *viewer, const SceneDocument *document, QWidget *window)
    : QObject(window), viewer_(viewer), document_(document), window_(window),
      saveAction_(new QAction(tr("Save &picture…"), this)),
      copyAction_(new QAction(tr("&Copy picture"), this)) {
  saveAction_->setObjectName(QStringLiteral("savePictureAction"));
  saveAction_->setToolTip(tr("Save the 3D view as a PNG picture"));
  copyAction_->setObjectName(QStringLiteral("copyPictureAction"));
  copyAction_->setToolTip(tr("Copy the 3D view to the clipboard"));
  copyAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
  connect(saveAction_, &QAction::triggered, this, &PictureGrabber::chooseAndSave);
  connect(copyAction_, &QAction::triggered, this, &PictureGrabber::copyPicture);
  setFolder(QString());
}

QSize PictureGrabber::viewPixels() const {
  // Widget sizes are in logical pixels: 800 × 450 at a ratio of 1.5 gives 1200 × 675.
  const qreal ratio = viewer_->devicePixelRatioF();
  return QSize(qRound(viewer_->width() * ratio), qRound(viewer_->height() * ratio));
}

int PictureGrabber::maxWidth() const {
  const QSize view = viewPixels();
  // Also keeps a zero height out of the division below.
  if (view.isEmpty())
    return maxSide;
  // The height reaches maxSide at this width. A 600 × 1200 view allows 4096 · 600 / 1200 = 2048,
  // while a 1920 × 1080 view gives 7281, which the clamp lowers to 4096.
  const long long widest = static_cast<long long>(maxSide) * view.width() / view.height();
  return static_cast<int>(std::clamp<long long>(widest, minWidth, maxSide));
}

QSize PictureGrabber::pictureSize(int width) const {
  const QSize view = viewPixels();
  // Tested before the clamp, which would turn viewWidth, being 0, into minWidth.
  if (width == viewWidth || view.isEmpty())
    return view;
  width = std::clamp(width, minWidth, maxWidth());
  const int height = qRound(double(width) * view.height() / view.width());
  // Very flat or very tall views give up their exact ratio here: 5000 × 10 at width 16 rounds to a
  // height of 0 and gets 1.
  return QSize(width, std::clamp(height, 1, maxSide));
}

QImage PictureGrabber::picture(int width) const {
  return viewer_->picture(pictureSize(width));
}

void PictureGrabber::setChosenWidth(int width) {
  // Bounded by the fixed limit and not by maxWidth(), which depends on the view's present shape;
  // pictureSize applies that bound when a picture is taken.
  chosenWidth_ = width == viewWidth ? viewWidth : std::clamp(width, minWidth, maxSide);
}

void PictureGrabber::setFolder(const QString &folder) {
  // An empty name, or a folder that no longer exists, falls through to the pictures folder, or to
  // the home folder if there is none.
  if (!folder.isEmpty() && QFileInfo(folder).isDir()) {
    folder_ = QFileInfo(folder).absoluteFilePath();
    return;
  }
  const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
  folder_ = QFileInfo(pictures).isDir() ? pictures : QDir::homePath();
}

bool PictureGrabber::savePicture(const QString &path, int width) {
  const QImage image = picture(width);
  if (image.isNull()) {
    // A null image has no size to report, so the requested one is worked out again.
    report(tr("Cannot save picture %1: the view cannot be drawn at %2 × %3 px")
               .arg(path)
               .arg(pictureSize(width).width())
               .arg(pictureSize(width).height()));
    return false;
  }
  const QString error = PictureExport::savePng(path, image);
  if (!error.isEmpty()) {
    report(tr("Cannot save picture %1: %2").arg(path, error));
    return false;
  }
  Q_EMIT succeeded(tr("Saved picture %1 (%2 × %3 px)")
                       .arg(QFileInfo(path).fileName())
                       .arg(image.width())
                       .arg(image.height()));
  return true;
}

void PictureGrabber::copyPicture() {
  const QImage image = picture(viewWidth);
  if (image.isNull()) {
    report(tr("Cannot copy the picture: the view cannot be drawn"));
    return;
  }
  QGuiApplication::clipboard()->setImage(image);
  Q_EMIT succeeded(tr("Copied a picture of %1 × %2 px").arg(image.width()).arg(image.height()));
}

void PictureGrabber::chooseAndSave() {
  // The dialog gets its sizes from pictureSize itself, so the height it shows follows the same
  // rounding and limits as the saved picture.
  PictureDialog dialog([this](int width) { return pictureSize(width); }, maxWidth(), folder_,
                       window_);
  dialog.setPictureWidth(chosenWidth_);
  dialog.setFileName(QDir(folder_).filePath(document_->proposedFileName(QStringLiteral("png"))));
  if (dialog.exec() != QDialog::Accepted)
    return;
  // Remembered before the writing, so the choices are offered again even if that fails.
  setChosenWidth(dialog.pictureWidth());
  setFolder(QFileInfo(dialog.fileName()).absolutePath());
  savePicture(dialog.fileName(), dialog.pictureWidth());
}

void PictureGrabber::report(const QString &message) {
  // Failures go to standard error as well as to whatever is connected to failed.
  StandardError::print(message);
  Q_EMIT failed(message);
}
