// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "lab/colourswatch.h"

#include <QPainter>
#include <QWidget>

#include <cmath>

namespace ColourSwatch {

// Paints a filled square with a darker outline into a pixmap scaled for the widget's screen.
QPixmap pixmap(const QColor &colour, const QWidget *widget) {
  const int side = widget->fontMetrics().ascent();
  const qreal ratio = widget->devicePixelRatioF();
  // Rounded up so that the pixmap holds the whole square: 11 at a ratio of 1.25 is 13.75, hence 14
  // pixels.
  const int pixels = static_cast<int>(std::ceil(side * ratio));
  QPixmap square(pixels, pixels);
  square.setDevicePixelRatio(ratio);
  square.fill(colour);
  QPainter painter(&square);
  painter.setPen(colour.darker(160));
  painter.drawRect(QRectF(0.5, 0.5, side - 1.0, side - 1.0));
  return square;
}

}  // namespace ColourSwatch
