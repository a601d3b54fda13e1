// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tests/classic/realprogram.h"

#include "tests/support/colourruns.h"
#include "tests/support/testprocesses.h"

#include <QRect>
#include <QString>

namespace RealProgram {
namespace {

constexpr QRgb background = 0xffd2d2d2;  // the viewer's (210, 210, 210)

// The bounding box of the long runs of the background's colour: the points
// and the curve break the runs only briefly.
QRect viewerArea(const QImage &rgb) {
  QRect area;
  for (const QRect &run : colourRuns(rgb, background, 300))
    area |= run;
  return area;
}

// The viewer takes most of the main window of 1274 x 730, far more than this.
bool isViewerSized(const QRect &area) { return area.width() >= 600 && area.height() >= 300; }

}  // namespace

QString binary() {
  const QByteArray chosen = qgetenv("CORVELIN_PROGRAM");
  return chosen.isEmpty() ? QStringLiteral(CORVELIN_BINARY) : QString::fromLocal8Bit(chosen);
}

QStringList commandLine(const QStringList &arguments) { return TestProcesses::commandLine(binary(), arguments); }

bool showsViewer(const QImage &picture) {
  return isViewerSized(viewerArea(picture.convertToFormat(QImage::Format_RGB32)));
}

bool showsViewerWithPoints(const QImage &picture) {
  const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
  const QRect area = viewerArea(rgb);
  if (!isViewerSized(area))
    return false;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) {
      const QRgb c = rgb.pixel(x, y);
      if (qRed(c) > 120 && qGreen(c) < 90 && qBlue(c) < 90)
        return true;
    }
  return false;
}

}  // namespace RealProgram
