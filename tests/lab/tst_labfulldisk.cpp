// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Saving onto a full disk: a small tmpfs of the test's own (so the test
// runs as root, and skips otherwise), filled to the last byte. A scene or
// a picture that cannot be written whole leaves the old file as it was,
// says why in the window and on standard error, and keeps the scene's
// changes unsaved; the real program then stays open rather than quit as
// if the scene had been saved.

#include "labmodel/checkedsavefile.h"
#include "lab/messagebar.h"
#include "lab/picturegrabber.h"
#include "lab/scenedocument.h"
#include "labmodel/sceneedits.h"
#include "labmodel/scenefile.h"
#include "tests/lab/model/capturedstandarderror.h"
#include "tests/lab/model/privatetmpfs.h"
#include "tests/support/scratchfiles.h"
#include "tests/lab/shownlab.h"
#include "tests/support/x11window.h"

#include <QProcess>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <X11/X.h>
#include <X11/keysym.h>

#include <functional>
#include <initializer_list>

namespace {

using ScratchFiles::listing;

const QString noSpace = QStringLiteral("No space left on device");
// Room for the files the tests write before the disk is filled.
constexpr int mountKibibytes = 256;

// What a save that works leaves in the file.
QByteArray newContents() { return QByteArray(300, 'x'); }

// Skips the current test when there is no tmpfs of its own to fill.
#define REQUIRE_MOUNT(mount)                                                                       \
  if (!(mount).failure().isEmpty())                                                                \
  QSKIP(qPrintable((mount).failure()))

// A save the window offers, as the window's object that reports it sees it.
enum class Saved { Scene, Picture };

bool saveInWindow(Saved what, LabWindow &window, const QString &path) {
  if (what == Saved::Scene)
    return window.document()->saveTo(path);
  // Small: the file must fit before the disk is filled.
  return window.pictures()->savePicture(path, 320);
}

QObject *reporter(Saved what, LabWindow &window) {
  return what == Saved::Scene ? static_cast<QObject *>(window.document()) : window.pictures();
}

struct Key {
  unsigned long keysym;
  unsigned int modifiers;
};

// Sends the keys until a window with the title shows: the program may not
// take keys yet in its first moments. The window found, or none.
X11Window afterKeys(const X11Window &window, std::initializer_list<Key> keys, const QString &title,
                    qint64 pid) {
  for (int attempt = 0; attempt < 20; ++attempt) {
    for (const Key &key : keys)
      window.sendKey(key.keysym, key.modifiers);
    const X11Window shown = X11Window::find(title, pid, 500);
    if (shown.isValid())
      return shown;
  }
  return {};
}

}  // namespace

Q_DECLARE_METATYPE(Saved)
Q_DECLARE_METATYPE(CheckedSaveFile::Writer)

class LabFullDiskTest : public QObject {
  Q_OBJECT

private Q_SLOTS:
  void writerLeavesTheOldFileOrReplacesIt_data();
  void writerLeavesTheOldFileOrReplacesIt();
  void saveInTheWindowKeepsTheOldFileAndSaysWhy_data();
  void saveInTheWindowKeepsTheOldFileAndSaysWhy();
  void programStaysOpenWhenSavingOnQuitFails();
};

void LabFullDiskTest::writerLeavesTheOldFileOrReplacesIt_data() {
  QTest::addColumn<bool>("full");
  QTest::addColumn<CheckedSaveFile::Writer>("writer");
  QTest::addColumn<QString>("expected");  // the reason, empty when saved
  const QByteArray few = newContents();
  // More than the file's write buffer: written through to the disk at once.
  const QByteArray many(100 * 1024, 'y');
  auto bytes = [](const QByteArray &written) {
    return CheckedSaveFile::Writer([written](QIODevice &device, QString &) {
      return device.write(written) == written.size();
    });
  };
  QTest::newRow("full, a few bytes, held in the buffer") << true << bytes(few) << noSpace;
  QTest::newRow("full, more than the buffer holds") << true << bytes(many) << noSpace;
  QTest::newRow("room, a writer that gives up")
      << false
      << CheckedSaveFile::Writer([](QIODevice &device, QString &reason) {
           device.write("half");
           reason = QStringLiteral("nothing to draw");
           return false;
         })
      << QStringLiteral("nothing to draw");
  QTest::newRow("room, saved") << false << bytes(few) << QString();
}

void LabFullDiskTest::writerLeavesTheOldFileOrReplacesIt() {
  QFETCH(bool, full);
  QFETCH(CheckedSaveFile::Writer, writer);
  QFETCH(QString, expected);
  PrivateTmpfs mount(mountKibibytes);
  REQUIRE_MOUNT(mount);
  const QString path = mount.filePath(QStringLiteral("old.txt"));
  const QByteArray old = "the old file, whole\n";
  QCOMPARE(CheckedSaveFile::save(path, old), QString());
  if (full)
    QVERIFY(mount.fill());
  const QStringList before = listing(mount.path());

  QCOMPARE(CheckedSaveFile::save(path, writer), expected);
  if (expected.isEmpty()) {
    QCOMPARE(ScratchFiles::read(path), newContents());
    return;
  }
  QCOMPARE(ScratchFiles::read(path), old);
  // No temporary file left behind either.
  QCOMPARE(listing(mount.path()), before);
}

void LabFullDiskTest::saveInTheWindowKeepsTheOldFileAndSaysWhy_data() {
  QTest::addColumn<Saved>("what");
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("said");  // the message, before the path
  QTest::newRow("scene") << Saved::Scene << QStringLiteral("lesson.corvelin") << QStringLiteral("Cannot save scene ");
  QTest::newRow("picture") << Saved::Picture << QStringLiteral("slide.png")
                           << QStringLiteral("Cannot save picture ");
}

void LabFullDiskTest::saveInTheWindowKeepsTheOldFileAndSaysWhy() {
  QFETCH(Saved, what);
  QFETCH(QString, name);
  QFETCH(QString, said);
  PrivateTmpfs mount(mountKibibytes);
  REQUIRE_MOUNT(mount);
  const QString path = mount.filePath(name);
  ShownLab lab;
  LabWindow &window = *lab.window;
  QVERIFY(saveInWindow(what, window, path));
  const QByteArray old = ScratchFiles::read(path);
  QVERIFY(!old.isEmpty());
  window.edits()->setSampleCount(42);
  QVERIFY(mount.fill());
  const QStringList before = listing(mount.path());
  QSignalSpy failed(reporter(what, window), SIGNAL(failed(QString)));
  QSignalSpy succeeded(reporter(what, window), SIGNAL(succeeded(QString)));

  CapturedStandardError standardError;
  QVERIFY(!saveInWindow(what, window, path));
  const QString message = said + path + QStringLiteral(": ") + noSpace;
  QCOMPARE(QString::fromLocal8Bit(standardError.text()), QStringLiteral("corvelin-lab: %1\n").arg(message));
  QCOMPARE(succeeded.count(), 0);
  QCOMPARE(failed.count(), 1);
  QCOMPARE(failed.at(0).at(0).toString(), message);
  QVERIFY(window.messageBar()->isVisible());
  QCOMPARE(window.messageBar()->text(), message);
  QCOMPARE(ScratchFiles::read(path), old);
  QCOMPARE(listing(mount.path()), before);
  // The changes are still to be saved.
  QVERIFY(!window.edits()->undoStack()->isClean());
  QVERIFY(window.isWindowModified());
}

// Ctrl+Q with unsaved changes, Save in the question, onto a full disk:
// the window stays, with its changes, and once there is room again Ctrl+S
// saves them and the window closes without asking.
void LabFullDiskTest::programStaysOpenWhenSavingOnQuitFails() {
  PrivateTmpfs mount(mountKibibytes);
  REQUIRE_MOUNT(mount);
  const QString path = mount.filePath(QStringLiteral("lesson.corvelin"));
  QCOMPARE(SceneFile::write(path, SceneFileContents{}), QString());
  const QByteArray old = ScratchFiles::read(path);
  QVERIFY(mount.fill());

  QTemporaryDir settings;
  QProcess lab;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("XDG_CONFIG_HOME"), settings.path());
  lab.setProcessEnvironment(environment);
  lab.setWorkingDirectory(settings.path());
  lab.start(QStringLiteral(CORVELIN_LAB_BINARY), {path});
  QVERIFY2(lab.waitForStarted(5000), qPrintable(lab.errorString()));
  auto stop = qScopeGuard([&lab] {
    if (lab.state() != QProcess::NotRunning) {
      lab.kill();
      lab.waitForFinished(5000);
    }
  });
  const qint64 pid = lab.processId();
  const X11Window window = X11Window::find(QStringLiteral("lesson.corvelin — Corvelin Lab"), pid, 30000);
  QVERIFY2(window.isValid(), "no window named after the scene appeared");
  // The keyboard's way to a change: from field to field, each stepped
  // down, until one takes it (the first curve button moves to the next).
  const QString modified = QStringLiteral("lesson.corvelin* — Corvelin Lab");
  QVERIFY2(afterKeys(window, {{XK_Tab, 0}, {XK_Down, 0}}, modified, pid).isValid(),
           "no field took a step");

  const X11Window question = afterKeys(window, {{XK_q, ControlMask}}, QStringLiteral("Unsaved changes"), pid);
  QVERIFY2(question.isValid(), "Ctrl+Q did not ask about the unsaved changes");
  question.sendKey(XK_Return, 0);  // Save, the default
  QVERIFY2(!lab.waitForFinished(1500), "the program quit as if the scene had been saved");
  QCOMPARE(ScratchFiles::read(path), old);
  QVERIFY2(X11Window::find(modified, pid, 5000).isValid(), "the window lost its unsaved changes mark");
  const QString said = QString::fromLocal8Bit(lab.readAllStandardError());
  const QString expected = QStringLiteral("corvelin-lab: Cannot save scene %1: %2").arg(path, noSpace);
  QVERIFY2(said.contains(expected), qPrintable(said));

  QVERIFY(mount.release());
  QVERIFY2(afterKeys(window, {{XK_s, ControlMask}}, QStringLiteral("lesson.corvelin — Corvelin Lab"), pid).isValid(),
           "Ctrl+S did not save once there was room");
  const SceneFile::ReadResult saved = SceneFile::read(path);
  QVERIFY2(saved.contents, qPrintable(saved.error));
  QVERIFY(ScratchFiles::read(path) != old);
  window.requestClose();
  QVERIFY2(lab.waitForFinished(10000), "the program did not end when its saved window was closed");
  QCOMPARE(lab.exitStatus(), QProcess::NormalExit);
  QCOMPARE(lab.exitCode(), 0);
}

QTEST_MAIN(LabFullDiskTest)
#include "tst_labfulldisk.moc"
