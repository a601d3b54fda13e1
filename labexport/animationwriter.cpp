// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "labexport/animationwriter.h"

#include "labexport/gifwriter.h"
#include "labexport/mp4writer.h"
#include "labexport/threadedwriter.h"

std::unique_ptr<AnimationWriter> AnimationWriter::create(const QString &path, AnimationFormat format,
                                                         const FrameSchedule &schedule, const QSize &size,
                                                         const QVector<QRgb> &exactColours) {
  std::unique_ptr<AnimationWriter> writer;
  if (format == AnimationFormat::Gif)
    writer = std::make_unique<GifWriter>(path, schedule, size, exactColours);
  else
    writer = std::make_unique<Mp4Writer>(path, schedule, size);
  return std::make_unique<ThreadedWriter>(std::move(writer));
}

bool AnimationWriter::fail(const QString &reason) {
  if (error_.isEmpty())
    error_ = reason.isEmpty() ? QStringLiteral("unknown error") : reason;
  return false;
}
