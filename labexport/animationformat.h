// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef CORVELIN_LABEXPORT_ANIMATIONFORMAT_H
#define CORVELIN_LABEXPORT_ANIMATIONFORMAT_H

#include <QSize>
#include <QString>

#include <optional>

// The files an animation of one pass is written to, and the sizes and
// rates each takes.
enum class AnimationFormat { Gif, Mp4 };

namespace AnimationLimits {

constexpr int minRate = 1;
constexpr int maxRate = 60;
// GIF players slow delays shorter than 2 centiseconds down.
constexpr int maxGifRate = 50;
constexpr int defaultRate = 25;
constexpr QSize minSize(160, 90);
constexpr QSize maxSize(3840, 2160);
constexpr QSize defaultSize(1280, 720);

// By the file's suffix, in any case: .gif or .mp4.
std::optional<AnimationFormat> formatOf(const QString &path);
QString suffixOf(AnimationFormat format);
int maxRateOf(AnimationFormat format);

// Why a size or a rate cannot be written in a format; empty when it can.
QString sizeProblem(const QSize &size, AnimationFormat format);
QString rateProblem(int rate, AnimationFormat format);

// "1280x720" (or with ×): a size of positive sides, else nothing.
std::optional<QSize> parseSize(const QString &text);
// Why a size's sides do not lie within least and most; empty when they do.
QString outsideProblem(const QSize &size, const QSize &least, const QSize &most);

}  // namespace AnimationLimits

#endif
