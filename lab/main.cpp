// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "desktop/highdpi.h"
#include "lab/labsettings.h"
#include "lab/labwindow.h"

#include <QApplication>

int main(int argc, char **argv) {
  HighDpi::enableScaling();
  QApplication application(argc, argv);
  QCoreApplication::setOrganizationName(QStringLiteral("Corvelin"));
  QCoreApplication::setApplicationName(QStringLiteral("corvelin-lab"));
  QGuiApplication::setDesktopFileName(QStringLiteral("invalid.corvelin.CorvelinLab"));
  LabWindow window;
  LabSettings settings;
  settings.restore(&window);
  window.show();
  const int status = application.exec();
  settings.save(&window);
  return status;
}
