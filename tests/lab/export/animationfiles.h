// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef CORVELIN_TESTS_LAB_EXPORT_ANIMATIONFILES_H
#define CORVELIN_TESTS_LAB_EXPORT_ANIMATIONFILES_H

#include <QImage>
#include <QList>
#include <QSize>
#include <QString>

// Animations read back by real decoders: a GIF through giflib's reader,
// an MP4 through ffprobe, which decodes every frame to count them.
struct GifContents {
  QString error;  // empty when the file was read whole
  QSize size;
  // The Netscape extension's count; -1 without one (played once).
  int loopCount = -1;
  QList<int> delays;  // centiseconds, one a frame
  QList<QImage> frames;  // as shown, each over the one before
};
GifContents readGif(const QString &path);

struct VideoStream {
  QString error;
  QString codec;
  QString profile;
  QString pixelFormat;
  QSize size;
  QString frameRate;  // "25/1"
  int frameCount = 0;
  double seconds = 0.0;  // the stream's duration
  // The index (moov) lies before the frames (mdat).
  bool indexFirst = false;

  // All of it on a line, to be compared whole: "h264 High yuv420p 640x360
  // at 25/1: 101 frames over 4.04 s, index first", or the error.
  QString summary() const;
};
VideoStream probeVideo(const QString &path);

#endif
