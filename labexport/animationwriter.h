// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef CORVELIN_LABEXPORT_ANIMATIONWRITER_H
#define CORVELIN_LABEXPORT_ANIMATIONWRITER_H

#include "labexport/animationformat.h"
#include "labexport/frameschedule.h"

#include <QImage>
#include <QString>
#include <QVector>

#include <memory>

// Writes the frames of one pass to a file, in the schedule's order. The
// file appears only when finish() succeeds: a writer destroyed before, or
// one that failed, leaves nothing at the path (an earlier file there stays
// as it was).
class AnimationWriter {
public:
  // exactColours: colours kept exact wherever a format has to reduce them
  // (the parameterizations' strips).
  static std::unique_ptr<AnimationWriter> create(const QString &path, AnimationFormat format,
                                                 const FrameSchedule &schedule, const QSize &size,
                                                 const QVector<QRgb> &exactColours);

  virtual ~AnimationWriter() = default;
  AnimationWriter(const AnimationWriter &) = delete;
  AnimationWriter &operator=(const AnimationWriter &) = delete;

  // A frame of the writer's size. False once anything failed (error()
  // says why); later frames are then ignored.
  virtual bool addFrame(const QImage &frame) = 0;
  // Ends the file and puts it at the path.
  virtual bool finish() = 0;
  QString error() const { return error_; }

protected:
  AnimationWriter() = default;
  // Keeps the first reason only: it names the cause.
  bool fail(const QString &reason);
  bool failed() const { return !error_.isEmpty(); }
  // False, failing, for a frame of another size than the animation's.
  bool fits(const QImage &frame, const QSize &size);

private:
  QString error_;
};

#endif
