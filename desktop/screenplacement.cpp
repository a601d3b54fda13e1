// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "desktop/screenplacement.h"

#include <algorithm>
#include <limits>

namespace {

// One axis of a frame, in 64 bits so that no corner of a saved state
// overflows.
struct Span {
  qint64 start;
  qint64 length;
};

qint64 overlap(Span a, Span b) {
  const qint64 from = std::max(a.start, b.start);
  const qint64 to = std::min(a.start + a.length, b.start + b.length);
  return std::max<qint64>(0, to - from);
}

// Twice the distance from a point (twice its coordinate, so that a centre
// stays whole) to the span.
qint64 doubledDistance(qint64 doubledPoint, Span span) {
  const qint64 from = 2 * span.start;
  const qint64 to = 2 * (span.start + span.length);
  return doubledPoint < from ? from - doubledPoint : doubledPoint > to ? doubledPoint - to : 0;
}

// The length on the area, at least the minimum, and the start that keeps the
// span on the area, its start first when it cannot hold all of it.
Span fittedSpan(qint64 start, qint64 length, qint64 areaStart, qint64 areaLength,
                qint64 minimum) {
  const qint64 fittedLength = std::max(std::min(length, areaLength), minimum);
  const qint64 fittedStart =
      std::max(areaStart, std::min(start, areaStart + areaLength - fittedLength));
  return {fittedStart, fittedLength};
}

}  // namespace

namespace ScreenPlacement {

QRect fitted(const QPoint &topLeft, const QSize &size, const QRect &available,
             const QSize &minimum) {
  const Span x = fittedSpan(topLeft.x(), size.width(), available.x(), available.width(),
                            std::max(0, minimum.width()));
  const Span y = fittedSpan(topLeft.y(), size.height(), available.y(), available.height(),
                            std::max(0, minimum.height()));
  // Every value now lies on the area or is a size the caller gave.
  return QRect(static_cast<int>(x.start), static_cast<int>(y.start),
               static_cast<int>(x.length), static_cast<int>(y.length));
}

int bestArea(const QPoint &topLeft, const QSize &size, const QVector<QRect> &areas) {
  const Span x{topLeft.x(), std::max(0, size.width())};
  const Span y{topLeft.y(), std::max(0, size.height())};
  int best = -1;
  qint64 bestOverlap = 0;
  for (int i = 0; i < areas.size(); ++i) {
    const QRect &area = areas[i];
    const qint64 shared = overlap(x, {area.x(), area.width()}) * overlap(y, {area.y(), area.height()});
    if (shared > bestOverlap) {
      best = i;
      bestOverlap = shared;
    }
  }
  if (best >= 0)
    return best;

  const qint64 centreX = 2 * x.start + x.length;
  const qint64 centreY = 2 * y.start + y.length;
  // In double: the squares of doubled distances can pass 64 bits.
  double nearest = std::numeric_limits<double>::infinity();
  for (int i = 0; i < areas.size(); ++i) {
    const QRect &area = areas[i];
    const double dx = static_cast<double>(doubledDistance(centreX, {area.x(), area.width()}));
    const double dy = static_cast<double>(doubledDistance(centreY, {area.y(), area.height()}));
    const double distance = dx * dx + dy * dy;
    if (distance < nearest) {
      best = i;
      nearest = distance;
    }
  }
  return best;
}

}  // namespace ScreenPlacement
