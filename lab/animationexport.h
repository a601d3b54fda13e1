// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef CORVELIN_LAB_ANIMATIONEXPORT_H
#define CORVELIN_LAB_ANIMATIONEXPORT_H

#include "lab/exportedview.h"

#include <QSize>
#include <QString>

#include <functional>

// One pass of u from 0 to 1 drawn off screen and written as a GIF or an
// MP4, by the path's suffix, for the window and the command line alike.
namespace AnimationExport {

struct Result {
  QString error;  // empty when the file was written
  bool cancelled = false;
};
// Called after each frame; false cancels the export.
using Progress = std::function<bool(int done, int total)>;

// Why path, size and rate cannot be written; empty when they can.
QString problem(const QString &path, const QSize &size, int rate);
// Nothing is left at the path unless the whole file was written.
Result write(const ExportedView &view, const QString &path, const QSize &size, int rate,
             const Progress &progress = {});

}  // namespace AnimationExport

#endif
