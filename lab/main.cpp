// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "desktop/highdpi.h"
#include "lab/labwindow.h"
#include "lab/scenedocument.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QSettings>

#include <cstdio>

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

  // Lives longer than the window, whose recent scenes it keeps.
  QSettings settings;
  LabWindow window;
  window.document()->keepRecentFilesIn(&settings);
  window.show();
  // A file that cannot be opened leaves the default scene, with its message
  // in the window and on standard error.
  if (!scenes.isEmpty())
    window.document()->openFromCommandLine(scenes.first());
  for (const QString &ignored : scenes.mid(1))
    std::fprintf(stderr, "corvelin-lab: opens one scene at a time; %s is not opened\n",
                 ignored.toLocal8Bit().constData());
  return application.exec();
}
