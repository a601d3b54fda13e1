// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef CORVELIN_LAB_EXPORTACTIONS_H
#define CORVELIN_LAB_EXPORTACTIONS_H

#include "lab/exportedview.h"
#include "labexport/animationformat.h"

#include <QObject>
#include <QSize>

class LabScene;
class LabViewer;
class PictureGrabber;
class QAction;
class QWidget;
class SceneDocument;

// File > Export animation… and File > Export figure…: the view as the
// window shows it (its camera, what is drawn at the markers, its height
// for the lines' width), drawn off screen. Files are offered in the
// pictures' folder, the one last used, named after the scene; an
// animation's progress shows with Cancel, and a cancelled or failed
// export leaves no file.
class ExportActions : public QObject {
  Q_OBJECT

public:
  ExportActions(const LabScene *scene, LabViewer *viewer, const SceneDocument *document,
                PictureGrabber *pictures, QWidget *window);

  QAction *animationAction() const { return animationAction_; }
  QAction *figureAction() const { return figureAction_; }

  // What an export draws now.
  ExportedView exportedView() const;
  // Write with a progress dialog; true when the file was written.
  bool exportAnimationTo(const QString &path, const QSize &size, int rate);
  bool exportFigureTo(const QString &path);

public Q_SLOTS:
  // Ask, then export.
  void chooseAnimation();
  void chooseFigure();

Q_SIGNALS:
  void succeeded(const QString &message);
  void failed(const QString &message);

private:
  void report(const QString &message);

  const LabScene *scene_;
  LabViewer *viewer_;
  const SceneDocument *document_;
  PictureGrabber *pictures_;
  QWidget *window_;
  QAction *animationAction_;
  QAction *figureAction_;
  // What the animation dialog offers next.
  AnimationFormat chosenFormat_ = AnimationFormat::Gif;
  QSize chosenSize_ = AnimationLimits::defaultSize;
  int chosenRate_ = AnimationLimits::defaultRate;
};

#endif
