// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "labexport/gifpalette.h"

#include <QHash>

#include <algorithm>
#include <limits>
#include <utility>
#include <vector>

namespace GifPalette {

namespace {

constexpr QRgb opaque = 0xff000000u;

// Walks the frame's pixels in runs of one colour: a frame of the view is
// mostly long runs, so that each run costs one look-up.
template <typename Take>
void forEachRun(const QImage &rgb, Take &&take) {
  for (int y = 0; y < rgb.height(); ++y) {
    const auto *line = reinterpret_cast<const QRgb *>(rgb.constScanLine(y));
    int x = 0;
    while (x < rgb.width()) {
      const QRgb colour = line[x] | opaque;
      int end = x + 1;
      while (end < rgb.width() && (line[end] | opaque) == colour)
        ++end;
      take(y, x, end - x, colour);
      x = end;
    }
  }
}

// Weighted as the eye weighs the channels, roughly.
int distance(QRgb a, QRgb b) {
  const int red = qRed(a) - qRed(b), green = qGreen(a) - qGreen(b), blue = qBlue(a) - qBlue(b);
  return 2 * red * red + 4 * green * green + 3 * blue * blue;
}

int nearest(QRgb colour, const QVector<QRgb> &palette, int count) {
  int best = 0;
  int bestDistance = std::numeric_limits<int>::max();
  for (int k = 0; k < count && bestDistance > 0; ++k) {
    const int d = distance(colour, palette[k]);
    if (d < bestDistance) {
      best = k;
      bestDistance = d;
    }
  }
  return best;
}

}  // namespace

IndexedFrame index(const QImage &frame, const QVector<QRgb> &exactColours) {
  const QImage rgb = frame.convertToFormat(QImage::Format_RGB32);
  QHash<QRgb, qint64> counts;
  forEachRun(rgb, [&counts](int, int, int length, QRgb colour) { counts[colour] += length; });

  IndexedFrame indexed;
  QHash<QRgb, int> entryOf;
  const auto add = [&](QRgb colour) {
    colour |= opaque;
    if (indexed.palette.size() < maxColours && !entryOf.contains(colour)) {
      entryOf.insert(colour, indexed.palette.size());
      indexed.palette.append(colour);
    }
  };
  for (QRgb colour : exactColours)
    add(colour);
  std::vector<std::pair<qint64, QRgb>> byCount;
  byCount.reserve(static_cast<std::size_t>(counts.size()));
  for (auto c = counts.cbegin(); c != counts.cend(); ++c)
    byCount.emplace_back(c.value(), c.key());
  // The most frequent first; equal counts in a fixed order, so that the
  // same frame always gives the same file.
  std::sort(byCount.begin(), byCount.end(),
            [](const auto &a, const auto &b) { return a.first != b.first ? a.first > b.first : a.second < b.second; });
  const int cubeSize = cubeLevels * cubeLevels * cubeLevels;
  const bool allFit = indexed.palette.size() + int(byCount.size()) <= maxColours;
  const int frequentUpTo = allFit ? maxColours : maxColours - cubeSize;
  for (const auto &[count, colour] : byCount) {
    if (indexed.palette.size() >= frequentUpTo)
      break;
    add(colour);
  }
  if (!allFit) {
    const int step = 255 / (cubeLevels - 1);
    for (int r = 0; r < cubeLevels; ++r)
      for (int g = 0; g < cubeLevels; ++g)
        for (int b = 0; b < cubeLevels; ++b)
          add(qRgb(r * step, g * step, b * step));
  }

  QHash<QRgb, uchar> indexOf;
  indexOf.reserve(counts.size());
  const int entries = indexed.palette.size();
  for (auto c = counts.cbegin(); c != counts.cend(); ++c) {
    const auto exact = entryOf.constFind(c.key());
    indexOf.insert(c.key(),
                   static_cast<uchar>(exact != entryOf.cend() ? exact.value() : nearest(c.key(), indexed.palette, entries)));
  }
  // A GIF's colour table holds a power of two of colours, two at least.
  int tableSize = 2;
  while (tableSize < entries)
    tableSize *= 2;
  indexed.palette.resize(tableSize);
  std::fill(indexed.palette.begin() + entries, indexed.palette.end(), opaque);

  indexed.indices.resize(rgb.width() * rgb.height());
  char *pixels = indexed.indices.data();
  forEachRun(rgb, [&](int y, int x, int length, QRgb colour) {
    std::fill_n(pixels + std::size_t(y) * std::size_t(rgb.width()) + std::size_t(x), length,
                static_cast<char>(indexOf.value(colour)));
  });
  return indexed;
}

}  // namespace GifPalette
