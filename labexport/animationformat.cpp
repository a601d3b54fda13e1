// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "labexport/animationformat.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QRegularExpression>

namespace AnimationLimits {

namespace {

// Decides which animation files can be written: the format from a path's suffix, and whether a
// size or rate suits that format. The checks return a translated message to show, or an empty
// string when the value is acceptable. parseSize() only reads the text; its result still has to go
// through sizeProblem() for the limits.
QString tr(const char *text) { return QCoreApplication::translate("AnimationLimits", text); }

}  // namespace

// Only the part after the last dot counts, in either case: "a.mp4.GIF" is a GIF, and a path
// without a suffix gives nullopt.
std::optional<AnimationFormat> formatOf(const QString &path) {
  const QString suffix = QFileInfo(path).suffix().toLower();
  if (suffix == QLatin1String("gif"))
    return AnimationFormat::Gif;
  if (suffix == QLatin1String("mp4"))
    return AnimationFormat::Mp4;
  return std::nullopt;
}

QString suffixOf(AnimationFormat format) {
  return format == AnimationFormat::Gif ? QStringLiteral("gif") : QStringLiteral("mp4");
}

int maxRateOf(AnimationFormat format) {
  return format == AnimationFormat::Gif ? maxGifRate : maxRate;
}

// Both limits are themselves allowed, and one side out of range is enough for the message.
QString outsideProblem(const QSize &size, const QSize &least, const QSize &most) {
  if (size.width() >= least.width() && size.height() >= least.height() && size.width() <= most.width() &&
      size.height() <= most.height())
    return {};
  return tr("the size %1 × %2 is not from %3 × %4 to %5 × %6")
      .arg(size.width())
      .arg(size.height())
      .arg(least.width())
      .arg(least.height())
      .arg(most.width())
      .arg(most.height());
}

QString sizeProblem(const QSize &size, AnimationFormat format) {
  // The range comes first, so a size that is both too large and odd is reported as out of range.
  const QString outside = outsideProblem(size, minSize, maxSize);
  if (!outside.isEmpty())
    return outside;
  // H.264 in 4:2:0 halves both sides; libx264 refuses an odd one.
  if (format == AnimationFormat::Mp4 && (size.width() % 2 != 0 || size.height() % 2 != 0))
    return tr("the size %1 × %2 is odd; an MP4 needs an even width and height")
        .arg(size.width())
        .arg(size.height());
  return {};
}

QString rateProblem(int rate, AnimationFormat format) {
  const int most = maxRateOf(format);
  if (rate >= minRate && rate <= most)
    return {};
  return tr("the rate %1 is not from %2 to %3 frames per second for %4")
      .arg(rate)
      .arg(minRate)
      .arg(most)
      .arg(suffixOf(format).toUpper());
}

std::optional<QSize> parseSize(const QString &text) {
  // At most five digits a side, so toInt() cannot overflow; "1280 x 720" and "1280×720" both
  // match, "-1x720" does not.
  static const QRegularExpression pattern(QStringLiteral("^\\s*(\\d{1,5})\\s*[x×X]\\s*(\\d{1,5})\\s*$"));
  const QRegularExpressionMatch match = pattern.match(text);
  if (!match.hasMatch())
    return std::nullopt;
  const QSize size(match.captured(1).toInt(), match.captured(2).toInt());
  // A zero side, as in "0x720", matches the pattern but makes the size empty.
  if (size.isEmpty())
    return std::nullopt;
  return size;
}

}  // namespace AnimationLimits
