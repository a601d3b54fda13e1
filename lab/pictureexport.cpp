// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "lab/pictureexport.h"

#include "lab/exportrenderer.h"
#include "lab/picturesize.h"
#include "labexport/animationformat.h"
#include "labmodel/checkedsavefile.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QImageWriter>

namespace PictureExport {

namespace {

// Checks a picture's path and size, renders one frame off screen and encodes it as PNG, passing
// errors back as text where empty means success. write runs these steps in order and stops at the
// first that fails; savePng can also be called alone with a finished image.
QString tr(const char *text) { return QCoreApplication::translate("PictureExport", text); }

}  // namespace

QString problem(const QString &path, const QSize &size) {
  // The comparison ignores case, so "a.PNG" passes.
  if (QFileInfo(path).suffix().toLower() != QLatin1String("png"))
    return tr("a picture is a .png file");
  return AnimationLimits::outsideProblem(size, QSize(PictureSize::minWidth, 1),
                                         QSize(PictureSize::maxSide, PictureSize::maxSide));
}

QString write(const ExportedView &view, const QString &path, const QSize &size) {
  const QString invalid = problem(path, size);
  if (!invalid.isEmpty())
    return invalid;
  ExportRenderer renderer(view);
  QString error;
  if (!renderer.start(size, &error))
    return error;
  // The frame is drawn at the u stored in the view's state.
  const QImage image = renderer.frameAt(view.state.u);
  if (image.isNull())
    return tr("OpenGL cannot draw %1 × %2 px").arg(size.width()).arg(size.height());
  return savePng(path, image);
}

QString savePng(const QString &path, const QImage &image) {
  return CheckedSaveFile::save(path, [&image](QIODevice &device, QString &reason) {
    // The format is given explicitly, so the path's suffix plays no part in the encoding.
    QImageWriter writer(&device, "png");
    if (writer.write(image))
      return true;
    reason = writer.errorString();
    return false;
  });
}

}  // namespace PictureExport
