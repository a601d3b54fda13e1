// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "desktop/highdpi.h"

#include <QGuiApplication>

namespace HighDpi {

// Sets static Qt attributes that must be in place before the application object is constructed;
// PassThrough keeps a fractional scale factor fractional.
void enableScaling() {
  QGuiApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
  QGuiApplication::setAttribute(Qt::AA_UseHighDpiPixmaps);
  QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
      Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
}

}  // namespace HighDpi
