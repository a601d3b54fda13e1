// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef CORVELIN_LABEXPORT_MP4WRITER_H
#define CORVELIN_LABEXPORT_MP4WRITER_H

#include "labexport/animationwriter.h"

#include <QTemporaryFile>

struct AVCodecContext;
struct AVFormatContext;
struct AVFrame;
struct AVPacket;
struct AVStream;
struct SwsContext;

// H.264 (High profile, yuv420p) in MP4 through FFmpeg's libraries and
// libx264, at the schedule's rate, with the index at the front
// (+faststart) so that a page can play it before it has loaded. Each
// packet carries its duration, or the last frame would have none.
//
// The faststart pass reads the file back by name, which a QSaveFile
// cannot give: the file is written as a temporary one beside the path
// and renamed over it once whole, with the mode the umask gives.
class Mp4Writer : public AnimationWriter {
public:
  Mp4Writer(const QString &path, const FrameSchedule &schedule, const QSize &size);
  ~Mp4Writer() override;

  bool addFrame(const QImage &frame) override;
  bool finish() override;

private:
  bool open(const FrameSchedule &schedule);
  // Sends a frame (or nullptr, to drain the encoder) and writes every
  // packet it gives back.
  bool encode(const AVFrame *frame);
  bool failWith(const char *what, int averror);
  void release();

  QString path_;
  QSize size_;
  QTemporaryFile file_;
  AVFormatContext *format_ = nullptr;
  AVCodecContext *codec_ = nullptr;
  AVStream *stream_ = nullptr;
  AVFrame *picture_ = nullptr;
  AVPacket *packet_ = nullptr;
  SwsContext *scaler_ = nullptr;
  long long frame_ = 0;
};

#endif
