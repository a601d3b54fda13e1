// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tests/support/colourruns.h"

#include <numeric>

// Finds where one colour covers a picture in long horizontal stretches. colourRuns() emits the
// runs from top to bottom and left to right, and largestBlock() relies on that order to join
// overlapping runs of neighbouring rows, then returns the box around the group with the most
// pixels.
std::vector<QRect> colourRuns(const QImage &rgb, QRgb colour, int longRun) {
  std::vector<QRect> runs;
  for (int y = 0; y < rgb.height(); ++y) {
    const auto *row = reinterpret_cast<const QRgb *>(rgb.constScanLine(y));
    // x goes one past the last pixel so that a run reaching the right edge is closed too: colour
    // at 2 to 4 in a width of 5 ends at x = 5 with length 3.
    for (int x = 0, start = 0; x <= rgb.width(); ++x) {
      if (x < rgb.width() && row[x] == colour)
        continue;
      if (x - start >= longRun)
        runs.emplace_back(start, y, x - start, 1);
      start = x + 1;
    }
  }
  return runs;
}

QRect largestBlock(const std::vector<QRect> &runs) {
  // Union-find over the runs: one overlapping another on the row above
  // joins its block.
  std::vector<std::size_t> parent(runs.size());
  std::iota(parent.begin(), parent.end(), std::size_t{0});
  const auto root = [&parent](std::size_t i) {
    while (parent[i] != i)
      i = parent[i] = parent[parent[i]];
    return i;
  };
  std::size_t above = 0;  // the first run of the row above
  std::size_t rowStart = 0;
  for (std::size_t i = 0; i < runs.size(); ++i) {
    if (i > 0 && runs[i].y() != runs[i - 1].y()) {
      // After a row without runs, above equals rowStart, so nothing joins across the gap.
      above = runs[i].y() == runs[i - 1].y() + 1 ? rowStart : i;
      rowStart = i;
    }
    for (std::size_t j = above; j < rowStart; ++j)
      if (runs[j].left() <= runs[i].right() && runs[i].left() <= runs[j].right())
        parent[root(i)] = root(j);
  }
  std::vector<long> pixels(runs.size(), 0);
  std::vector<QRect> boxes(runs.size());
  for (std::size_t i = 0; i < runs.size(); ++i) {
    const std::size_t r = root(i);
    pixels[r] += runs[i].width();
    boxes[r] |= runs[i];
  }
  QRect largest;
  long most = 0;
  // Only roots hold pixels. A tie keeps the earlier root, and an empty list gives a null
  // rectangle.
  for (std::size_t i = 0; i < runs.size(); ++i)
    if (pixels[i] > most) {
      most = pixels[i];
      largest = boxes[i];
    }
  return largest;
}
