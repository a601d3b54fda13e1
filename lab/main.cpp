// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "desktop/highdpi.h"
#include "lab/labsettings.h"
#include "lab/labwindow.h"
#include "lab/scenedocument.h"
#include "lab/standarderror.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFileInfo>

int main(int argc, char **argv) {
  HighDpi::enableScaling();
  QApplication application(argc, argv);
  QCoreApplication::setOrganizationName(QStringLiteral("Corvelin"));
  QCoreApplication::setApplicationName(QStringLiteral("corvelin-lab"));
  QGuiApplication::setDesktopFileName(QStringLiteral("invalid.corvelin.CorvelinLab"));

  QCommandLineParser arguments;
  arguments.setApplicationDescription(
      QCoreApplication::translate("main", "Corvelin Lab: parameterizations of a curve, side by side."));
  arguments.addHelpOption();
  arguments.addPositionalArgument(QStringLiteral("scene"),
                                  QCoreApplication::translate("main", "A scene file (.corvelin) to open."),
                                  QStringLiteral("[scene]"));
  arguments.process(application);
  const QStringList scenes = arguments.positionalArguments();

  LabSettings settings;
  LabWindow window;
  settings.restore(&window);
  window.show();
  // A file that cannot be opened leaves the default scene, with its message
  // in the window and on standard error. With none named, the scene open
  // at the last end comes back, if it is still there.
  if (!scenes.isEmpty())
    window.document()->openFromCommandLine(scenes.first());
  else if (!settings.lastScene().isEmpty() && QFileInfo::exists(settings.lastScene()))
    window.document()->openFromCommandLine(settings.lastScene());
  for (const QString &ignored : scenes.mid(1))
    StandardError::print(
        QCoreApplication::translate("main", "opens one scene at a time; %1 is not opened").arg(ignored));
  const int status = application.exec();
  settings.save(&window);
  return status;
}
