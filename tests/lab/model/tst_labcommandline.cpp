// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The real program's command line with no window system at all: help, the
// version, the samples as CSV and a set of exercises work, and every bad
// invocation says what
// is wrong on one line and leaves the file it would have written alone.
#include "labmodel/exercisegenerator.h"
#include "labmodel/exercisesetfile.h"
#include "labmodel/sampleexport.h"
#include "labmodel/scenefile.h"
#include "tests/support/scratchfiles.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

// What one run of the program left behind. The exit code starts at -1 and stays there when the
// program never started, hung or crashed, so such a run fails both a check for 0 and a check for
// more than 0.
struct Run {
  int exitCode = -1;
  QByteArray out;
  QByteArray error;
};

// Runs the built program to its end and collects its exit code and both streams. After a timeout
// or a crash the result is a default Run, with out and error empty even if the program had printed
// something.
Run run(const QStringList &arguments) {
  QProcess program;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  // The child gets a copy of this process's environment without the variables that lead Qt to a
  // display or choose a platform plugin, so a run that tried to open a window could not lean on
  // the tester's desktop.
  for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
    environment.remove(QString::fromLatin1(name));
  program.setProcessEnvironment(environment);
  // The arguments go over as a list with no shell between, so a space in a temporary path needs no
  // quoting.
  program.start(QStringLiteral(CORVELIN_LAB_BINARY), arguments);
  Run result;
  // The wait is false after 60 s and also when the program could not be started; a crash is seen
  // only in the exit status. The second wait below lets the killed process end before its QProcess
  // is destroyed.
  if (!program.waitForFinished(60000) || program.exitStatus() != QProcess::NormalExit) {
    program.kill();
    program.waitForFinished();
    return result;
  }
  result.exitCode = program.exitCode();
  result.out = program.readAllStandardOutput();
  result.error = program.readAllStandardError();
  return result;
}

// The scene the tests save to disk. The expected CSV is computed from it as well, so its values
// have to come through the scene file unchanged.
SceneState splineScene() {
  SceneState state;
  state.curve = CurveKind::Spline;
  state.shape.through = {Vec3f(0.2f, 0.4f, 0.0f), Vec3f(-0.1f, 0.2f, 0.1f)};
  state.enabled = {true, true, false, true, true};
  state.sampleCount = 17;
  return state;
}

}  // namespace

// Qt Test runs a slot once for each row that the slot of the same name with _data added has filled
// in, so the two names of a pair must stay matched.
class LabCommandLineTest : public QObject {
  Q_OBJECT

private Q_SLOTS:
  void exportWritesTheSamples_data();
  void exportWritesTheSamples();
  void makeExercisesWritesASeededSet_data();
  void makeExercisesWritesASeededSet();
  void helpAndVersionNeedNoDisplay_data();
  void helpAndVersionNeedNoDisplay();
  void badInvocationSaysWhatIsWrong_data();
  void badInvocationSaysWhatIsWrong();
};

void LabCommandLineTest::exportWritesTheSamples_data() {
  QTest::addColumn<QStringList>("samplesArguments");
  QTest::addColumn<int>("samples");
  // With no option the count comes from the scene file; the 17 here is the sampleCount of
  // splineScene and must change with it.
  QTest::newRow("the scene's samples") << QStringList() << 17;
  QTest::newRow("--samples 2") << QStringList{"--samples", "2"} << 2;
  // Together with the row above, this covers both ends of the accepted range, 2 and 100000, and
  // both spellings of an option's value. The bad invocations below try 1 and 100001.
  QTest::newRow("--samples=100000") << QStringList{"--samples=100000"} << 100000;
}

void LabCommandLineTest::exportWritesTheSamples() {
  QFETCH(QStringList, samplesArguments);
  QFETCH(int, samples);
  QTemporaryDir folder;
  const QString scene = folder.filePath(QStringLiteral("lesson.corvelin"));
  const QString out = folder.filePath(QStringLiteral("lesson.csv"));
  // The write returns its error as text, so an empty string means the scene was saved.
  QCOMPARE(SceneFile::write(scene, {splineScene(), std::nullopt}), QString());
  // A table already stands at the target, so a good export has to replace it whole; any of the old
  // text left over would break the byte comparison at the end.
  ScratchFiles::write(out, "an older table\n");
  const Run result = run(QStringList{QStringLiteral("--export-csv"), out} + samplesArguments + QStringList{scene});
  // The error text is compared before the exit code so that a failing run shows what the program
  // said.
  QCOMPARE(result.error, QByteArray());
  QCOMPARE(result.exitCode, 0);
  // The expected bytes come from the same export function called in this process, so this checks
  // that the command line hands over the right scene and count, not that the sampled values are
  // right.
  QCOMPARE(ScratchFiles::read(out), SampleExport::csv(splineScene(), samples));
}

void LabCommandLineTest::makeExercisesWritesASeededSet_data() {
  QTest::addColumn<QStringList>("countArguments");
  QTest::addColumn<int>("questions");
  // Taken from the generator's own constant, so a new default needs no change here.
  QTest::newRow("the default count") << QStringList() << ExerciseGenerator::defaultQuestions;
  QTest::newRow("--questions 1") << QStringList{"--questions", "1"} << 1;
  QTest::newRow("--questions=100") << QStringList{"--questions=100"} << 100;
}

void LabCommandLineTest::makeExercisesWritesASeededSet() {
  QFETCH(QStringList, countArguments);
  QFETCH(int, questions);
  QTemporaryDir folder;
  const QString out = folder.filePath(QStringLiteral("week3.corvelin-exercises"));
  // The seed is 2^64 - 1, the largest unsigned 64-bit value. Reading it as a signed number or
  // through a double would lose it, and the file would then differ from the one expected below.
  const Run result = run(QStringList{QStringLiteral("--make-exercises"), out, QStringLiteral("--seed"),
                                     QStringLiteral("18446744073709551615")} +
                         countArguments);
  QCOMPARE(result.error, QByteArray());
  QCOMPARE(result.exitCode, 0);
  // The same bytes as the generator here makes from that seed.
  QCOMPARE(ScratchFiles::read(out),
           ExerciseSetFile::text(ExerciseGenerator(18446744073709551615ull).make(questions)));
  // Reading the file back shows that the reader accepts what was written, which equal bytes alone
  // would not. The check for a set must come before the set is used on the next lines.
  const ExerciseSetFile::ReadResult set = ExerciseSetFile::read(out);
  QVERIFY2(set.set, qPrintable(set.error));
  QCOMPARE(int(set.set->questions.size()), questions);
}

void LabCommandLineTest::helpAndVersionNeedNoDisplay_data() {
  QTest::addColumn<QString>("option");
  QTest::addColumn<QByteArray>("said");
  QTest::newRow("--help") << "--help" << QByteArray("--export-csv <file>");
  QTest::newRow("-h") << "-h" << QByteArray("--samples <count>");
  // Only the start of the version is fixed, so a new minor release does not break the row.
  QTest::newRow("--version") << "--version" << QByteArray("corvelin-lab 1.");
  QTest::newRow("--help, exercises") << "--help" << QByteArray("--make-exercises <file>");
}

void LabCommandLineTest::helpAndVersionNeedNoDisplay() {
  QFETCH(QString, option);
  QFETCH(QByteArray, said);
  const Run result = run({option});
  QCOMPARE(result.exitCode, 0);
  QCOMPARE(result.error, QByteArray());
  QVERIFY2(result.out.contains(said), result.out.constData());
}

void LabCommandLineTest::badInvocationSaysWhatIsWrong_data() {
  QTest::addColumn<QStringList>("arguments");  // OUT and SCENE stand for the files
  QTest::addColumn<QByteArray>("sceneText");
  QTest::addColumn<QString>("said");  // after the program's name; SCENE for the scene's path
  // A marker, not file contents: the test compares the text with this word and then saves
  // splineScene as the scene instead.
  const QByteArray good = "good";
  const QStringList usual{"--export-csv", "OUT", "SCENE"};
  QTest::newRow("a scene that is not JSON") << usual << QByteArray("a loop\n")
                                            << "Cannot open scene SCENE: not JSON";
  QTest::newRow("a scene of a later version") << usual << QByteArray("{\"format\": \"corvelin-scene\", \"version\": 3}")
                                              << "Cannot open scene SCENE: a scene of version 3";
  // Becomes the scene's path with .gone added. The real scene is still written beside it, so the
  // count of files at the end of the test holds for this row too.
  QTest::newRow("a missing scene") << QStringList{"--export-csv", "OUT", "SCENE.gone"} << good
                                   << "Cannot open scene SCENE.gone: no such file";
  QTest::newRow("one sample") << QStringList{"--export-csv", "OUT", "--samples", "1", "SCENE"} << good
                              << "--samples is “1”; it must be a whole number from 2 to 100000";
  QTest::newRow("too many samples") << QStringList{"--export-csv", "OUT", "--samples", "100001", "SCENE"} << good
                                    << "--samples is “100001”; it must be a whole number from 2 to 100000";
  // The expected text is compared as a beginning only, so the range that may follow can be left
  // off here.
  QTest::newRow("samples not a number") << QStringList{"--export-csv", "OUT", "--samples", "ten", "SCENE"} << good
                                        << "--samples is “ten”; it must be a whole number";
  QTest::newRow("fractional samples") << QStringList{"--export-csv", "OUT", "--samples=2.5", "SCENE"} << good
                                      << "--samples is “2.5”; it must be a whole number";
  QTest::newRow("an unknown option") << QStringList{"--export-csv", "OUT", "--colour", "SCENE"} << good
                                     << "Unknown option 'colour'.";
  QTest::newRow("no scene") << QStringList{"--export-csv", "OUT"} << good << "--export-csv needs a scene file to read";
  QTest::newRow("two scenes") << QStringList{"--export-csv", "OUT", "SCENE", "SCENE"} << good
                              << "--export-csv reads one scene; SCENE is one too many";
  QTest::newRow("no file to write") << QStringList{"SCENE", "--export-csv"} << good
                                    << "Missing value after '--export-csv'.";
  QTest::newRow("no questions") << QStringList{"--make-exercises", "OUT", "--questions", "0"} << good
                                << "--questions is “0”; it must be a whole number from 1 to 100";
  QTest::newRow("101 questions") << QStringList{"--make-exercises", "OUT", "--questions=101"} << good
                                 << "--questions is “101”; it must be a whole number from 1 to 100";
  QTest::newRow("a seed that is not a number") << QStringList{"--make-exercises", "OUT", "--seed", "abc"} << good
                                               << "--seed is “abc”; it must be a whole number";
  // The value after --seed begins with a dash, yet it has to be taken as the seed and refused as a
  // number, not reported as an unknown option.
  QTest::newRow("a negative seed") << QStringList{"--make-exercises", "OUT", "--seed", "-1"} << good
                                   << "--seed is “-1”; it must be a whole number";
  QTest::newRow("exercises from a scene") << QStringList{"--make-exercises", "OUT", "SCENE"} << good
                                          << "--make-exercises reads no file; SCENE is one too many";
  // OUT.d/none lies under a name that was never created, so the write has to fail. The text stops
  // at the colon because the reason after it is not compared.
  QTest::newRow("exercises into a folder that is not there")
      << QStringList{"--make-exercises", "OUT.d/none/week.corvelin-exercises"} << good
      << "Cannot write the exercises OUT.d/none/week.corvelin-exercises: ";
  QTest::newRow("a folder that is not there")
      << QStringList{"--export-csv", "OUT.d/none/lesson.csv", "SCENE"} << good << "Cannot export samples OUT.d/none/lesson.csv: ";
}

void LabCommandLineTest::badInvocationSaysWhatIsWrong() {
  QFETCH(QStringList, arguments);
  QFETCH(QByteArray, sceneText);
  QFETCH(QString, said);
  QTemporaryDir folder;
  const QString scene = folder.filePath(QStringLiteral("lesson.corvelin"));
  const QString out = folder.filePath(QStringLiteral("lesson.csv"));
  if (sceneText == "good")
    QCOMPARE(SceneFile::write(scene, {splineScene(), std::nullopt}), QString());
  else
    ScratchFiles::write(scene, sceneText);
  const QByteArray older = "an older table\n";
  ScratchFiles::write(out, older);
  // The rows are filled before the temporary folder exists, so the paths are put in here. Parts of
  // an argument are replaced too, which is how SCENE.gone and OUT.d/none work.
  for (QString &argument : arguments)
    argument.replace(QLatin1String("SCENE"), scene).replace(QLatin1String("OUT"), out);
  said.replace(QLatin1String("SCENE"), scene).replace(QLatin1String("OUT"), out);

  const Run result = run(arguments);
  // More than 0, not merely different from 0: a program that crashed or hung comes back as -1 and
  // must not pass for one that refused its arguments.
  QVERIFY2(result.exitCode > 0, qPrintable(QString::number(result.exitCode)));
  QCOMPARE(result.out, QByteArray());
  const QString error = QString::fromUtf8(result.error);
  // Ending in a newline and holding just one means the message is exactly one line.
  QVERIFY2(error.endsWith(QLatin1Char('\n')) && error.count(QLatin1Char('\n')) == 1, qPrintable(error));
  QVERIFY2(error.startsWith(QStringLiteral("corvelin-lab: ") + said), qPrintable(error));
  QCOMPARE(ScratchFiles::read(out), older);
  // The scene and the older table are the two files; a partial or temporary file left behind by
  // the refused run would make three.
  QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::NoDotAndDotDot).size(), 2);
}

// The test runs under a QCoreApplication, so it needs no display itself.
QTEST_GUILESS_MAIN(LabCommandLineTest)
#include "tst_labcommandline.moc"
