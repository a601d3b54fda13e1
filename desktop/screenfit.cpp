// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "desktop/screenfit.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

namespace ScreenFit {

namespace {

// Fits a window rectangle to a list of screens by comparing shared areas, multiplied in 64 bits.
// The largest share picks the screen, then the size is cut and the position clamped. The order
// from availableScreens matters, since the first screen is the fallback.
long long overlap(const QRect &a, const QRect &b) {
  const QRect common = a.intersected(b);
  return common.isEmpty() ? 0 : static_cast<long long>(common.width()) * common.height();
}

}  // namespace

QRect keptOnScreen(const QRect &window, const QVector<QRect> &screens) {
  if (screens.isEmpty())
    return window;
  for (const QRect &screen : screens)
    if (screen.contains(window))
      return window;
  const QRect *target = &screens.front();
  long long best = 0;
  for (const QRect &screen : screens)
    if (overlap(window, screen) > best) {
      // Strictly greater, so a tie stays with the earlier screen.
      best = overlap(window, screen);
      target = &screen;
    }
  // Cut before clamping: std::clamp needs its lower bound no higher than its upper.
  QRect kept(QPoint(), window.size().boundedTo(target->size()));
  if (best == 0) {
    kept.moveCenter(target->center());
    return kept;
  }
  // QRect's right() is left + width - 1, hence the + 1: on a screen spanning 0 to 1919, an 800
  // wide window starts at 1120 at most.
  kept.moveTo(std::clamp(window.left(), target->left(), target->right() + 1 - kept.width()),
              std::clamp(window.top(), target->top(), target->bottom() + 1 - kept.height()));
  return kept;
}

QVector<QRect> availableScreens() {
  QVector<QRect> screens;
  if (QScreen *primary = QGuiApplication::primaryScreen())
    screens << primary->availableGeometry();
  for (const QScreen *screen : QGuiApplication::screens())
    if (screen != QGuiApplication::primaryScreen())
      screens << screen->availableGeometry();
  return screens;
}

}  // namespace ScreenFit
