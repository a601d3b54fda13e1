// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "labexport/animationwriter.h"

#include "labexport/gifwriter.h"
#include "labexport/mp4writer.h"
#include "labexport/threadedwriter.h"

#include <QCoreApplication>

// Picks the encoder for a format and hands it to a ThreadedWriter, which owns it from then on, and
// keeps the error state that the writers build on. A writer comes back even when its file or
// encoder could not be opened: the reason is then in error(), and addFrame() and finish() return
// false.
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

// An empty error_ means "not failed", so an empty reason is replaced by a text.
bool AnimationWriter::fail(const QString &reason) {
  if (error_.isEmpty())
    error_ = reason.isEmpty() ? QStringLiteral("unknown error") : reason;
  return false;
}

bool AnimationWriter::fits(const QImage &frame, const QSize &size) {
  if (frame.size() == size)
    return true;
  return fail(QCoreApplication::translate("AnimationWriter", "a frame of %1 × %2 px in an animation of %3 × %4 px")
                  .arg(frame.width())
                  .arg(frame.height())
                  .arg(size.width())
                  .arg(size.height()));
}
