// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/quitonclose.h"
#include "app/viewerinterface.h"

#include <QApplication>

int main(int argc, char **argv) {
  QApplication application(argc, argv);
  QGuiApplication::setDesktopFileName(QStringLiteral("invalid.corvelin.Corvelin"));
  ViewerInterface window;
  window.show();
  QuitOnClose quitOnClose(&window);
  return application.exec();
}
