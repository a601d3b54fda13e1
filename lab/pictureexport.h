// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef CORVELIN_LAB_PICTUREEXPORT_H
#define CORVELIN_LAB_PICTUREEXPORT_H

#include "lab/exportedview.h"

#include <QImage>
#include <QSize>
#include <QString>

// A still picture of the 3D view drawn off screen, as File > Save
// picture draws it, for the command line; and the PNG writing every
// picture of the Lab shares.
namespace PictureExport {

constexpr QSize defaultSize(1280, 720);

// Why a picture cannot be written to path at size; empty when it can.
QString problem(const QString &path, const QSize &size);
// Empty when the file was written; nothing is left at the path otherwise.
QString write(const ExportedView &view, const QString &path, const QSize &size);
QString savePng(const QString &path, const QImage &image);

}  // namespace PictureExport

#endif
