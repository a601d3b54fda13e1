// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The Lab's settings: what one window saves the next one gets back; a
// damaged file, and a file with wrong values, start with the defaults for
// what is wrong, with a message; a folder, FIFO or device in the file's
// place is never opened and never written; the recent scenes come back and
// are written as they change; a place off every screen comes back on one.
// Nothing in the file is decoded as one of the toolkit's own values, so a
// value that would make it build something huge is refused like any wrong
// value, and kept as it is where the Lab does not read it.

#include "lab/labsettings.h"
#include "lab/labwindow.h"
#include "lab/messagebar.h"
#include "lab/picturegrabber.h"
#include "lab/scenedocument.h"
#include "labmodel/scenefile.h"
#include "tests/lab/model/capturedstandarderror.h"
#include "tests/lab/model/fiforelease.h"
#include "tests/lab/model/openwatch.h"
#include "tests/support/scratchfiles.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QtTest>

#include <memory>

namespace {

using ScratchFiles::write;

// What a window shows of the settings, and how it came out at its start.
struct Seen {
  // Place and size without the window frame, as QWidget::geometry() gives them.
  QRect geometry;
  int pictureWidth;
  QString pictureFolder;
};

// Reads the live window, not LabSettings, so a comparison shows what restore() really applied to
// the widgets.
Seen seen(LabWindow &window) {
  // The values stand in the order of the fields of Seen, since this is aggregate initialization.
  return {window.geometry(), window.pictures()->chosenWidth(),
          window.pictures()->folder()};
}

// A new window restored from the file, shown as the program shows it.
struct Restored {
  // Declared before the window because members are destroyed in reverse order: the window goes
  // first, and the settings that write its recent scenes are still there until then.
  std::unique_ptr<LabSettings> settings;
  std::unique_ptr<LabWindow> window;
  // What restore() returned, one message for each thing refused; empty when all went well.
  QStringList problems;
};

// Both objects live on the heap, so the pointer given to restore() stays good when the struct is
// handed to the caller.
Restored restoredFrom(const QString &path) {
  Restored restored{std::make_unique<LabSettings>(path), std::make_unique<LabWindow>(), {}};
  // Restoring comes before show(), so the window first appears with its restored place and with
  // any message already in its bar.
  restored.problems = restored.settings->restore(restored.window.get());
  restored.window->show();
  // Only a warning, because the QVERIFY macros contain a plain return and do not compile in a
  // function that returns a value.
  if (!QTest::qWaitForWindowExposed(restored.window.get()))
    qWarning("window not exposed");
  return restored;
}

// An empty string stands for a hidden bar. isVisible() is true only when the window around the bar
// is shown too, so this works on a window that restoredFrom() has shown.
QString shownMessage(const Restored &restored) {
  const MessageBar *bar = restored.window->messageBar();
  return bar->isVisible() ? bar->text() : QString();
}

// The window shows the defaults for all that the settings hold.
void verifyShowsDefaults(LabWindow &window, const Seen &expected) {
  // The place and the folder are compared with those of a window measured by defaults(), while the
  // width has a constant to compare with. A failed QCOMPARE returns from this helper only, so
  // callers ask QTest::currentTestFailed() before they go on.
  const Seen back = seen(window);
  QCOMPARE(back.geometry, expected.geometry);
  QCOMPARE(back.pictureWidth, int(PictureGrabber::viewWidth));
  QCOMPARE(back.pictureFolder, expected.pictureFolder);
}

// A window of its own as it is with no settings at all.
Seen defaults() {
  // No LabSettings is made here, so nothing is read from or written to a file.
  LabWindow window;
  window.show();
  if (!QTest::qWaitForWindowExposed(&window))
    qWarning("window not exposed");
  // The values are copied into Seen before the local window is destroyed.
  return seen(window);
}

// The current folder's path is absolute, so the result is too. The settings refuse a relative path
// for a scene, which is why the tests name scenes through this.
QString scratch(const QString &name) { return QDir::current().filePath(name); }

// A valid settings file saved by a window set up as given, its scene
// saved as this file.
void saveFrom(const QString &path, const QRect &geometry, int pictureWidth,
              const QString &folder, const QString &scene) {
  // The path should name no file yet, or a good one: a message at the start fails the first check.
  const Restored restored = restoredFrom(path);
  QCOMPARE(restored.problems, QStringList());
  LabWindow &window = *restored.window;
  window.setGeometry(geometry);
  window.pictures()->setChosenWidth(pictureWidth);
  window.pictures()->setFolder(folder);
  // Saving makes this scene the open one and puts it into the recent scenes, which is how both get
  // into the settings.
  QVERIFY(window.document()->saveTo(scene));
  // The window system may apply a new geometry later, so this polls until it has arrived. Saving
  // sooner could store the old place.
  QTRY_COMPARE(window.geometry(), geometry);
  // save() returns an empty string when it succeeded and a message when it did not.
  QCOMPARE(restored.settings->save(&window), QString());
}

// As x, y, width, height. The geometry rows further down spell the same four numbers as "120 90
// 900 620" with one thing wrong in each.
const QRect savedPlace(120, 90, 900, 620);
// As the toolkit writes a value of its own kind: a list that says it holds
// 2^31-1 items, which the toolkit would set out to build.
const QString listBomb = QStringLiteral("@Variant(\\x00\\x00\\x00\\x09\\x7f\\xff\\xff\\xff)");
// Must be a width the settings accept, and must differ from PictureGrabber::viewWidth, or a
// restored width could not be told from the default.
constexpr int savedWidth = 1600;

}  // namespace

// Qt Test runs initTestCase() first, then the other slots in the order declared, and a slot with a
// _data partner once for each row. The tests share only the two paths below and the current
// folder, so each one clears or overwrites the settings file it starts from.
class TestLabSettings : public QObject {
  Q_OBJECT

private Q_SLOTS:
  void initTestCase();
  void whatIsSavedComesBack();
  void noFileIsTheDefaults();
  void aDamagedFileIsPutAsideForTheDefaults_data();
  void aDamagedFileIsPutAsideForTheDefaults();
  void aWrongValueKeepsItsDefaultAlone_data();
  void aWrongValueKeepsItsDefaultAlone();
  void aFileThatIsNoFileIsLeftAlone_data();
  void aFileThatIsNoFileIsLeftAlone();
  void recentScenesComeBackAndAreKeptAsTheyChange_data();
  void recentScenesComeBackAndAreKeptAsTheyChange();
  void recentScenesThatCannotBeKeptAreSaidSo();
  void aPlaceOffEveryScreenComesBackOnOne();
  void aMaximizedWindowComesBackMaximized();
  void awkwardTextComesBackAsItWas_data();
  void awkwardTextComesBackAsItWas();
  void keysTheLabDoesNotReadAreKeptAsTheyAre();
  void eachDamagedFileIsKeptBesideTheOthers();

private:
  // An existing folder to choose for pictures, made in initTestCase().
  QString folder_;
  // Only a path at first; the scene file appears when a test saves to it.
  QString scene_;
};

// mkpath() also succeeds when the folder is there already, so the tests can run again in the same
// current folder.
void TestLabSettings::initTestCase() {
  QVERIFY(QDir::current().mkpath(QStringLiteral("pictures")));
  folder_ = scratch(QStringLiteral("pictures"));
  scene_ = scratch(QStringLiteral("lesson.corvelin"));
}

// Goes round twice: first with a scene open at the save, then with none, to tell the last scene
// from the recent ones.
void TestLabSettings::whatIsSavedComesBack() {
  const QString path = scratch(QStringLiteral("roundtrip.conf"));
  // An earlier run may have left the file. The result is ignored, since remove() also returns
  // false when there was nothing to remove.
  QFile::remove(path);
  saveFrom(path, savedPlace, savedWidth, folder_, scene_);
  // The window that saved is gone by now, so what this one shows can only come from the file.
  const Restored restored = restoredFrom(path);
  QCOMPARE(restored.problems, QStringList());
  const Seen back = seen(*restored.window);
  QCOMPARE(back.geometry, savedPlace);
  QCOMPARE(back.pictureWidth, savedWidth);
  QCOMPARE(back.pictureFolder, folder_);
  // restore() hands the last scene out through lastScene() and does not open it in the window.
  // That is why the next save, from this same window, records no last scene although the recent
  // list still has it.
  QCOMPARE(restored.settings->lastScene(), scene_);
  QCOMPARE(restored.window->document()->recentFiles(), QStringList{scene_});
  // Saved again with no scene open, it reads the same but for that.
  QCOMPARE(restored.settings->save(restored.window.get()), QString());
  const Restored again = restoredFrom(path);
  QCOMPARE(again.problems, QStringList());
  QCOMPARE(seen(*again.window).geometry, savedPlace);
  QCOMPARE(again.settings->lastScene(), QString());
  QCOMPARE(again.window->document()->recentFiles(), QStringList{scene_});
}

void TestLabSettings::noFileIsTheDefaults() {
  // Removes the whole folder, so that not only the file but also its parent is missing when the
  // settings are read.
  QDir(scratch(QStringLiteral("missing"))).removeRecursively();
  const QString path = scratch(QStringLiteral("missing/none.conf"));
  const Seen expected = defaults();
  const Restored restored = restoredFrom(path);
  QCOMPARE(restored.problems, QStringList());
  QCOMPARE(seen(*restored.window).geometry, expected.geometry);
  QCOMPARE(seen(*restored.window).pictureWidth, int(PictureGrabber::viewWidth));
  QCOMPARE(restored.settings->lastScene(), QString());
  QCOMPARE(restored.window->document()->recentFiles(), QStringList());
  QCOMPARE(shownMessage(restored), QString());
  // Reading alone must not create the file, even though the defaults are now in use.
  QVERIFY(!QFile::exists(path));
  // The folder is made when the settings are first saved.
  QCOMPARE(restored.settings->save(restored.window.get()), QString());
  QVERIFY(QFile::exists(path));
}

void TestLabSettings::aDamagedFileIsPutAsideForTheDefaults_data() {
  QTest::addColumn<QByteArray>("bytes");
  // A piece of the expected message, enough to tell which check refused the file.
  QTest::addColumn<QString>("reason");
  QTest::newRow("garbage bytes") << ScratchFiles::garbage(4096, 20260515) << QStringLiteral("not text");
  // The NUL is appended by itself because a QByteArray made from a plain literal ends at the first
  // NUL. Without the NUL the two keys would be ordinary valid lines.
  QByteArray validThenNul = "[pictures]\nwidth=800\n";
  validThenNul.append('\0').append("folder=/tmp\n");
  QTest::newRow("a NUL among the values") << validThenNul << QStringLiteral("not text");
  // The byte e9 is é in Latin-1. In UTF-8 it opens a sequence of three bytes, and the r after it
  // cannot continue one, so decoding fails.
  QTest::newRow("Latin-1, not UTF-8") << QByteArray("[pictures]\nfolder=/tmp/Bild\xe9r\n")
                                      << QStringLiteral("not text");
  QTest::newRow("an unclosed section") << QByteArray("[pictures\nwidth=800\n")
                                       << QStringLiteral("not made of [section] and key=value lines");
  // The width in [pictures] is well formed, yet the test expects the default width: one bad line
  // makes the whole file count as damaged, not just its section.
  QTest::newRow("a line without = in another section")
      << QByteArray("[pictures]\nwidth=800\n[window]\ngeometry\n") << QStringLiteral("not made of [section] and key=value lines");
  QTest::newRow("a line without = at the top")
      << QByteArray("lastScene\n[pictures]\nwidth=800\n") << QStringLiteral("not made of [section] and key=value lines");
  // One byte over the limit. The content has no = either, but the expected reason is the size, so
  // the size has to be judged before the lines.
  QTest::newRow("too large") << QByteArray(LabSettings::maxFileSize + 1, 'a')
                             << QStringLiteral("larger than");
}

// Follows one damaged file through its whole course: a message naming the file, the reason and the
// new name, a window with defaults, the bytes moved aside, then a good file at the old path.
void TestLabSettings::aDamagedFileIsPutAsideForTheDefaults() {
  QFETCH(QByteArray, bytes);
  QFETCH(QString, reason);
  // The row's name is part of the path, so no row meets a file that another row has used.
  const QString path = scratch(QStringLiteral("damaged-%1.conf").arg(QTest::currentDataTag()));
  const QString aside = path + QStringLiteral(".damaged");
  // An aside left by an earlier run would make the settings pick the next name, .damaged.1, and
  // the checks on this name would fail.
  QFile::remove(aside);
  write(path, bytes);
  const Seen expected = defaults();

  const Restored restored = restoredFrom(path);
  QCOMPARE(restored.problems.size(), 1);
  const QString message = restored.problems.front();
  QVERIFY2(message.contains(path) && message.contains(QStringLiteral("damaged")) &&
               message.contains(reason) && message.contains(aside),
           qPrintable(message));
  QVERIFY2(shownMessage(restored).contains(message), qPrintable(shownMessage(restored)));
  verifyShowsDefaults(*restored.window, expected);
  if (QTest::currentTestFailed())
    return;
  // Nothing is lost: the damaged bytes are kept beside, and the next save
  // writes a good file in their place.
  QVERIFY(!QFile::exists(path));
  // Compared byte for byte, since a NUL or invalid UTF-8 must survive the move as well.
  QCOMPARE(ScratchFiles::read(aside), bytes);
  restored.window->pictures()->setChosenWidth(savedWidth);
  QCOMPARE(restored.settings->save(restored.window.get()), QString());
  const Restored next = restoredFrom(path);
  QCOMPARE(next.problems, QStringList());
  QCOMPARE(seen(*next.window).pictureWidth, savedWidth);
}

void TestLabSettings::aWrongValueKeepsItsDefaultAlone_data() {
  // The key without its section: the test looks for the one line that starts with the key and =,
  // wherever it stands.
  QTest::addColumn<QString>("key");
  QTest::addColumn<QString>("value");
  const QString width = QStringLiteral("width");
  const QString folder = QStringLiteral("folder");
  const QString geometry = QStringLiteral("geometry");
  QTest::newRow("width far too wide") << width << QStringLiteral("99999");
  // This row and the next stand one step outside the allowed range, where a check that is off by
  // one would show.
  QTest::newRow("width just too wide") << width << QString::number(PictureGrabber::maxSide + 1);
  QTest::newRow("width just too narrow") << width << QString::number(PictureGrabber::minWidth - 1);
  QTest::newRow("width below zero") << width << QStringLiteral("-800");
  QTest::newRow("width not a number") << width << QStringLiteral("wide");
  // In the INI format of QSettings a comma outside quotes separates items, so this is a list of
  // two and not a number.
  QTest::newRow("width a list") << width << QStringLiteral("800, 600");
  // The doubled backslash puts the characters \x1 into the file. @ByteArray(...) is how QSettings
  // writes a byte array.
  QTest::newRow("width bytes") << width << QStringLiteral("@ByteArray(\\x1)");
  QTest::newRow("folder a list") << folder << QStringLiteral("/tmp, /var");
  QTest::newRow("folder bytes") << folder << QStringLiteral("@ByteArray(/tmp)");
  QTest::newRow("geometry words") << geometry << QStringLiteral("120 90 wide tall");
  // Three numbers instead of four; the next row has five. Neither may be taken in part.
  QTest::newRow("geometry truncated") << geometry << QStringLiteral("120 90 900");
  QTest::newRow("geometry one number too many") << geometry << QStringLiteral("120 90 900 620 1");
  QTest::newRow("geometry no width") << geometry << QStringLiteral("120 90 0 620");
  // 99999999999 is more than 2147483647, the largest 32-bit int, so converting it must fail rather
  // than wrap round to some other width.
  QTest::newRow("geometry beyond any number") << geometry << QStringLiteral("120 90 99999999999 620");
  QTest::newRow("geometry not one") << geometry << QStringLiteral("@ByteArray(not a geometry)");
  QTest::newRow("geometry empty") << geometry << QStringLiteral("@ByteArray()");
  // Only the start of what the toolkit used to save: its magic number and
  // version, no places.
  QTest::newRow("geometry truncated, as saved before")
      << geometry << QStringLiteral("@ByteArray(\\x1\\xd9\\xd0\\xcb\\0\\x3\\0\\0)");
  QTest::newRow("geometry a list of 2^31-1 items") << geometry << listBomb;
  QTest::newRow("maximized neither true nor false") << QStringLiteral("maximized") << QStringLiteral("perhaps");
  const QString last = QLatin1String(LabSettings::lastSceneKey);
  QTest::newRow("last scene a list") << last << QStringLiteral("/a.corvelin, /b.corvelin");
  // The same name as the real scene, but without a folder it would depend on where the program was
  // started.
  QTest::newRow("last scene relative") << last << QStringLiteral("lesson.corvelin");
  QTest::newRow("last scene bytes") << last << QStringLiteral("@ByteArray(/a.corvelin)");
  const QString recent = QLatin1String(LabSettings::recentScenesKey);
  QTest::newRow("recent scenes a list of 2^31-1 items") << recent << listBomb;
  // Here the whole list is refused, although its first item is a usable path. A merely relative
  // path among the recent scenes is left out alone, as
  // recentScenesComeBackAndAreKeptAsTheyChange() shows.
  QTest::newRow("recent scenes bytes among files")
      << recent << QStringLiteral("/a.corvelin, @ByteArray(/b.corvelin)");
}

// Builds a file that is good but for one line, then expects exactly one message and exactly one
// default.
void TestLabSettings::aWrongValueKeepsItsDefaultAlone() {
  QFETCH(QString, key);
  QFETCH(QString, value);
  // A good file, written by a window, with one line changed by hand.
  const QString good = scratch(QStringLiteral("good.conf"));
  QFile::remove(good);
  saveFrom(good, savedPlace, savedWidth, folder_, scene_);
  // Splitting and joining at the same character leaves the other lines as they were written.
  QStringList lines = QString::fromUtf8(ScratchFiles::read(good)).split(QLatin1Char('\n'));
  int changed = 0;
  // The reference lets the loop change the list in place. The = in the comparison keeps a key from
  // matching a longer one that begins with it.
  for (QString &line : lines)
    if (line.startsWith(key + QLatin1Char('='))) {
      line = key + QLatin1Char('=') + value;
      ++changed;
    }
  // With no line changed the file would still be good and the test would prove nothing; with two,
  // more than one value would be wrong.
  QCOMPARE(changed, 1);
  // A name of its own: Qt keeps what it read of a file it has seen.
  const QString path = scratch(QStringLiteral("wrong-%1.conf").arg(QTest::currentDataTag()));
  write(path, lines.join(QLatin1Char('\n')).toUtf8());
  const Seen expected = defaults();

  const Restored restored = restoredFrom(path);
  QCOMPARE(restored.problems.size(), 1);
  const QString message = restored.problems.front();
  QVERIFY2(message.contains(path) && message.contains(key), qPrintable(message));
  QVERIFY2(shownMessage(restored).contains(message), qPrintable(shownMessage(restored)));
  // What is wrong keeps its default; the rest comes back.
  const Seen back = seen(*restored.window);
  // For the key width, say, the place is 120, 90, 900 x 620 and the folder is folder_, while the
  // width falls back to viewWidth. For maximized all the values compared here come back.
  QCOMPARE(back.geometry, key == QStringLiteral("geometry") ? expected.geometry : savedPlace);
  QCOMPARE(back.pictureWidth, key == QStringLiteral("width") ? int(PictureGrabber::viewWidth) : savedWidth);
  QCOMPARE(back.pictureFolder, key == QStringLiteral("folder") ? expected.pictureFolder : folder_);
  QCOMPARE(restored.settings->lastScene(), key == QLatin1String(LabSettings::lastSceneKey) ? QString() : scene_);
  QCOMPARE(restored.window->document()->recentFiles(),
           key == QLatin1String(LabSettings::recentScenesKey) ? QStringList() : QStringList{scene_});
  // A file that reads well is not put aside, and is written over by the
  // next save.
  QVERIFY(!QFile::exists(path + QStringLiteral(".damaged")));
  QCOMPARE(restored.settings->save(restored.window.get()), QString());
  // The save replaced the wrong value, so the same file now reads without a message.
  QCOMPARE(restoredFrom(path).problems, QStringList());
}

void TestLabSettings::aFileThatIsNoFileIsLeftAlone_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("reason");
  QTest::newRow("a FIFO") << QStringLiteral("fifo.conf") << QStringLiteral("a pipe (FIFO), not a settings file");
  QTest::newRow("a folder") << QStringLiteral("folder.conf") << QStringLiteral("a folder, not a settings file");
  QTest::newRow("a link to a device") << QStringLiteral("zero.conf")
                                      << QStringLiteral("a device, not a settings file");
}

// Opening a FIFO to read blocks until a writer comes, and a device can have no end, so the kind
// must be found out without opening. The test checks this at the start, when the recent scenes
// change, and at the end.
void TestLabSettings::aFileThatIsNoFileIsLeftAlone() {
  QFETCH(QString, name);
  QFETCH(QString, reason);
  const QString path = scratch(name);
  // An earlier run can have left a folder, a FIFO or a link here. QFile::remove() takes the link
  // itself away, not the device it points to.
  QDir(path).removeRecursively();
  QFile::remove(path);
  QFile::remove(path + QStringLiteral(".damaged"));
  std::unique_ptr<FifoRelease> fifo;
  if (name == QStringLiteral("fifo.conf")) {
    fifo = std::make_unique<FifoRelease>(path);
    QVERIFY(fifo->isValid());
  } else if (name == QStringLiteral("folder.conf")) {
    QVERIFY(QDir::current().mkdir(name));
  } else {
    // The first argument is the target, the second the name of the new link.
    QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
  }
  const QFileInfo before(path);
  const Seen expected = defaults();
  // Not /dev/zero, which others open.
  std::unique_ptr<OpenWatch> watch;
  if (!before.isSymLink()) {
    // Set up after the path has been made and just before restoring, so that an open it sees comes
    // from the settings.
    watch = std::make_unique<OpenWatch>(path);
    QVERIFY(watch->isValid());
  }

  const Restored restored = restoredFrom(path);
  QVERIFY2(!fifo || !fifo->readerCame(), "the settings file was opened for reading and waited for a writer");
  QVERIFY2(!watch || !watch->opened(), "the settings file was opened");
  QCOMPARE(restored.problems.size(), 1);
  const QString message = restored.problems.front();
  QVERIFY2(message.contains(path) && message.contains(reason) && message.contains(QStringLiteral("default")),
           qPrintable(message));
  QVERIFY2(shownMessage(restored).contains(message), qPrintable(shownMessage(restored)));
  verifyShowsDefaults(*restored.window, expected);
  if (QTest::currentTestFailed())
    return;
  QCOMPARE(restored.settings->lastScene(), QString());

  // Nothing is written there, nor put aside, neither at the end nor when
  // the recent scenes change.
  QVERIFY(restored.window->document()->saveTo(scene_));
  // save() has to return a message here; an empty string would mean that it claims to have
  // written.
  QVERIFY(!restored.settings->save(restored.window.get()).isEmpty());
  QVERIFY(!QFile::exists(path + QStringLiteral(".damaged")));
  // A new QFileInfo, because an existing one keeps what it has read about the file.
  const QFileInfo after(path);
  QCOMPARE(after.isDir(), before.isDir());
  QCOMPARE(after.isSymLink(), before.isSymLink());
  QCOMPARE(after.isFile(), before.isFile());
  // Asked again after both ways of writing, the change of the recent scenes and the save, have
  // been tried.
  QVERIFY2(!fifo || !fifo->readerCame(), "the settings file was opened for writing");
  QVERIFY2(!watch || !watch->opened(), "the settings file was opened");
}

// The wrong place is no error: the window is put on a screen without a message, and the other
// values come back as saved.
void TestLabSettings::aPlaceOffEveryScreenComesBackOnOne() {
  const QString path = scratch(QStringLiteral("offscreen.conf"));
  QFile::remove(path);
  // As a window on a screen unplugged since would have saved it.
  saveFrom(path, QRect(-3000, -2000, 5000, 4000), savedWidth, folder_, scene_);
  const Restored restored = restoredFrom(path);
  QCOMPARE(restored.problems, QStringList());
  // The available part of the screen leaves out panels and task bars, so the window must not lie
  // under them either.
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  const QRect placed = restored.window->geometry();
  // The saved place runs from -3000 to 1999 across and from -2000 to 1999 down. contains() wants
  // the whole rectangle inside, so moving the corner is not enough on a screen smaller than 5000 x
  // 4000; the size has to shrink too.
  QVERIFY2(screen.contains(placed), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                   .arg(placed.x()).arg(placed.y())
                                                   .arg(placed.width()).arg(placed.height())));
  QCOMPARE(seen(*restored.window).pictureWidth, savedWidth);
}

void TestLabSettings::recentScenesComeBackAndAreKeptAsTheyChange_data() {
  QTest::addColumn<QByteArray>("settingsText");
  QTest::addColumn<QStringList>("recent");
  QTest::addColumn<QString>("failure");  // a piece of the one message, if any
  // A null QByteArray means that no file is written at all, which is not the same as an empty
  // file.
  QTest::newRow("no settings yet") << QByteArray() << QStringList() << QString();
  // The quotes make the comma in the second path part of the name, so these are two scenes and not
  // three.
  QTest::newRow("a list kept before")
      << QByteArray("[General]\nrecentScenes=/a/one.corvelin, \"/b/two, three.corvelin\"\n")
      << QStringList{"/a/one.corvelin", "/b/two, three.corvelin"} << QString();
  QTest::newRow("one scene") << QByteArray("[General]\nrecentScenes=/a/one.corvelin\n")
                             << QStringList{"/a/one.corvelin"} << QString();
  // The bytes ef bb bf are the UTF-8 mark and the lines end in CR LF. Neither may get into the
  // section name or the last path. The bytes c3 bc are ü.
  QTest::newRow("written by an editor that marks UTF-8")
      << QByteArray("\xef\xbb\xbf[General]\r\nrecentScenes=/a/one.corvelin, /b/zwei \xc3\xbc.corvelin\r\n")
      << QStringList{"/a/one.corvelin", "/b/zwei ü.corvelin"} << QString();
  // Only the relative item is dropped; the good one before it stays, with one message about the
  // other.
  QTest::newRow("a relative path left out")
      << QByteArray("[General]\nrecentScenes=/a/one.corvelin, lesson.corvelin\n") << QStringList{"/a/one.corvelin"}
      << QStringLiteral(": “lesson.corvelin” in recentScenes is not an absolute path; it is left out.");
}

void TestLabSettings::recentScenesComeBackAndAreKeptAsTheyChange() {
  QFETCH(QByteArray, settingsText);
  QFETCH(QStringList, recent);
  QFETCH(QString, failure);
  const QString path = scratch(QStringLiteral("recent-%1.conf").arg(QTest::currentDataTag()));
  QFile::remove(path);
  // isNull() and not isEmpty(), to follow the row that asks for no file.
  if (!settingsText.isNull())
    write(path, settingsText);
  const QString lesson = scratch(QStringLiteral("recent-lesson.corvelin"));
  QFile::remove(lesson);
  // Taken after the settings file is in place and the lesson is gone, so a difference found below
  // comes from restoring.
  const QStringList before = ScratchFiles::listing(QDir::currentPath());

  const Restored restored = restoredFrom(path);
  SceneDocument &document = *restored.window->document();
  QCOMPARE(document.recentFiles(), recent);
  QCOMPARE(restored.problems.size(), failure.isEmpty() ? 0 : 1);
  if (!failure.isEmpty()) {
    QCOMPARE(restored.problems.front(), QStringLiteral("Settings file ") + path + failure);
    QVERIFY2(shownMessage(restored).contains(restored.problems.front()), qPrintable(shownMessage(restored)));
  }
  // Reading them writes nothing.
  QCOMPARE(ScratchFiles::listing(QDir::currentPath()), before);

  // A saved scene goes first, into the file at once: the program may not
  // end well.
  QVERIFY(document.saveTo(lesson));
  // save() has not been called and the window is still open, so the path can only have been
  // written when the scene was saved.
  QVERIFY2(ScratchFiles::read(path).contains(QFile::encodeName(lesson)), ScratchFiles::read(path).constData());
  const Restored next = restoredFrom(path);
  QCOMPARE(next.problems, QStringList());
  // For the row with two scenes the list is now the lesson, one.corvelin and "two,
  // three.corvelin". After the row with the relative path there is no message any more, as the
  // dropped item was not written back.
  QCOMPARE(next.window->document()->recentFiles(), QStringList{lesson} + recent);
}

// The settings cannot be written while the scene can: the failure is told on standard error and in
// the message bar, and the saved scene and the list in memory stay good.
void TestLabSettings::recentScenesThatCannotBeKeptAreSaidSo() {
  const QString folder = scratch(QStringLiteral("unkept"));
  // Either call may find something: the first a folder, the second the plain file that this test
  // itself leaves behind.
  QDir(folder).removeRecursively();
  QFile::remove(folder);
  const QString path = folder + QStringLiteral("/corvelin-lab.conf");
  // Beside the folder and not in it, so that saving the scene still works.
  const QString lesson = scratch(QStringLiteral("unkept-lesson.corvelin"));
  const Restored restored = restoredFrom(path);
  QCOMPARE(restored.problems, QStringList());
  // Since, a plain file took the folder's name: no folder can be made
  // there, not even by root.
  write(folder, "a file");

  // Starts after the window is up and before the save, so the exact comparison below sees just
  // what the save prints.
  CapturedStandardError standardError;
  QVERIFY(restored.window->document()->saveTo(lesson));
  const QString message = QStringLiteral("Settings file %1 cannot be written; the recent scenes are not kept.").arg(path);
  QCOMPARE(QString::fromLocal8Bit(standardError.text()), QStringLiteral("corvelin-lab: %1\n").arg(message));
  QCOMPARE(shownMessage(restored), message);
  // The scene is saved and the menu still lists it.
  QVERIFY(SceneFile::read(lesson).contents);
  QCOMPARE(restored.window->document()->recentFiles(), QStringList{lesson});
}

void TestLabSettings::aMaximizedWindowComesBackMaximized() {
  const QString path = scratch(QStringLiteral("maximized.conf"));
  QFile::remove(path);
  {
    const Restored restored = restoredFrom(path);
    // The normal place has to be set and reached before maximizing, because it is what
    // normalGeometry() must give back later.
    restored.window->setGeometry(savedPlace);
    QTRY_COMPARE(restored.window->geometry(), savedPlace);
    restored.window->setWindowState(Qt::WindowMaximized);
    QCOMPARE(restored.settings->save(restored.window.get()), QString());
  }
  // Not through restoredFrom(): the window is never shown, so the checks see what restore() set
  // and not what a window system made of it.
  LabSettings settings(path);
  LabWindow window;
  QCOMPARE(settings.restore(&window), QStringList());
  QVERIFY(window.isMaximized());
  // Where it goes back to when it is no longer maximized.
  QCOMPARE(window.normalGeometry(), savedPlace);
}

void TestLabSettings::awkwardTextComesBackAsItWas_data() {
  // Each text serves both as a folder's name and within a scene's name, so it goes through a
  // single value and through a list.
  QTest::addColumn<QString>("name");
  QTest::newRow("commas") << QStringLiteral("one, two,three");
  // QSettings drops spaces around an unquoted value, so these survive only if the value is quoted
  // or escaped.
  QTest::newRow("spaces at both ends") << QStringLiteral("  spaced  ");
  // The file name holds a real backslash followed by x41 and another followed by n. Unescaped,
  // they would be read back as the letter A and a line break.
  QTest::newRow("quotes and backslashes") << QStringLiteral("say \"hi\" \\ \\x41 \\n");
  // The same text as listBomb, but here it is a name and must be written so that it is read as
  // plain text.
  QTest::newRow("an @ first") << QStringLiteral("@Variant(\\x00\\x00\\x00\\x09\\x7f\\xff\\xff\\xff)");
  QTest::newRow("line breaks and tabs") << QStringLiteral("two\nlines\tand\ra tab");
  // \a is the character 7. Written as \x7 with 1f directly after it, it would be read as the one
  // escape \x71f, since a hex escape takes all the hex digits that follow.
  QTest::newRow("a control character before a hex digit") << QStringLiteral("bell\a1f");
  QTest::newRow("signs of the INI format") << QStringLiteral("[window];#key=value");
  QTest::newRow("beyond ASCII") << QStringLiteral("Bilder für Übungen — π");
}

void TestLabSettings::awkwardTextComesBackAsItWas() {
  QFETCH(QString, name);
  const QString path = scratch(QStringLiteral("awkward-%1.conf").arg(QTest::currentDataTag()));
  QFile::remove(path);
  QDir folders(scratch(QStringLiteral("awkward")));
  // The folder is really made, under its awkward name; mkpath() makes the parent along with it.
  QVERIFY(folders.mkpath(name));
  const QString folder = folders.filePath(name);
  // The first scene is never created: the recent list keeps paths whether or not there is a file.
  // Two items also show that a comma in a name is not mistaken for the one between them.
  const QStringList recent{folders.filePath(name + QStringLiteral(".corvelin")), scene_};
  {
    const Restored restored = restoredFrom(path);
    restored.window->pictures()->setFolder(folder);
    restored.window->document()->setRecentFiles(recent);
    QCOMPARE(restored.settings->save(restored.window.get()), QString());
  }
  const Restored restored = restoredFrom(path);
  QCOMPARE(restored.problems, QStringList());
  QCOMPARE(restored.window->pictures()->folder(), folder);
  QCOMPARE(restored.window->document()->recentFiles(), recent);
}

void TestLabSettings::keysTheLabDoesNotReadAreKeptAsTheyAre() {
  const QString path = scratch(QStringLiteral("others.conf"));
  QFile::remove(path);
  saveFrom(path, savedPlace, savedWidth, folder_, scene_);
  // Lines another program, or a later Lab, could have written.
  const QByteArray others = "[others]\nlist=" + listBomb.toUtf8() + "\nnote=\"  quoted, text  \"\n";
  // The file is read completely before write() is called, so writing to the same path loses
  // nothing.
  write(path, ScratchFiles::read(path) + "\n" + others);

  const Restored restored = restoredFrom(path);
  // The huge list brings no message, because it stands under a key that the Lab does not read.
  QCOMPARE(restored.problems, QStringList());
  QCOMPARE(seen(*restored.window).pictureWidth, savedWidth);
  // A change, so that the save has something new to write around the foreign lines. It also shows
  // that the smallest width is accepted.
  restored.window->pictures()->setChosenWidth(PictureGrabber::minWidth);
  QCOMPARE(restored.settings->save(restored.window.get()), QString());
  const QByteArray written = ScratchFiles::read(path);
  // Looks for the foreign section as one run of bytes, so its order, quotes, spaces and escapes
  // must all be unchanged.
  QVERIFY2(written.contains(others), written.constData());
  const Restored next = restoredFrom(path);
  QCOMPARE(next.problems, QStringList());
  QCOMPARE(seen(*next.window).pictureWidth, int(PictureGrabber::minWidth));
}

// Three damaged files come one after another at the same path. The first goes to .damaged, the
// second to .damaged.1 and the third to .damaged.2.
void TestLabSettings::eachDamagedFileIsKeptBesideTheOthers() {
  const QString path = scratch(QStringLiteral("damaged-again.conf"));
  const QStringList asides{path + QStringLiteral(".damaged"), path + QStringLiteral(".damaged.1"),
                           path + QStringLiteral(".damaged.2")};
  for (const QString &aside : asides)
    QFile::remove(aside);
  QVector<QByteArray> damaged;
  for (int start = 0; start < asides.size(); ++start) {
    // The changing second argument gives each round its own bytes, so that a mix-up of the files
    // would show at the end.
    damaged << ScratchFiles::garbage(512, 20260516 + start);
    write(path, damaged.back());
    const Restored restored = restoredFrom(path);
    QCOMPARE(restored.problems.size(), 1);
    // The comma ends the name: without it, .damaged would also be found in a message that says
    // .damaged.1.
    QVERIFY2(restored.problems.front().contains(QStringLiteral("kept as ") + asides[start] + QLatin1Char(',')),
             qPrintable(restored.problems.front()));
    // Puts a good file back at the path, as a real session would, before the next round damages it
    // again.
    QCOMPARE(restored.settings->save(restored.window.get()), QString());
  }
  // Compared only after all rounds, so that a later file written over an earlier one is noticed.
  for (int start = 0; start < asides.size(); ++start)
    QCOMPARE(ScratchFiles::read(asides[start]), damaged[start]);
}

// The class has Q_OBJECT but no header of its own, so its moc output has to be included at the end
// of this source.
QTEST_MAIN(TestLabSettings)
#include "tst_labsettings.moc"
