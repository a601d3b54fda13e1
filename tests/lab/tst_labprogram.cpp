// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The real corvelin-lab program with its settings in a scratch folder
// (XDG_CONFIG_HOME): with none, a damaged file or wrong values, its window
// opens and it keeps running, saying what was wrong; closed, it leaves
// good settings that the next start reads without a word, and keeps what
// it does not read as it was. A FIFO or a folder in the file's place does
// not stop its start and is left alone.

#include "labmodel/exercisegenerator.h"
#include "labmodel/exercisesetfile.h"
#include "tests/lab/model/badscenefiles.h"
#include "tests/lab/model/fiforelease.h"
#include "tests/support/scratchfiles.h"
#include "tests/support/x11window.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

namespace {

constexpr int startPatience = 30000;
// How long the program must keep running once its window is there.
constexpr int keepsRunning = 1500;

const QString untitled = QStringLiteral("Corvelin Lab");

// One run: starts the program, waits for its window with this title,
// checks that it is still running a while later, closes the window as a
// window manager would and waits for the end. Returns what it wrote to
// standard error.
QString runOnce(const QString &configHome, const QStringList &arguments = {},
                const QString &title = untitled) {
  QProcess process;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("XDG_CONFIG_HOME"), configHome);
  process.setProcessEnvironment(environment);
  process.setWorkingDirectory(configHome);
  process.start(QStringLiteral(CORVELIN_LAB_BINARY), arguments);
  if (!process.waitForStarted(5000)) {
    QTest::qFail("the program did not start", __FILE__, __LINE__);
    return {};
  }
  auto stop = qScopeGuard([&] {
    if (process.state() != QProcess::NotRunning) {
      process.kill();
      process.waitForFinished(5000);
    }
  });
  const X11Window window = X11Window::find(title, process.processId(), startPatience);
  if (!window.isValid()) {
    QTest::qFail(qPrintable(QStringLiteral("no window “%1” appeared").arg(title)), __FILE__, __LINE__);
    return {};
  }
  QTest::qWait(keepsRunning);
  if (process.state() != QProcess::Running) {
    QTest::qFail("the program ended by itself", __FILE__, __LINE__);
    return {};
  }
  window.requestClose();
  if (!process.waitForFinished(10000)) {
    QTest::qFail("the program did not end when its window was closed", __FILE__, __LINE__);
    return {};
  }
  if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
    QTest::qFail("the program did not end normally", __FILE__, __LINE__);
    return {};
  }
  return QString::fromLocal8Bit(process.readAllStandardError());
}

}  // namespace

class TestLabProgram : public QObject {
  Q_OBJECT

private Q_SLOTS:
  void startsWhateverItsSettingsAre_data();
  void startsWhateverItsSettingsAre();
  void startsPastASettingsFileThatIsNoFile_data();
  void startsPastASettingsFileThatIsNoFile();
  void theLastSceneComesBack();
  void aSetNamedOnTheCommandLineOpensAsExercises();
};

void TestLabProgram::startsWhateverItsSettingsAre_data() {
  QTest::addColumn<QByteArray>("settings");
  // One message for each, with the file's name.
  QTest::addColumn<QStringList>("said");
  QTest::addColumn<bool>("putAside");
  // Lines that the file written at the end still holds as they were.
  QTest::addColumn<QByteArray>("kept");
  QTest::newRow("none") << QByteArray() << QStringList() << false << QByteArray();
  QTest::newRow("garbage bytes") << ScratchFiles::garbage(2048, 4096) << QStringList{QStringLiteral("damaged")}
                                 << true << QByteArray();
  QTest::newRow("out of range and wrong type")
      << QByteArray("[pictures]\nwidth=99999\nfolder=/tmp, /var\n"
                    "[window]\ngeometry=@ByteArray(not a geometry)\n")
      << QStringList{QStringLiteral("pictures/width"), QStringLiteral("pictures/folder"),
                     QStringLiteral("window/geometry")}
      << false << QByteArray();
  // As the toolkit writes a list that says it holds 2^31-1 items: 64 bytes.
  const QByteArray listBomb = "@Variant(\\x00\\x00\\x00\\x09\\x7f\\xff\\xff\\xff)";
  QTest::newRow("a huge list as the geometry")
      << QByteArray("[window]\ngeometry=" + listBomb + "\n") << QStringList{QStringLiteral("window/geometry")}
      << false << QByteArray();
  QTest::newRow("a huge list as the recent scenes")
      << QByteArray("[General]\nrecentScenes=" + listBomb + "\n") << QStringList{QStringLiteral("recentScenes")}
      << false << QByteArray();
  QTest::newRow("a huge list in a key the Lab does not read")
      << QByteArray("[others]\nlist=" + listBomb + "\n[pictures]\nfolder=/tmp\n") << QStringList() << false
      << QByteArray("[others]\nlist=" + listBomb + "\n");
  QTest::newRow("a line without = in another section")
      << QByteArray("[General]\nlastScene=\n[pictures]\nwidth=800\nfolder\n")
      << QStringList{QStringLiteral("not made of [section] and key=value lines")} << true << QByteArray();
  // Only the start of a geometry as the toolkit saved it: its magic number
  // and version, no places.
  QTest::newRow("a truncated geometry")
      << QByteArray("[window]\ngeometry=@ByteArray(\\x1\\xd9\\xd0\\xcb\\0\\x3\\0\\0)\n")
      << QStringList{QStringLiteral("window/geometry")} << false << QByteArray();
}

void TestLabProgram::startsWhateverItsSettingsAre() {
  QFETCH(QByteArray, settings);
  QFETCH(QStringList, said);
  QFETCH(bool, putAside);
  QFETCH(QByteArray, kept);
  QTemporaryDir configHome;
  QVERIFY(configHome.isValid());
  const QString path = configHome.filePath(QStringLiteral("Corvelin/corvelin-lab.conf"));
  if (!settings.isEmpty()) {
    QVERIFY(QDir(configHome.path()).mkpath(QStringLiteral("Corvelin")));
    ScratchFiles::write(path, settings);
  }

  const QString first = runOnce(configHome.path());
  if (QTest::currentTestFailed())
    return;
  const QStringList messages = first.split(QLatin1Char('\n'), Qt::SkipEmptyParts)
                                   .filter(QStringLiteral("Settings file"));
  QCOMPARE(messages.size(), said.size());
  for (const QString &message : messages)
    QVERIFY2(message.contains(path), qPrintable(message));
  for (const QString &what : said)
    QVERIFY2(messages.filter(what).size() == 1, qPrintable(what));
  if (putAside)
    QCOMPARE(ScratchFiles::read(path + QStringLiteral(".damaged")), settings);

  // Closed, it left settings of its own, in lines a person can read, which
  // the next start takes.
  const QString written = QString::fromUtf8(ScratchFiles::read(path));
  const QStringList lines = written.split(QLatin1Char('\n'));
  QVERIFY2(lines.contains(QStringLiteral("width=0")), qPrintable(written));
  QVERIFY2(!lines.filter(QRegularExpression(QStringLiteral("^geometry=-?\\d+ -?\\d+ \\d+ \\d+$"))).isEmpty(),
           qPrintable(written));
  QVERIFY2(written.contains(QString::fromUtf8(kept)), qPrintable(written));
  const QString second = runOnce(configHome.path());
  if (QTest::currentTestFailed())
    return;
  QVERIFY2(!second.contains(QStringLiteral("Settings file")), qPrintable(second));
}

void TestLabProgram::startsPastASettingsFileThatIsNoFile_data() {
  QTest::addColumn<bool>("fifo");
  QTest::addColumn<QString>("reason");
  QTest::newRow("a FIFO") << true << QStringLiteral("a pipe (FIFO), not a settings file");
  QTest::newRow("a folder") << false << QStringLiteral("a folder, not a settings file");
}

void TestLabProgram::startsPastASettingsFileThatIsNoFile() {
  QFETCH(bool, fifo);
  QFETCH(QString, reason);
  QTemporaryDir configHome;
  QVERIFY(configHome.isValid());
  QVERIFY(QDir(configHome.path()).mkpath(QStringLiteral("Corvelin")));
  const QString path = configHome.filePath(QStringLiteral("Corvelin/corvelin-lab.conf"));
  // A program that waited on the FIFO would not show its window in time.
  std::unique_ptr<FifoRelease> release;
  if (fifo) {
    release = std::make_unique<FifoRelease>(path);
    QVERIFY(release->isValid());
  } else {
    QVERIFY(QDir(configHome.path()).mkpath(QStringLiteral("Corvelin/corvelin-lab.conf")));
  }

  const QString said = runOnce(configHome.path());
  if (QTest::currentTestFailed())
    return;
  QVERIFY2(!release || !release->readerCame(), "the settings file was opened");
  const QStringList messages = said.split(QLatin1Char('\n'), Qt::SkipEmptyParts)
                                   .filter(QStringLiteral("Settings file"));
  QCOMPARE(messages.size(), 1);
  QVERIFY2(messages[0].contains(path) && messages[0].contains(reason), qPrintable(messages[0]));
  const QFileInfo after(path);
  QCOMPARE(after.isDir(), !fifo);
  QVERIFY(!after.isFile());
  QVERIFY(!QFile::exists(path + QStringLiteral(".damaged")));
}

void TestLabProgram::theLastSceneComesBack() {
  QTemporaryDir configHome;
  QVERIFY(configHome.isValid());
  const QString scene = configHome.filePath(QStringLiteral("lesson.corvelin"));
  ScratchFiles::write(scene, BadSceneFiles::goodScene());
  const QString titled = QStringLiteral("lesson.corvelin — Corvelin Lab");
  auto quiet = [](const QString &said) {
    return said.split(QLatin1Char('\n'), Qt::SkipEmptyParts).filter(QStringLiteral("corvelin-lab:"));
  };
  // Named on the command line, then back with none named.
  QCOMPARE(quiet(runOnce(configHome.path(), {scene}, titled)), QStringList());
  QCOMPARE(quiet(runOnce(configHome.path(), {}, titled)), QStringList());
  // Gone since: the default scene, without a word.
  QVERIFY(QFile::remove(scene));
  QCOMPARE(quiet(runOnce(configHome.path())), QStringList());
}

// A set of exercises named on the command line opens as one: a good one
// without a word, a bad one with its message on one line; either way not
// as a scene.
void TestLabProgram::aSetNamedOnTheCommandLineOpensAsExercises() {
  QTemporaryDir configHome;
  QVERIFY(configHome.isValid());
  const QString good = configHome.filePath(QStringLiteral("week.corvelin-exercises"));
  QCOMPARE(ExerciseSetFile::write(good, ExerciseGenerator(3).make(2)), QString());
  const QString bad = configHome.filePath(QStringLiteral("bad.corvelin-exercises"));
  ScratchFiles::write(bad, "{\"format\": \"corvelin-exercises\", \"version\": 9}");
  auto said = [](const QString &text) {
    return text.split(QLatin1Char('\n'), Qt::SkipEmptyParts).filter(QStringLiteral("corvelin-lab:"));
  };
  QCOMPARE(said(runOnce(configHome.path(), {good})), QStringList());
  QCOMPARE(said(runOnce(configHome.path(), {bad})),
           QStringList{QStringLiteral("corvelin-lab: Cannot open exercises %1: a set of version 9; this program "
                                      "reads version 1")
                           .arg(bad)});
}

QTEST_MAIN(TestLabProgram)
#include "tst_labprogram.moc"
