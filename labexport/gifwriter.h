// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef CORVELIN_LABEXPORT_GIFWRITER_H
#define CORVELIN_LABEXPORT_GIFWRITER_H

#include "labexport/animationwriter.h"
#include "labexport/gifpalette.h"

#include <QSaveFile>

#include <deque>
#include <future>

struct GifFileType;

// An animated GIF through giflib that loops for ever, each frame with its
// schedule's delay and a colour table of its own (GifPalette). Written
// through a QSaveFile, so that the file takes the mode the umask gives
// and appears only once it is whole. A frame's colours are reduced on a
// thread of its own, a few frames at once, and written in order: that
// takes longer than drawing a frame, and the frames do not depend on
// each other.
class GifWriter : public AnimationWriter {
public:
  GifWriter(const QString &path, const FrameSchedule &schedule, const QSize &size,
            const QVector<QRgb> &exactColours);
  ~GifWriter() override;

  bool addFrame(const QImage &frame) override;
  bool finish() override;

private:
  // giflib's output function: the user data is the writer.
  static int write(GifFileType *gif, const unsigned char *bytes, int length);
  bool failWith(int gifError);
  bool putLoopForEver();
  // Writes the oldest frame whose colours are being reduced.
  bool writeOldest();
  bool writeIndexed(const IndexedFrame &indexed);
  void close();

  QSaveFile file_;
  FrameSchedule schedule_;
  QSize size_;
  QVector<QRgb> exactColours_;
  GifFileType *gif_ = nullptr;
  int frame_ = 0;
  std::deque<std::future<IndexedFrame>> indexing_;
};

#endif
