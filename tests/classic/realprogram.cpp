// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tests/classic/realprogram.h"

#include <QRect>
#include <QString>

namespace RealProgram {
namespace {

QStringList wrapper() {
  return QString::fromLocal8Bit(qgetenv("CORVELIN_PROGRAM_WRAPPER")).split(' ', Qt::SkipEmptyParts);
}

constexpr QRgb background = 0xffd2d2d2;  // the viewer's (210, 210, 210)

// The bounding box of the long runs of the background's colour: the points
// and the curve break the runs only briefly.
QRect viewerArea(const QImage &rgb) {
  constexpr int longRun = 300;
  QRect area;
  for (int y = 0; y < rgb.height(); ++y) {
    const auto *row = reinterpret_cast<const QRgb *>(rgb.constScanLine(y));
    for (int x = 0, start = 0; x <= rgb.width(); ++x) {
      if (x < rgb.width() && row[x] == background)
        continue;
      if (x - start >= longRun)
        area |= QRect(start, y, x - start, 1);
      start = x + 1;
    }
  }
  return area;
}

// The viewer takes most of the main window of 1274 x 730, far more than this.
bool isViewerSized(const QRect &area) { return area.width() >= 600 && area.height() >= 300; }

}  // namespace

QString binary() {
  const QByteArray chosen = qgetenv("CORVELIN_PROGRAM");
  return chosen.isEmpty() ? QStringLiteral(CORVELIN_BINARY) : QString::fromLocal8Bit(chosen);
}

QStringList commandLine(const QStringList &arguments) { return wrapper() << binary() << arguments; }

QProcessEnvironment withoutSanitizers(QProcessEnvironment environment) {
  for (const char *name : {"LD_PRELOAD", "ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS"})
    environment.remove(QString::fromLatin1(name));
  return environment;
}

void stop(QProcess &process) {
  if (process.state() == QProcess::NotRunning)
    return;
  process.terminate();
  if (!process.waitForFinished(5000)) {
    process.kill();
    process.waitForFinished(5000);
  }
}

int patience(int milliseconds) { return wrapper().isEmpty() ? milliseconds : 20 * milliseconds; }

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
