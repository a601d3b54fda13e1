// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "desktop/highdpi.h"
#include "lab/animationexport.h"
#include "lab/figureexport.h"
#include "lab/exercisecommand.h"
#include "lab/exercisepanel.h"
#include "lab/labsettings.h"
#include "lab/labwindow.h"
#include "lab/pictureexport.h"
#include "lab/scenedocument.h"
#include "lab/standarderror.h"
#include "labexport/animationformat.h"
#include "labmodel/sampleexport.h"
#include "labmodel/scenefile.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFileInfo>

#include <algorithm>
#include <memory>

namespace {

// Chooses among three ways of running from the raw arguments, before Qt parses them: without a
// window system, drawing off screen, or showing the main window. The three share one set of
// options from describe and refuse bad combinations through misplacedOption before reading a
// scene. Checks hand back a string in which empty means nothing is wrong, and failure turns a
// message into a line on standard error and exit status 1. The windowless test comes first, so
// --help beside --export-figure prints help even where there is no display.
QString tr(const char *text) { return QCoreApplication::translate("main", text); }

// These names are kept without the leading dashes, as QCommandLineParser wants them; names adds
// the dashes when it looks at raw arguments. They must stay above drawnExports, which copies three
// of them while the file's globals are initialized in order.
const QString exportName = QStringLiteral("export-csv");
const QString samplesName = QStringLiteral("samples");
const QString animationName = QStringLiteral("export-animation");
const QString figureName = QStringLiteral("export-figure");
const QString pictureName = QStringLiteral("export-picture");
const QString rateName = QStringLiteral("fps");
const QString sizeName = QStringLiteral("size");
// The exports that draw with OpenGL.
const QStringList drawnExports{animationName, figureName, pictureName};

// Every option of both ways of running, so that help lists them all.
void describe(QCommandLineParser &arguments) {
  // These are static calls, so they work before an application object exists, as runDrawnExport
  // needs. The version set here is what --version prints.
  QCoreApplication::setOrganizationName(QStringLiteral("Corvelin"));
  QCoreApplication::setApplicationName(QStringLiteral("corvelin-lab"));
  QCoreApplication::setApplicationVersion(QStringLiteral(CORVELIN_VERSION));
  arguments.setApplicationDescription(tr("Corvelin Lab: parameterizations of a curve, side by side."));
  arguments.addHelpOption();
  arguments.addVersionOption();
  arguments.addOption({exportName,
                       tr("Write the scene's samples as a CSV table to <file> and exit, without a window."),
                       tr("file")});
  // The bounds in the help text come from SampleExport, the same constants exportSamples checks
  // against, so help and check cannot drift apart.
  arguments.addOption({samplesName,
                       tr("With --export-csv: samples of u, from %1 to %2 (default: the scene's).")
                           .arg(SampleExport::fewestSamples)
                           .arg(SampleExport::mostSamples),
                       tr("count")});
  arguments.addOption({animationName,
                       tr("Write one pass of the scene as an animation to <file> (.gif or .mp4) and exit, "
                          "without a window."),
                       tr("file")});
  arguments.addOption({rateName,
                       tr("With --export-animation: frames per second, from %1 to %2 (%3 for GIF; default %4).")
                           .arg(AnimationLimits::minRate)
                           .arg(AnimationLimits::maxRate)
                           .arg(AnimationLimits::maxGifRate)
                           .arg(AnimationLimits::defaultRate),
                       tr("rate")});
  arguments.addOption({figureName,
                       tr("Write the view beside the plots and the legend to <file> (.png), or the plots "
                          "alone (.svg or .pdf), and exit, without a window."),
                       tr("file")});
  arguments.addOption({pictureName,
                       tr("Write a picture of the 3D view to <file> (.png) and exit, without a window."),
                       tr("file")});
  arguments.addOption({sizeName,
                       tr("With the exports above: the size in pixels, such as 1280x720 (default: 1280x720 "
                          "for an animation or a picture, 1920x1080 for a figure)."),
                       tr("WxH")});
  ExerciseCommand::describe(arguments);
  arguments.addPositionalArgument(QStringLiteral("scene"),
                                  tr("A scene file (.corvelin) or a set of exercises (.corvelin-exercises) to open."),
                                  QStringLiteral("[scene]"));
}

// Whether an argument names an option, alone or as --option=value.
bool names(const QByteArray &argument, const QString &option) {
  // The name must match whole or be followed by an equals sign: for export-csv, both --export-csv
  // and --export-csv=a.csv match, while --export-csvx does not.
  const QByteArray name = "--" + option.toLatin1();
  return argument == name || argument.startsWith(name + '=');
}

// Whether an argument before any "--" passes the test.
template <typename Test>
bool anyArgument(int argc, char **argv, Test &&test) {
  // Starts at 1 to skip the program's own name.
  for (int k = 1; k < argc; ++k) {
    const QByteArray argument(argv[k]);
    // After a bare "--" the parser takes everything as positional, so a scene file called --help
    // must not count as the option here.
    if (argument == "--")
      break;
    if (test(argument))
      return true;
  }
  return false;
}

// Read before any application object exists: a window system is needed
// only for the window and the drawn exports, and help, the version and
// the samples must work where there is none.
bool isWindowless(int argc, char **argv) {
  // This must recognise the options as the parser will, since the answer decides which application
  // object is built. Help and version are matched in their short forms too.
  return anyArgument(argc, argv, [](const QByteArray &argument) {
    return argument == "-h" || argument == "-?" || argument == "--help" || argument == "--help-all" ||
           argument == "-v" || argument == "--version" || names(argument, exportName);
  }) || ExerciseCommand::isRequested(argc, argv);
}

// Asked after isWindowless has said no, so a command line that holds both --export-csv and a drawn
// export goes to runWindowless, where misplacedOption refuses the pair.
bool isDrawnExport(int argc, char **argv) {
  return anyArgument(argc, argv, [](const QByteArray &argument) {
    return std::any_of(drawnExports.cbegin(), drawnExports.cend(),
                       [&argument](const QString &option) { return names(argument, option); });
  });
}

// One line on standard error, and the exit status of a failure.
int failure(const QString &message) {
  StandardError::print(message);
  return 1;
}

// What is wrong with the options given for the export named (none: the
// window): two exports, or an option that counts only with another.
QString misplacedOption(const QCommandLineParser &arguments, const QString &exported) {
  // Counts the exports asked for, the making of exercises among them. With --export-csv and
  // --export-figure the count is 2 and the run is refused, whichever of them the caller names in
  // exported.
  int given = ExerciseCommand::isSet(arguments) ? 1 : 0;
  for (const QString &option : drawnExports + QStringList{exportName})
    given += arguments.isSet(option) ? 1 : 0;
  if (given > 1)
    return tr("one export at a time: --%1, --%2, --%3, --%4 or --make-exercises")
        .arg(exportName, animationName, figureName, pictureName);
  // Options that belong to exercise making are strays only when that command itself is absent;
  // strayOption supplies the message, or an empty string.
  if (!ExerciseCommand::isSet(arguments)) {
    const QString stray = ExerciseCommand::strayOption(arguments);
    if (!stray.isEmpty())
      return stray;
  }
  // The remaining tests compare with the export actually running. The window and exercise making
  // pass an empty name, which equals none of the exports, so --samples, --fps and --size are all
  // refused there.
  if (arguments.isSet(samplesName) && exported != exportName)
    return tr("--samples counts only with --export-csv");
  if (arguments.isSet(rateName) && exported != animationName)
    return tr("--fps counts only with --export-animation");
  if (arguments.isSet(sizeName) && !drawnExports.contains(exported))
    return tr("--size counts only with --export-animation, --export-figure or --export-picture");
  return {};
}

// The one scene an export reads, or the reason it has none.
QString sceneArgument(const QCommandLineParser &arguments, const QString &option, QString *scene) {
  // Exactly one scene is accepted. With a.corvelin and b.corvelin the message names b.corvelin,
  // the first one too many. The scene pointer is written only on success, so callers must test the
  // returned message before using the name.
  const QStringList scenes = arguments.positionalArguments();
  if (scenes.size() != 1)
    return scenes.isEmpty() ? tr("--%1 needs a scene file to read").arg(option)
                            : tr("--%1 reads one scene; %2 is one too many").arg(option, scenes[1]);
  *scene = scenes.first();
  return {};
}

int exportSamples(const QCommandLineParser &arguments) {
  const QString misplaced = misplacedOption(arguments, exportName);
  if (!misplaced.isEmpty())
    return failure(misplaced);
  const QString out = arguments.value(exportName);
  // An empty value can still arrive, as from --export-csv= with nothing after the sign; it is
  // refused before the scene is read.
  if (out.isEmpty())
    return failure(tr("--export-csv needs the name of the file to write"));
  QString sceneName;
  const QString noScene = sceneArgument(arguments, exportName, &sceneName);
  if (!noScene.isEmpty())
    return failure(noScene);
  // Left empty unless --samples is given, so that the scene's own count, known only after reading,
  // can stand in at the end.
  std::optional<int> samples;
  if (arguments.isSet(samplesName)) {
    bool isNumber = false;
    // toInt clears the flag for text such as 12.5 or abc. The flag is tested along with the range,
    // as the 0 it returns then says nothing about what was typed.
    const int count = arguments.value(samplesName).toInt(&isNumber);
    if (!isNumber || count < SampleExport::fewestSamples || count > SampleExport::mostSamples)
      return failure(tr("--samples is “%1”; it must be a whole number from %2 to %3")
                         .arg(arguments.value(samplesName))
                         .arg(SampleExport::fewestSamples)
                         .arg(SampleExport::mostSamples));
    samples = count;
  }
  const SceneFile::ReadResult scene = SceneFile::read(QFileInfo(sceneName).absoluteFilePath());
  if (!scene.contents)
    return failure(SceneDocument::cannotOpenMessage(scene.error));
  // Valid only past the check above, since contents is empty when reading failed. The reference
  // points into scene, which lives until the function returns.
  const SceneState &state = scene.contents->state;
  const QString error = SampleExport::write(out, state, samples.value_or(state.sampleCount));
  return error.isEmpty() ? 0 : failure(tr("Cannot export samples %1").arg(error));
}

// A QCoreApplication is enough here and connects to no display. What reaches the code after
// process is either an exercise command or the samples export, as help and version have already
// exited.
int runWindowless(int argc, char **argv) {
  QCoreApplication application(argc, argv);
  QCommandLineParser arguments;
  describe(arguments);
  // Prints help, the version or what is wrong with the arguments, and exits.
  arguments.process(application);
  if (!ExerciseCommand::isSet(arguments))
    return exportSamples(arguments);
  // Exercise making is not among the named exports, so an empty name is passed and their companion
  // options are refused.
  const QString misplaced = misplacedOption(arguments, QString());
  return misplaced.isEmpty() ? ExerciseCommand::run(arguments) : failure(misplaced);
}

// A drawn export: checked whole before anything is drawn or written, then
// drawn off screen under an application that maps no window.
int runDrawnExport(int argc, char **argv) {
  // The parser gets its words by hand because no application object exists yet to supply them. The
  // program name stays in front, as parse expects it at index 0.
  QStringList words;
  for (int k = 0; k < argc; ++k)
    words << QString::fromLocal8Bit(argv[k]);
  QCommandLineParser arguments;
  describe(arguments);
  // Unlike process, parse needs no application and does not exit; it returns false and leaves the
  // text to be reported here.
  if (!arguments.parse(words))
    return failure(arguments.errorText());
  // Should several drawn exports be set, the last in the list wins, but misplacedOption then
  // counts more than one and refuses the run, so the choice never matters.
  QString option;
  for (const QString &drawn : drawnExports)
    if (arguments.isSet(drawn))
      option = drawn;
  const QString misplaced = misplacedOption(arguments, option);
  if (!misplaced.isEmpty())
    return failure(misplaced);
  const QString out = arguments.value(option);
  if (out.isEmpty())
    return failure(tr("--%1 needs the name of the file to write").arg(option));
  // The last branch stands for pictures: option is one of three names, and the first two are
  // tested. The same pattern is used again for checking and writing, so a fourth drawn export
  // would need a branch in all three places.
  const QSize fallbackSize = option == animationName ? AnimationLimits::defaultSize
                             : option == figureName  ? FigureExport::defaultSize
                                                     : PictureExport::defaultSize;
  QSize size = fallbackSize;
  if (arguments.isSet(sizeName)) {
    // parseSize gives no value for text it cannot accept; without this test the dereference below
    // would be undefined.
    const std::optional<QSize> given = AnimationLimits::parseSize(arguments.value(sizeName));
    if (!given)
      return failure(tr("--size is “%1”; it must be a width and a height in pixels, such as 1280x720")
                         .arg(arguments.value(sizeName)));
    size = *given;
  }
  int rate = AnimationLimits::defaultRate;
  if (arguments.isSet(rateName)) {
    bool isNumber = false;
    // Only whether it is a whole number is tested here. The value itself goes on to
    // AnimationExport::problem together with the file name and the size.
    rate = arguments.value(rateName).toInt(&isNumber);
    if (!isNumber)
      return failure(tr("--fps is “%1”; it must be a whole number of frames per second")
                         .arg(arguments.value(rateName)));
  }
  // Runs before the scene is read and before QApplication exists, so what it reports comes without
  // opening a scene or a display.
  const QString invalid = option == animationName ? AnimationExport::problem(out, size, rate)
                          : option == figureName  ? FigureExport::problem(out, size)
                                                  : PictureExport::problem(out, size);
  if (!invalid.isEmpty())
    return failure(tr("Cannot export %1: %2").arg(out, invalid));
  QString sceneName;
  const QString noScene = sceneArgument(arguments, option, &sceneName);
  if (!noScene.isEmpty())
    return failure(noScene);
  // The scene is read before the display is looked for, so a bad scene file is reported even on a
  // machine without one.
  const SceneFile::ReadResult scene = SceneFile::read(QFileInfo(sceneName).absoluteFilePath());
  if (!scene.contents)
    return failure(SceneDocument::cannotOpenMessage(scene.error));
  // OpenGL needs a window system, even to draw off screen.
  if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
      qgetenv("QT_QPA_PLATFORM") != "offscreen")
    return failure(tr("--%1 draws with OpenGL and needs a display; on a machine without one, "
                      "run it under xvfb-run: xvfb-run -a corvelin-lab --%1 …")
                       .arg(option));

  // Built only now because Qt aborts the process when it finds no usable platform, which would
  // hide every message above.
  QApplication application(argc, argv);
  const ExportedView view{scene.contents->state, scene.contents->camera, {},
                          OffscreenView::defaultViewHeight, {}};
  // An animation's write returns a result with an error field, the other two the error text
  // itself; all end as one string, empty on success.
  const QString error = option == animationName ? AnimationExport::write(view, out, size, rate).error
                        : option == figureName  ? FigureExport::write(view, out, size)
                                                : PictureExport::write(view, out, size);
  return error.isEmpty() ? 0 : failure(tr("Cannot export %1: %2").arg(out, error));
}

}  // namespace

int main(int argc, char **argv) {
  // The order of these two tests matters: a windowless request wins over a drawn export, and both
  // return before the application for the window is built.
  if (isWindowless(argc, argv))
    return runWindowless(argc, argv);
  if (isDrawnExport(argc, argv))
    return runDrawnExport(argc, argv);

  // Comes before QApplication, because Qt settles its high-DPI scaling while that object is
  // constructed.
  HighDpi::enableScaling();
  QApplication application(argc, argv);
  // Desktops match a window to its launcher entry by this name, which Qt takes without the
  // .desktop ending. It is set before a window is shown.
  QGuiApplication::setDesktopFileName(QStringLiteral("invalid.corvelin.CorvelinLab"));
  QCommandLineParser arguments;
  describe(arguments);
  // Exits by itself on options it does not know, so the code below sees only arguments that parse.
  arguments.process(application);
  const QString misplaced = misplacedOption(arguments, QString());
  if (!misplaced.isEmpty())
    return failure(misplaced);
  const QStringList scenes = arguments.positionalArguments();

  // The settings are restored before show, so the window does not appear first in one state and
  // then change. Declared before the window, they also outlive it.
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
  // mid(1) skips the scene already handled and is empty for none or one. Given a, b and c, a is
  // opened while b and c are reported.
  for (const QString &ignored : scenes.mid(1))
    StandardError::print(tr("opens one scene at a time; %1 is not opened").arg(ignored));
  const int status = application.exec();
  // Saved after the event loop ends but while the window still exists, since its state is read
  // through the pointer.
  settings.save(&window);
  return status;
}
