// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "desktop/highdpi.h"
#include "lab/exercisecommand.h"
#include "lab/exercisepanel.h"
#include "lab/labsettings.h"
#include "lab/labwindow.h"
#include "lab/scenedocument.h"
#include "lab/standarderror.h"
#include "labmodel/sampleexport.h"
#include "labmodel/scenefile.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFileInfo>

#include <memory>

namespace {

QString tr(const char *text) { return QCoreApplication::translate("main", text); }

const QString exportName = QStringLiteral("export-csv");
const QString samplesName = QStringLiteral("samples");

// Every option of both ways of running, so that help lists them all.
void describe(QCommandLineParser &arguments) {
  QCoreApplication::setOrganizationName(QStringLiteral("Corvelin"));
  QCoreApplication::setApplicationName(QStringLiteral("corvelin-lab"));
  QCoreApplication::setApplicationVersion(QStringLiteral(CORVELIN_VERSION));
  arguments.setApplicationDescription(tr("Corvelin Lab: parameterizations of a curve, side by side."));
  arguments.addHelpOption();
  arguments.addVersionOption();
  arguments.addOption({exportName,
                       tr("Write the scene's samples as a CSV table to <file> and exit, without a window."),
                       tr("file")});
  arguments.addOption({samplesName,
                       tr("With --export-csv: samples of u, from %1 to %2 (default: the scene's).")
                           .arg(SampleExport::fewestSamples)
                           .arg(SampleExport::mostSamples),
                       tr("count")});
  ExerciseCommand::describe(arguments);
  arguments.addPositionalArgument(QStringLiteral("scene"),
                                  tr("A scene file (.corvelin) or a set of exercises (.corvelin-exercises) to open."),
                                  QStringLiteral("[scene]"));
}

// Read before any application object exists: a window system is needed
// only for the window, and help, the version and an export must work
// where there is none.
bool isWindowless(int argc, char **argv) {
  for (int k = 1; k < argc; ++k) {
    const QByteArray argument(argv[k]);
    if (argument == "--")
      break;
    if (argument == "-h" || argument == "-?" || argument == "--help" || argument == "--help-all" ||
        argument == "-v" || argument == "--version" || argument == "--export-csv" ||
        argument.startsWith("--export-csv="))
      return true;
  }
  return ExerciseCommand::isRequested(argc, argv);
}

// One line on standard error, and the exit status of a failure.
int failure(const QString &message) {
  StandardError::print(message);
  return 1;
}

int exportSamples(const QCommandLineParser &arguments) {
  const QString out = arguments.value(exportName);
  const QStringList scenes = arguments.positionalArguments();
  if (out.isEmpty())
    return failure(tr("--export-csv needs the name of the file to write"));
  if (scenes.size() != 1)
    return failure(scenes.isEmpty() ? tr("--export-csv needs a scene file to read")
                                    : tr("--export-csv reads one scene; %1 is one too many").arg(scenes[1]));
  std::optional<int> samples;
  if (arguments.isSet(samplesName)) {
    bool isNumber = false;
    const int count = arguments.value(samplesName).toInt(&isNumber);
    if (!isNumber || count < SampleExport::fewestSamples || count > SampleExport::mostSamples)
      return failure(tr("--samples is “%1”; it must be a whole number from %2 to %3")
                         .arg(arguments.value(samplesName))
                         .arg(SampleExport::fewestSamples)
                         .arg(SampleExport::mostSamples));
    samples = count;
  }
  const SceneFile::ReadResult scene = SceneFile::read(QFileInfo(scenes.first()).absoluteFilePath());
  if (!scene.contents)
    return failure(SceneDocument::cannotOpenMessage(scene.error));
  const SceneState &state = scene.contents->state;
  const QString error = SampleExport::write(out, state, samples.value_or(state.sampleCount));
  return error.isEmpty() ? 0 : failure(tr("Cannot export samples %1").arg(error));
}

int runWindowless(int argc, char **argv) {
  QCoreApplication application(argc, argv);
  QCommandLineParser arguments;
  describe(arguments);
  // Prints help, the version or what is wrong with the arguments, and exits.
  arguments.process(application);
  return ExerciseCommand::isSet(arguments) ? ExerciseCommand::run(arguments) : exportSamples(arguments);
}

}  // namespace

int main(int argc, char **argv) {
  if (isWindowless(argc, argv))
    return runWindowless(argc, argv);

  HighDpi::enableScaling();
  QApplication application(argc, argv);
  QGuiApplication::setDesktopFileName(QStringLiteral("invalid.corvelin.CorvelinLab"));
  QCommandLineParser arguments;
  describe(arguments);
  arguments.process(application);
  if (arguments.isSet(samplesName))
    return failure(tr("--samples counts only with --export-csv"));
  if (const QString stray = ExerciseCommand::strayOption(arguments); !stray.isEmpty())
    return failure(stray);
  const QStringList scenes = arguments.positionalArguments();

  LabSettings settings;
  LabWindow window;
  settings.restore(&window);
  window.show();
  // A file that cannot be opened leaves the default scene, with its message
  // in the window and on standard error. With none named, the scene open
  // at the last end comes back, if it is still there.
  if (!scenes.isEmpty() && ExerciseCommand::isSetFile(scenes.first()))
    window.exercises()->openSet(scenes.first());
  else if (!scenes.isEmpty())
    window.document()->openFromCommandLine(scenes.first());
  else if (!settings.lastScene().isEmpty() && QFileInfo::exists(settings.lastScene()))
    window.document()->openFromCommandLine(settings.lastScene());
  for (const QString &ignored : scenes.mid(1))
    StandardError::print(tr("opens one scene at a time; %1 is not opened").arg(ignored));
  const int status = application.exec();
  settings.save(&window);
  return status;
}
