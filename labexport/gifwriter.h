// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef CORVELIN_LABEXPORT_GIFWRITER_H
#define CORVELIN_LABEXPORT_GIFWRITER_H

#include "labexport/animationwriter.h"

#include <QSaveFile>

struct GifFileType;

// An animated GIF through giflib that loops for ever, each frame with its
// schedule's delay and a colour table of its own (GifPalette). Written
// through a QSaveFile, so that the file takes the mode the umask gives
// and appears only once it is whole.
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
  void close();

  QSaveFile file_;
  FrameSchedule schedule_;
  QSize size_;
  QVector<QRgb> exactColours_;
  GifFileType *gif_ = nullptr;
  int frame_ = 0;
};

#endif
