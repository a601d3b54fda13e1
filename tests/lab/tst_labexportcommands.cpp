// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The real corvelin-lab program's exports without a window: one pass as a
// GIF and an MP4 read back by real decoders, the figure and the picture;
// and every bad argument refused with one line on standard error before
// anything is written.
#include "labmodel/parameterizations.h"
#include "labmodel/scenefile.h"
#include "tests/lab/export/animationfiles.h"
#include "tests/support/x11window.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QVector>

#include <algorithm>
#include <cstdlib>

namespace {

// An exit code of -1 stands for a program that did not start, ran too long or crashed. It fails a
// check for 0 as well as one for a refusal, so none of these can pass for an answer the Lab gave.
struct Run {
  int exitCode = -1;
  QByteArray standardError;
};

// Blocks until the program ends, for two minutes at most. Without an environment of its own the
// program gets the test's, display included.
Run runLab(const QStringList &arguments, const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment()) {
  QProcess program;
  program.setProcessEnvironment(environment);
  program.start(QStringLiteral(CORVELIN_LAB_BINARY), arguments);
  // False also when the program could not be started. The standard error is then left out of the
  // result, so a failure with an empty message points here; a program still running is killed as
  // QProcess goes out of scope.
  if (!program.waitForFinished(120000))
    return {};
  // After a crash QProcess's exit code means nothing, so the exit status is asked first.
  return {program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1,
          program.readAllStandardError()};
}

// A helix with every parameterization on, half way through its pass.
QString writeScene(const QTemporaryDir &folder) {
  // Half way is where the scene is saved, not where an animation begins: gifOfOnePass still finds
  // next to no strips in the first frame, and so shows that an export runs the whole pass whatever
  // u the file holds.
  SceneState state;
  state.curve = CurveKind::Helix;
  state.enabled.fill(true);
  state.u = 0.5;
  const QString path = folder.filePath(QStringLiteral("helix.corvelin"));
  return SceneFile::write(path, {state, std::nullopt}).isEmpty() ? path : QString();
}

// Hidden files are listed too, so that a half-written file left under a dotted name would show up
// in the comparisons. Folders are not listed.
QStringList filesIn(const QTemporaryDir &folder) {
  return QDir(folder.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
}

// Pixels of one parameterization's colour in a part of a picture, within
// a tolerance in each channel (none: exactly).
int pixelsOf(const QImage &image, Parameterization p, const QRect &part, int tolerance = 0) {
  // The part must lie within the image, as every one of its pixels is read without a check of the
  // bounds.
  const QRgb colour = Parameterizations::colour(p).rgb();
  int count = 0;
  // QRect's right and bottom are its last column and row, hence <=: a part 1152 wide from 0 ends
  // at 1151.
  for (int y = part.top(); y <= part.bottom(); ++y)
    for (int x = part.left(); x <= part.right(); ++x) {
      const QRgb pixel = image.pixel(x, y);
      // Each channel is compared by itself: with a tolerance of 8 a red of 200 matches 192 to 208,
      // but one channel 9 away rules the pixel out however close the others are.
      count += std::abs(qRed(pixel) - qRed(colour)) <= tolerance &&
                       std::abs(qGreen(pixel) - qGreen(colour)) <= tolerance &&
                       std::abs(qBlue(pixel) - qBlue(colour)) <= tolerance
                   ? 1
                   : 0;
    }
  return count;
}

// Exact colours only, so smoothed edges are left out. The markers are counted along with the
// strips, which is why a frame at the start need not give 0.
int stripPixels(const QImage &image) {
  int count = 0;
  for (int k = 0; k < parameterizationCount; ++k)
    count += pixelsOf(image, static_cast<Parameterization>(k), image.rect());
  return count;
}

}  // namespace

// Qt Test runs each slot by itself, and a slot with a _data partner once for each of its rows.
// Each makes its own temporary folder, removed at its end, so no test depends on files of another
// or on their order.
class LabExportCommandsTest : public QObject {
  Q_OBJECT

private Q_SLOTS:
  void gifOfOnePass();
  void mp4OfOnePass();
  void figure();
  void plotsAlone_data();
  void plotsAlone();
  void picture();
  void badArguments_data();
  void badArguments();
  void noDisplay();
  void mapsNoWindow();
};

void LabExportCommandsTest::gifOfOnePass() {
  QTemporaryDir folder;
  const QString scene = writeScene(folder);
  const QString out = folder.filePath(QStringLiteral("pass.gif"));
  const Run run = runLab({QStringLiteral("--export-animation"), out, QStringLiteral("--fps"), QStringLiteral("10"),
                          QStringLiteral("--size"), QStringLiteral("480x270"), scene});
  QVERIFY2(run.exitCode == 0, run.standardError.constData());
  // Decoded afresh from the file on disk, so the checks below rest on what was written and not on
  // what the program reports.
  const GifContents gif = readGif(out);
  QCOMPARE(gif.error, QString());
  QCOMPARE(gif.size, QSize(480, 270));
  QCOMPARE(gif.frames.size(), 41);  // 4 s at 10 frames per second, both ends
  // A GIF counts its delays in hundredths of a second: 100 / 10 frames per second gives 10 for
  // each of the 41 frames.
  QCOMPARE(gif.delays, QVector<int>(41, 10).toList());
  // In a GIF a loop count of 0 means repeating without end.
  QCOMPARE(gif.loopCount, 0);
  // Every strip in its exact colour by the end; none but the markers at
  // the start; and more of them frame by frame.
  for (int k = 0; k < parameterizationCount; ++k)
    QVERIFY2(pixelsOf(gif.frames.back(), static_cast<Parameterization>(k), gif.frames.back().rect()) > 100,
             qPrintable(Parameterizations::name(static_cast<Parameterization>(k))));
  // Of the frames 0 to 40, number 20 is the middle of the pass.
  const int first = stripPixels(gif.frames.front()), middle = stripPixels(gif.frames[20]),
            last = stripPixels(gif.frames.back());
  // Growth alone could come from a few pixels, so the end must also hold more than four times the
  // start: with 300 pixels in the first frame, the last needs at least 1201.
  QVERIFY2(first < middle && middle < last && 4 * first < last,
           qPrintable(QStringLiteral("%1, %2, %3").arg(first).arg(middle).arg(last)));
}

// No rate is given, so this also holds the default of 25 frames per second: 4 s make 100 steps and
// 101 frames, and 101 / 25 is the 4.04 s expected below.
void LabExportCommandsTest::mp4OfOnePass() {
  QTemporaryDir folder;
  const QString out = folder.filePath(QStringLiteral("pass.mp4"));
  const Run run = runLab({QStringLiteral("--export-animation"), out, QStringLiteral("--size"), QStringLiteral("640x360"),
                          writeScene(folder)});
  QVERIFY2(run.exitCode == 0, run.standardError.constData());
  // The Lab's own messages begin with its name, as badArguments checks. Counting the name rather
  // than asking for silence lets through lines that libraries may print while encoding.
  QCOMPARE(run.standardError.count("corvelin-lab"), 0);
  QCOMPARE(probeVideo(out).summary(), QStringLiteral("h264 High yuv420p 640x360 at 25/1: 101 frames over 4.04 s, index first"));
}

void LabExportCommandsTest::figure() {
  QTemporaryDir folder;
  const QString out = folder.filePath(QStringLiteral("lesson-figure.png"));
  const Run run = runLab({QStringLiteral("--export-figure"), out, writeScene(folder)});
  QVERIFY2(run.exitCode == 0, run.standardError.constData());
  const QImage figure(out);
  // No size is given, so this is the figure's default. The view takes 1152 of the 1920 columns,
  // three fifths, and the plots the other 768.
  QCOMPARE(figure.size(), QSize(1920, 1080));
  // The view on the left with every strip; the plots on the right, each
  // parameterization's curves and its legend swatch in its colour (scaled
  // smoothly to the figure, so not quite exactly).
  const QRect view(0, 0, 1152, 1080), plots(1152, 0, 768, 1080);
  for (int k = 0; k < parameterizationCount; ++k) {
    const auto p = static_cast<Parameterization>(k);
    // The view has to match exactly, with no tolerance: a view that was scaled or smoothed into
    // the figure would lose pixels here.
    QVERIFY2(pixelsOf(figure, p, view) > 100, qPrintable(Parameterizations::name(p)));
    QVERIFY2(pixelsOf(figure, p, plots, 8) > 100, qPrintable(Parameterizations::name(p)));
  }
}

// The first bytes tell the kind of file whatever its name says; the second sign shows that the
// page has its contents or its size.
void LabExportCommandsTest::plotsAlone_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QByteArray>("start");
  QTest::addColumn<QByteArray>("held");  // a sign of the plots in the file
  // Found only while the SVG keeps its labels as text: letters turned into outlines would look the
  // same but fail this row.
  QTest::newRow("svg") << "plots.svg" << QByteArray("<?xml") << QByteArray("Speed along u");
  // 1920 × 1080 px at 96 dpi is 1440 × 810 points.
  QTest::newRow("pdf") << "plots.pdf" << QByteArray("%PDF") << QByteArray("/MediaBox [0 0 1440.000000 810.000000]");
}

// The same option as in figure(); only the suffix of the file differs, and the kind of file must
// follow from it.
void LabExportCommandsTest::plotsAlone() {
  QFETCH(QString, name);
  QFETCH(QByteArray, start);
  QFETCH(QByteArray, held);
  QTemporaryDir folder;
  const QString out = folder.filePath(name);
  const Run run = runLab({QStringLiteral("--export-figure"), out, writeScene(folder)});
  QVERIFY2(run.exitCode == 0, run.standardError.constData());
  QFile file(out);
  QVERIFY(file.open(QIODevice::ReadOnly));
  const QByteArray contents = file.readAll();
  QVERIFY(contents.startsWith(start));
  QVERIFY(contents.contains(held));
}

void LabExportCommandsTest::picture() {
  QTemporaryDir folder;
  const QString out = folder.filePath(QStringLiteral("view.png"));
  // The size is joined to its option with an equals sign here and given as a separate argument in
  // the other tests, so both ways of writing it are covered.
  const Run run = runLab({QStringLiteral("--export-picture"), out, QStringLiteral("--size=800x600"),
                          writeScene(folder)});
  QVERIFY2(run.exitCode == 0, run.standardError.constData());
  const QImage picture(out);
  QCOMPARE(picture.size(), QSize(800, 600));
  QVERIFY(stripPixels(picture) > 1000);
}

// Names beginning with "out." are moved into the test's folder by badArguments; other arguments
// reach the program as they stand here. A row whose output is named otherwise would escape the
// check for files left behind.
void LabExportCommandsTest::badArguments_data() {
  QTest::addColumn<QStringList>("arguments");  // SCENE stands for a good scene file
  QTest::addColumn<QString>("said");           // in the one line on standard error
  const QString scene = QStringLiteral("SCENE");
  const QString animation = QStringLiteral("--export-animation");
  QTest::newRow("unknown suffix") << QStringList{animation, "out.avi", scene} << ".gif or an .mp4";
  QTest::newRow("figure suffix") << QStringList{"--export-figure", "out.jpg", scene} << ".png, .svg or .pdf";
  QTest::newRow("picture suffix") << QStringList{"--export-picture", "out.gif", scene} << ".png";
  // The message has a multiplication sign where the argument has an x, so the size must have been
  // understood before it was refused. "not a size" below covers text that cannot be read as one.
  QTest::newRow("too small") << QStringList{animation, "out.gif", "--size", "100x50", scene} << "100 × 50";
  // Both sides are even, so that only the size itself can be the reason for refusing it.
  QTest::newRow("too large") << QStringList{animation, "out.mp4", "--size", "7680x4320", scene} << "7680 × 4320";
  // An MP4 here is yuv420p, where each block of 2 × 2 pixels shares its colour, so 641 columns
  // would leave half a block over.
  QTest::newRow("odd mp4") << QStringList{animation, "out.mp4", "--size", "641x360", scene} << "even";
  QTest::newRow("not a size") << QStringList{animation, "out.gif", "--size", "large", scene} << "large";
  // 0 and 61 are the nearest rates outside the range on either side, which catches a limit that is
  // off by one.
  QTest::newRow("rate 0") << QStringList{animation, "out.mp4", "--fps", "0", scene} << "rate 0";
  QTest::newRow("rate 61") << QStringList{animation, "out.mp4", "--fps", "61", scene} << "rate 61";
  // Delays in whole hundredths of a second put 50 frames per second at 2 hundredths; 51 would need
  // less than that.
  QTest::newRow("gif rate 51") << QStringList{animation, "out.gif", "--fps", "51", scene} << "1 to 50";
  QTest::newRow("not a rate") << QStringList{animation, "out.gif", "--fps", "fast", scene} << "fast";
  QTest::newRow("missing scene") << QStringList{animation, "out.gif", "missing.corvelin"} << "missing.corvelin";
  QTest::newRow("no scene") << QStringList{animation, "out.gif"} << "needs a scene";
  QTest::newRow("two scenes") << QStringList{animation, "out.gif", scene, "other.corvelin"} << "other.corvelin";
  // The empty name does not begin with "out.", so it reaches the program still empty.
  QTest::newRow("no file") << QStringList{animation, "", scene} << "name of the file";
  QTest::newRow("fps with figure") << QStringList{"--export-figure", "out.png", "--fps", "10", scene} << "--fps";
  QTest::newRow("two exports") << QStringList{animation, "out.gif", "--export-picture", "out.png", scene}
                               << "one export at a time";
  QTest::newRow("csv and animation") << QStringList{"--export-csv", "out.csv", animation, "out.gif", scene}
                                     << "one export at a time";
  QTest::newRow("size with csv") << QStringList{"--export-csv", "out.csv", "--size", "640x360", scene} << "--size";
}

void LabExportCommandsTest::badArguments() {
  QFETCH(QStringList, arguments);
  QFETCH(QString, said);
  QTemporaryDir folder;
  const QString scene = writeScene(folder);
  // QFETCH made a copy of the row's list, so the arguments can be changed in place.
  for (QString &argument : arguments)
    argument = argument == QLatin1String("SCENE") ? scene
               : argument.startsWith(QLatin1String("out.")) ? folder.filePath(argument)
                                                            : argument;
  const Run run = runLab(arguments);
  // More than 0 rather than not 0: the -1 of a crash or a timeout must not count as a refusal.
  QVERIFY(run.exitCode > 0);
  QCOMPARE(run.standardError.count('\n'), 1);
  // Compared as UTF-8 because some of the texts, such as "100 × 50", are not plain ASCII.
  QVERIFY2(run.standardError.startsWith("corvelin-lab: ") && run.standardError.contains(said.toUtf8()),
           run.standardError.constData());
  // The scene is all that may be there: neither the output nor a hidden beginning of it.
  QCOMPARE(filesIn(folder), QStringList{QStringLiteral("helix.corvelin")});
}

void LabExportCommandsTest::noDisplay() {
  QTemporaryDir folder;
  const QString scene = writeScene(folder);
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  // QT_QPA_PLATFORM has to go as well: were it set, Qt would take the platform named there, and
  // the program might run without any display.
  for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
    environment.remove(QString::fromLatin1(name));
  for (const QString option : {"--export-animation", "--export-figure", "--export-picture"}) {
    const QString out = folder.filePath(option == QLatin1String("--export-animation") ? "out.gif" : "out.png");
    const Run run = runLab({option, out, scene}, environment);
    // Exactly 1, so a crash for want of a display, which runLab turns into -1, fails here.
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.standardError.count('\n'), 1);
    QVERIFY2(run.standardError.contains("xvfb-run"), run.standardError.constData());
  }
  QCOMPARE(filesIn(folder), QStringList{QStringLiteral("helix.corvelin")});
}

void LabExportCommandsTest::mapsNoWindow() {
  QTemporaryDir folder;
  const QString scene = writeScene(folder);
  // Watched from start to end: a window shown for a moment counts. The
  // same watch sees the window of the Lab started without an export.
  const auto mostWindows = [](QProcess &program, int forMs) {
    // The most windows seen at any one look. It returns once the program ends or the time is up,
    // whichever comes first, so the caller has to find out which it was.
    int most = 0;
    QDeadlineTimer deadline(forMs);
    // Looks once before the first wait and then about every 5 ms, so even a program that ends at
    // once is looked at.
    do
      most = std::max(most, viewableWindowsOf(program.processId()));
    while (!program.waitForFinished(5) && !deadline.hasExpired());
    return most;
  };
  QProcess window;
  // Its settings, were it to write any, stay in the scratch folder.
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("XDG_CONFIG_HOME"), folder.path());
  window.setProcessEnvironment(environment);
  // Started without an export the Lab stays open, so the watch normally runs its full 5 s and the
  // program has to be killed.
  window.start(QStringLiteral(CORVELIN_LAB_BINARY), {scene});
  QVERIFY(window.waitForStarted());
  const int windowShown = mostWindows(window, 5000);
  window.kill();
  window.waitForFinished();
  // Without this the 0 below would prove nothing: a watch that cannot see windows at all would
  // give it too.
  QVERIFY(windowShown > 0);

  QProcess exporting;
  exporting.start(QStringLiteral(CORVELIN_LAB_BINARY),
                  {QStringLiteral("--export-animation"), folder.filePath(QStringLiteral("pass.mp4")),
                   QStringLiteral("--size"), QStringLiteral("160x90"), scene});
  QVERIFY(exporting.waitForStarted());
  QCOMPARE(mostWindows(exporting, 60000), 0);
  // The watch may also have stopped at its 60 s limit. The exit code counts only once the program
  // has ended, so that is checked first.
  QCOMPARE(exporting.state(), QProcess::NotRunning);
  QCOMPARE(exporting.exitCode(), 0);
}

// The test has no GUI application of its own: the Lab runs as a separate process, and only that
// process needs a display.
QTEST_GUILESS_MAIN(LabExportCommandsTest)
#include "tst_labexportcommands.moc"
