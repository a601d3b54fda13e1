// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "lab/animationexport.h"

#include "lab/exportrenderer.h"
#include "labexport/animationwriter.h"

#include <QCoreApplication>

namespace AnimationExport {

namespace {

// Checks a path, size and rate, then draws one pass frame by frame off screen and hands each image
// to a writer chosen by the path's suffix. write() runs problem() first, so the format it looks up
// again is known to exist. The renderer has to start before the first frame is asked for, and
// finish() has to succeed before an empty Result reports success.
QString tr(const char *text) { return QCoreApplication::translate("AnimationExport", text); }

}  // namespace

QString problem(const QString &path, const QSize &size, int rate) {
  const std::optional<AnimationFormat> format = AnimationLimits::formatOf(path);
  if (!format)
    return tr("an animation is a .gif or an .mp4 file");
  const QString sizeProblem = AnimationLimits::sizeProblem(size, *format);
  return sizeProblem.isEmpty() ? AnimationLimits::rateProblem(rate, *format) : sizeProblem;
}

Result write(const ExportedView &view, const QString &path, const QSize &size, int rate,
             const Progress &progress) {
  const QString invalid = problem(path, size, rate);
  if (!invalid.isEmpty())
    return {invalid};
  ExportRenderer renderer(view);
  QString error;
  if (!renderer.start(size, &error))
    return {error};
  const FrameSchedule schedule(view.state.passSeconds, rate);
  const auto writer = AnimationWriter::create(path, *AnimationLimits::formatOf(path), schedule, size,
                                              ExportRenderer::exactColours());
  for (int k = 0; k < schedule.frameCount(); ++k) {
    const QImage frame = renderer.playedFrameAt(schedule.uAt(k));
    if (frame.isNull())
      return {tr("OpenGL cannot draw %1 × %2 px").arg(size.width()).arg(size.height())};
    if (!writer->addFrame(frame))
      return {writer->error()};
    // Progress counts finished frames, so k = 0 reports 1 and the last call has done equal to
    // total; a cancel even then skips finish().
    if (progress && !progress(k + 1, schedule.frameCount()))
      return {QString(), true};
  }
  if (!writer->finish())
    return {writer->error()};
  return {};
}

}  // namespace AnimationExport
