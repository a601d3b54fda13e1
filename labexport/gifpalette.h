// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef CORVELIN_LABEXPORT_GIFPALETTE_H
#define CORVELIN_LABEXPORT_GIFPALETTE_H

#include <QByteArray>
#include <QImage>
#include <QVector>

// A frame in at most 256 colours for a GIF. A frame of the view holds few
// colours but many pixels of each (the background, the strips, the dots)
// and smoothed edges and shaded spheres between them: the exact colours
// come first, then the most frequent ones, and a coarse cube of colours
// for whatever is left, each pixel taking the nearest entry. The exact
// colours, and every colour when there are no more than 256, come out
// unchanged.
struct IndexedFrame {
  QVector<QRgb> palette;  // opaque colours, a power of two of them
  QByteArray indices;     // one byte a pixel, row after row
};

namespace GifPalette {

constexpr int maxColours = 256;
// The cube's levels per channel: 4 × 4 × 4 entries.
constexpr int cubeLevels = 4;

IndexedFrame index(const QImage &frame, const QVector<QRgb> &exactColours);

}  // namespace GifPalette

#endif
