// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef CORVELIN_LAB_PICTUREGRABBER_H
#define CORVELIN_LAB_PICTUREGRABBER_H

#include "lab/picturesize.h"

#include <QImage>
#include <QObject>
#include <QSize>

class LabViewer;
class QAction;
class SceneDocument;
class QWidget;

// Pictures of the 3D view for slides: saved as PNG files or copied to the
// clipboard. A picture is the view's size in device pixels (so a screen
// at factor 2 gives a sharp one) or a chosen width at the view's aspect
// ratio. The last chosen width and folder are what the save dialog offers
// next, and what the settings keep.
class PictureGrabber : public QObject {
  Q_OBJECT

public:
  static constexpr int maxSide = PictureSize::maxSide;
  static constexpr int minWidth = PictureSize::minWidth;
  static constexpr int viewWidth = PictureSize::viewWidth;

  // Dialogs open over the window and offer a file named after the
  // document's scene.
  PictureGrabber(LabViewer *viewer, const SceneDocument *document, QWidget *window);

  QAction *saveAction() const { return saveAction_; }
  QAction *copyAction() const { return copyAction_; }

  // The view's size in device pixels.
  QSize viewPixels() const;
  // The widest picture whose height stays within maxSide too.
  int maxWidth() const;
  // A picture's size for a width: viewWidth or minWidth..maxWidth().
  QSize pictureSize(int width) const;
  QImage picture(int width) const;

  int chosenWidth() const { return chosenWidth_; }
  void setChosenWidth(int width);
  QString folder() const { return folder_; }
  void setFolder(const QString &folder);

  // Writes the picture; on failure nothing is left at the path.
  bool savePicture(const QString &path, int width);

public Q_SLOTS:
  void copyPicture();
  // Asks for the width and the file, then saves.
  void chooseAndSave();

Q_SIGNALS:
  void succeeded(const QString &message);
  void failed(const QString &message);

private:
  void report(const QString &message);

  LabViewer *viewer_;
  const SceneDocument *document_;
  QWidget *window_;
  QAction *saveAction_;
  QAction *copyAction_;
  int chosenWidth_ = viewWidth;
  QString folder_;
};

#endif
