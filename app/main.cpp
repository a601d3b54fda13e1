// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/quitonclose.h"
#include "app/viewerinterface.h"
#include "desktop/highdpi.h"

#include <QApplication>

// Scaling is enabled before the application object exists; then the window is shown and watched,
// so closing it ends the event loop.
int main(int argc, char **argv) {
  HighDpi::enableScaling();
  QApplication application(argc, argv);
  ViewerInterface window;
  window.show();
  QuitOnClose quitOnClose(&window);
  return application.exec();
}
