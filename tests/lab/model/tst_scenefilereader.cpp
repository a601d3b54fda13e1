// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The Lab's scene files without a window: every value through a save and
// an open, a hand-written file, every kind of bad file with its message,
// and saves that fail and keep the old file.
#include "labmodel/cameraview.h"
#include "labmodel/labscene.h"
#include "labmodel/scenefile.h"
#include "tests/lab/model/badscenefiles.h"
#include "tests/lab/model/badscenerow.h"
#include "tests/lab/model/openwatch.h"
#include "tests/lab/model/privatetmpfs.h"
#include "tests/lab/model/scenechecks.h"
#include "tests/support/scratchfiles.h"

#include <QDir>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <future>
#include <thread>

#include <fcntl.h>
#include <malloc.h>
#include <unistd.h>

// Takes scenes through SceneFile::write and SceneFile::read in temporary folders and compares what
// comes back with SceneChecks::compare. The two calls report differently: write returns a message
// that is empty on success, while read returns optional contents beside an error text, so the
// tests look at the contents before they dereference them. Random and hand-written scenes go the
// same way as the listed ones. The refusal tests read through a thread with a time limit and, for
// unreadable rows, under another user's id. The failed-save tests list the folder before and
// after, then open the old file again.
Q_DECLARE_METATYPE(SceneFileContents)

namespace {

using ScratchFiles::listing;

// The read in a thread of its own, so that one that blocks fails the test
// instead of hanging it.
std::optional<SceneFile::ReadResult> readWithin(const QString &path, int milliseconds) {
  // The task is held by a shared pointer and captures the path by value, so a read that outlasts
  // the time limit still finds both alive after this function has returned.
  auto task = std::make_shared<std::packaged_task<SceneFile::ReadResult()>>(
      [path] { return SceneFile::read(path); });
  // A future taken from a packaged_task does not wait in its destructor, unlike one from
  // std::async, so the early return below really does return while the read is stuck.
  std::future<SceneFile::ReadResult> result = task->get_future();
  // Detached because a join would wait for the very read that may never end. After a timeout the
  // thread lives on until its read returns or the process exits.
  std::thread([task] { (*task)(); }).detach();
  // Giving up is reported as an empty optional, which the caller can tell from a read that ended
  // with an error, since that one arrives as a ReadResult.
  if (result.wait_for(std::chrono::milliseconds(milliseconds)) != std::future_status::ready)
    return std::nullopt;
  // Moves the result out of the shared state, and would throw again here whatever the read had
  // thrown in its thread.
  return result.get();
}

// Runs as another user while it lives: root reads every file.
class OtherUser {
public:
  // The group is changed first, while the process still has root's right to change it; after
  // seteuid that right is gone. For a user other than root the first test is false, nothing is
  // changed and switched_ stays false.
  OtherUser() : switched_(geteuid() == 0 && setegid(65534) == 0 && seteuid(65534) == 0) {}
  // The effective ids alone were changed, so the ids left untouched still permit the return to
  // root. Nothing is done if the constructor did not switch.
  ~OtherUser() {
    if (switched_) {
      QVERIFY(seteuid(0) == 0);
      QVERIFY(setegid(0) == 0);
    }
  }
  // False when the process is still root after a switch that did not work. Root passes over the
  // permission bits, so a test of an unreadable file would prove nothing then.
  bool canReadAsOwnerOnly() const { return switched_ || geteuid() != 0; }

private:
  // Set once by the constructor; tells the destructor whether there is an identity to give back.
  bool switched_;
};

// A scene with every value away from its default, and a camera.
SceneFileContents changedContents() {
  // The camera is always filled in here, and failedSaveKeepsTheOldFile_data relies on that when it
  // changes a camera position without checking the optional.
  SceneFileContents contents;
  SceneState &s = contents.state;
  s.curve = CurveKind::Helix;
  s.start = Vec3f(0.1f, -999.99f, 1000.0f);
  s.end = Vec3f(-1000.0f, FLT_MIN, 1.4e-45f);  // the smallest normal and subnormal floats
  s.enabled = {false, true, true, true, false};
  s.exponents[int(Parameterization::EaseIn)] = 0.1;
  s.exponents[int(Parameterization::EaseOut)] = 5.0;
  // One third has no finite binary or decimal form, so it comes back the same only if the file
  // holds enough digits, up to 17 for a double.
  s.u = 1.0 / 3.0;
  s.sampleCount = 200;
  s.passSeconds = 20.0;
  s.playbackMode = PlaybackMode::PingPong;
  CameraView camera;
  camera.position = {1.0 / 7.0, -2.5e8, 3.25};
  // A turn of 0.8 radians about the axis (1, 2, 3). Dividing by n, the root of 14, makes the axis
  // a unit vector, so the four squares add up to sin² + cos² = 1 and the quaternion has unit
  // length.
  const double half = 0.4, n = std::sqrt(1.0 + 4.0 + 9.0);
  camera.orientation = {std::sin(half) / n, 2.0 * std::sin(half) / n, 3.0 * std::sin(half) / n, std::cos(half)};
  // 1e-300 lies far below the smallest float, so a camera value that passed through single
  // precision anywhere would come back as 0.
  camera.pivotPoint = {0.3, -0.7, 1e-300};
  camera.sceneCenter = {-0.125, 0.6, 0.0};
  camera.sceneRadius = 1e9;
  camera.fieldOfView = 3.0;
  camera.zNearCoefficient = 1e-7;
  camera.zClippingCoefficient = M_SQRT2;
  contents.camera = camera;
  return contents;
}

// Draws bit patterns until one lies in [low, high]: all magnitudes are as
// likely as they are among the type's numbers.
template <typename Float, typename Bits> Float randomIn(QRandomGenerator &random, Float low, Float high) {
  // Has no limit on its draws, so the range must hold a fair share of the type's bit patterns. For
  // doubles, [0, 1] takes about 4 draws on average, while [1, 4) covers 2 of the 4096 sign and
  // exponent patterns and takes about 2048.
  for (;;) {
    // Keeps the low 32 bits when Bits is quint32. Bits must be as wide as Float, because the
    // memcpy below reads sizeof value bytes from it.
    Bits bits = static_cast<Bits>(random.generate64());
    Float value;
    std::memcpy(&value, &bits, sizeof value);
    // A pattern that is not a number fails both comparisons and is drawn again, and so is an
    // infinity as long as the bounds are finite.
    if (value >= low && value <= high)
      return value;
  }
}

float randomCoordinate(QRandomGenerator &random) {
  return randomIn<float, quint32>(random, -LabScene::pointLimit, LabScene::pointLimit);
}

double randomDouble(QRandomGenerator &random, double low, double high) {
  return randomIn<double, quint64>(random, low, high);
}

QString scenePath(const QTemporaryDir &folder, const char *name) {
  return folder.filePath(QString::fromLatin1(name));
}

}  // namespace

// Qt Test runs the private slots in the order of their declaration, and a slot ending in _data
// fills the rows for the test of the same name. Each test makes its own folder or mount, so none
// depends on files left by another.
class SceneFileReaderTest : public QObject {
  Q_OBJECT

private Q_SLOTS:
  void everyValueComesBackFromTheFile_data();
  void everyValueComesBackFromTheFile();
  void randomValuesComeBackBitForBit();
  void handWrittenSceneOpensWithItsValues();
  void fileIsReadableText();
  void badFileIsRefusedWithItsMessage_data();
  void badFileIsRefusedWithItsMessage();
  void pathIsShownOnOneLine();
  void refusingRepeatedNamesLeavesNoMemoryBehind();
  void failedSaveKeepsTheOldFile_data();
  void failedSaveKeepsTheOldFile();
  void saveOnReadOnlyMountKeepsTheOldFile();
};

void SceneFileReaderTest::everyValueComesBackFromTheFile_data() {
  QTest::addColumn<SceneFileContents>("contents");
  QTest::newRow("defaults, no camera") << SceneFileContents{};
  QTest::newRow("every value changed, camera") << changedContents();
  // A zero's sign is lost if it is written as plain 0. Start and end carry opposite signs in each
  // component, so each of x, y and z is tried with both zeros.
  SceneFileContents zeros;
  zeros.state.curve = CurveKind::Loop;
  zeros.state.start = Vec3f(-0.0f, 0.0f, -0.0f);
  zeros.state.end = Vec3f(0.0f, -0.0f, 0.0f);
  QTest::newRow("signed zeros") << zeros;
  SceneFileContents lowest;
  lowest.state.enabled = {false, false, false, false, false};
  lowest.state.exponents[int(Parameterization::EaseIn)] = LabScene::minExponent;
  lowest.state.sampleCount = LabScene::minSampleCount;
  lowest.state.passSeconds = LabScene::minPassSeconds;
  // The one value here from the other side: u goes to 1, the top of the range that the random test
  // draws it from.
  lowest.state.u = 1.0;
  QTest::newRow("lower bounds, nothing shown") << lowest;
  SceneFileContents once;
  once.state.playbackMode = PlaybackMode::Once;
  QTest::newRow("played once") << once;
  SceneFileContents bezier = changedContents();
  bezier.state.curve = CurveKind::Bezier;
  bezier.state.shape.handles = {Vec3f(0.1f, -1000.0f, FLT_MIN), Vec3f(1000.0f, -0.0f, 1.0f / 3.0f)};
  QTest::newRow("a Bézier's handles") << bezier;
  SceneFileContents spline = changedContents();
  spline.state.curve = CurveKind::Spline;
  // Each point differs from its neighbours, so a lost or swapped one shows. Point 1 is (1/7, -999,
  // 1.4e-45), and z steps through multiples of the smallest subnormal float.
  for (int k = 0; k < CatmullRomSpline::maxInnerPoints; ++k)
    spline.state.shape.through.emplace_back(k / 7.0f, -1000.0f + k, 1.4e-45f * float(k));
  QTest::newRow("a spline's most inner points") << spline;
  // An empty list of inner points is a valid spline and has to be accepted on opening, not taken
  // for a missing shape.
  SceneFileContents straightSpline;
  straightSpline.state.curve = CurveKind::Spline;
  QTest::newRow("a spline without inner points") << straightSpline;
}

void SceneFileReaderTest::everyValueComesBackFromTheFile() {
  QFETCH(SceneFileContents, contents);
  QTemporaryDir folder;
  const QString path = scenePath(folder, "lesson.corvelin");
  QCOMPARE(SceneFile::write(path, contents), QString());
  const SceneFile::ReadResult back = SceneFile::read(path);
  // Leaves the test before the optional is dereferenced, and prints the reader's own message as
  // the reason.
  QVERIFY2(back.contents, qPrintable(back.error));
  SceneChecks::compare(*back.contents, contents);
}

void SceneFileReaderTest::randomValuesComeBackBitForBit() {
  // A fixed seed draws the same numbers on each run, so a failing round can be reached again.
  QRandomGenerator random(20260114);
  QTemporaryDir folder;
  const QString path = scenePath(folder, "random.corvelin");
  // The same path serves each round, so from the second round on the save also replaces an
  // existing file.
  for (int round = 0; round < 300; ++round) {
    SceneFileContents contents;
    SceneState &s = contents.state;
    // The draws are constructor arguments, whose order of evaluation C++ leaves open; another
    // compiler may put the same numbers in other components.
    s.start = Vec3f(randomCoordinate(random), randomCoordinate(random), randomCoordinate(random));
    s.end = Vec3f(randomCoordinate(random), randomCoordinate(random), randomCoordinate(random));
    s.exponents[int(Parameterization::EaseIn)] = randomDouble(random, LabScene::minExponent, LabScene::maxExponent);
    s.exponents[int(Parameterization::EaseOut)] = randomDouble(random, LabScene::minExponent, LabScene::maxExponent);
    s.u = randomDouble(random, 0.0, 1.0);
    s.passSeconds = randomDouble(random, LabScene::minPassSeconds, LabScene::maxPassSeconds);
    CameraView camera;
    for (double &c : camera.position)
      c = randomDouble(random, -SceneFile::cameraLimit, SceneFile::cameraLimit);
    // A rotation: evenly drawn, as bit patterns would give a length that
    // underflows.
    double length = 0.0;
    for (double &q : camera.orientation) {
      q = random.bounded(2.0) - 1.0;
      length += q * q;
    }
    // Scales to unit length with the sum of squares gathered above. Draws of 0.3, 0, -0.4 and 0
    // sum to 0.25, whose root is 0.5, and become 0.6, 0, -0.8 and 0.
    for (double &q : camera.orientation)
      q /= std::sqrt(length);
    for (double &c : camera.pivotPoint)
      c = randomDouble(random, -SceneFile::cameraLimit, SceneFile::cameraLimit);
    for (double &c : camera.sceneCenter)
      c = randomDouble(random, -SceneFile::cameraLimit, SceneFile::cameraLimit);
    // DBL_MIN is the smallest normal positive double, so zero, negative and subnormal values stay
    // out of the radius, the field of view and both coefficients.
    camera.sceneRadius = randomDouble(random, DBL_MIN, SceneFile::cameraLimit);
    camera.fieldOfView = randomDouble(random, DBL_MIN, 3.0);
    camera.zNearCoefficient = randomDouble(random, DBL_MIN, 1000.0);
    camera.zClippingCoefficient = randomDouble(random, DBL_MIN, 1000.0);
    contents.camera = camera;

    QCOMPARE(SceneFile::write(path, contents), QString());
    const SceneFile::ReadResult back = SceneFile::read(path);
    QVERIFY2(back.contents, qPrintable(back.error));
    SceneChecks::compare(*back.contents, contents);
    // A failed check inside compare returns from compare alone. Without this the remaining rounds
    // would run on and bury the first failure under others.
    if (QTest::currentTestFailed())
      return;
  }
}

void SceneFileReaderTest::handWrittenSceneOpensWithItsValues() {
  QTemporaryDir folder;
  const QString path = scenePath(folder, "lesson.corvelin");
  SceneFileContents want;
  SceneState &s = want.state;
  s.curve = CurveKind::Loop;
  s.start = Vec3f(0.25f, 0.5f, -0.125f);
  s.end = Vec3f(-0.5f, 0.0f, 0.75f);
  s.enabled = {false, true, true, true, false};
  s.exponents[int(Parameterization::EaseIn)] = 0.7;
  s.exponents[int(Parameterization::EaseOut)] = 3.0;
  s.u = 0.375;
  s.sampleCount = 25;
  s.passSeconds = 7.5;
  s.playbackMode = PlaybackMode::PingPong;
  CameraView camera;
  camera.position = {1.0, 2.0, 3.0};
  // 0.6² + 0.8² = 1, so this orientation has unit length as it stands.
  camera.orientation = {0.0, 0.0, 0.6, 0.8};
  camera.pivotPoint = {0.1, 0.2, 0.3};
  camera.sceneCenter = {0.1, 0.2, 0.4};
  camera.sceneRadius = 1.5;
  camera.fieldOfView = 0.9;
  camera.zNearCoefficient = 0.004;
  camera.zClippingCoefficient = 1.75;
  want.camera = camera;

  // As written, without a camera, and padded to the size cap exactly.
  const QByteArray padded =
      BadSceneFiles::goodScene() + QByteArray(SceneFile::maxBytes - BadSceneFiles::goodScene().size(), ' ');
  // The padded text puts blanks after the scene until it is maxBytes long, so it checks that the
  // limit itself is still accepted and that trailing spaces do no harm.
  for (const QByteArray &text : {BadSceneFiles::goodScene(), BadSceneFiles::goodSceneWithoutCamera(), padded}) {
    ScratchFiles::write(path, text);
    const SceneFile::ReadResult back = SceneFile::read(path);
    QVERIFY2(back.contents, qPrintable(back.error));
    // A fresh copy for each text, since resetting the camera in want would spoil the comparison
    // for the padded text that follows.
    SceneFileContents expected = want;
    if (!text.contains("\"camera\""))
      expected.camera.reset();
    SceneChecks::compare(*back.contents, expected);
  }
  // The mode that stops at the end, by its name.
  ScratchFiles::write(path, BadSceneFiles::goodSceneWith("\"pingPong\"", "\"once\""));
  const SceneFile::ReadResult once = SceneFile::read(path);
  QVERIFY2(once.contents, qPrintable(once.error));
  // Everything but the mode, the camera included, is expected as before.
  SceneFileContents expected = want;
  expected.state.playbackMode = PlaybackMode::Once;
  SceneChecks::compare(*once.contents, expected);
}

void SceneFileReaderTest::fileIsReadableText() {
  QTemporaryDir folder;
  const QString path = scenePath(folder, "lesson.corvelin");
  QCOMPARE(SceneFile::write(path, SceneFileContents{}), QString());
  QFile file(path);
  QVERIFY(file.open(QIODevice::ReadOnly));
  // Looks at the bytes themselves, because a save and an open that agreed on some other layout
  // would still pass the round-trip tests.
  const QByteArray text = file.readAll();
  // Kind and version first, then the curve; floats as their shortest
  // decimals.
  QVERIFY2(text.startsWith("{\n  \"format\": \"corvelin-scene\",\n  \"version\": 1,\n  \"curve\": \"line\",\n"),
           text.constData());
  // The float nearest 0.6 is about 0.60000002 as a double; 0.6 is the shortest decimal that leads
  // back to the same float.
  QVERIFY2(text.contains("\"start\": [0, 0.6, 0]"), text.constData());
  // A scene without a camera leaves the name out altogether, which the reader takes as no camera.
  QVERIFY(!text.contains("\"camera\""));
}

void SceneFileReaderTest::badFileIsRefusedWithItsMessage_data() { BadSceneRow::addRows(); }

void SceneFileReaderTest::badFileIsRefusedWithItsMessage() {
  BadSceneRow row;
  const BadSceneFiles::Case &bad = row.bad();
  const QString &path = row.path();
  QVERIFY(row.isWatched());

  // Declared outside the inner block so that the result outlives the borrowed identity, which ends
  // with that block and before the checks below.
  std::optional<SceneFile::ReadResult> result;
  {
    // Filled for unreadable rows alone; the other rows are read as the user who runs the tests. If
    // the row is skipped, leaving the function destroys the reader too.
    std::optional<OtherUser> reader;
    if (bad.unreadable) {
      reader.emplace();
      if (!reader->canReadAsOwnerOnly())
        QSKIP("running as root, and could not take another user's id to read as");
    }
    result = readWithin(path, 5000);
  }
  // Empty means that the time ran out, which must be ruled out before the result is used.
  QVERIFY2(result, "reading did not end within 5 s");
  QVERIFY(!result->contents);
  SceneChecks::checkPrintable(result->error);
  if (QTest::currentTestFailed())
    return;
  // Compares with the path as it is, so it suits rows whose path needs no escaping;
  // pathIsShownOnOneLine covers control characters.
  QVERIFY2(result->error.startsWith(path + QStringLiteral(": ")), qPrintable(result->error));
  QVERIFY2(result->error.contains(bad.expected), qPrintable(result->error));
  row.checkUntouched();
  if (QTest::currentTestFailed())
    return;
  // A watch that never fires would also let a file pass as unopened, so this proves that it works.
  // It comes after checkUntouched because this open is itself an open of the file.
  if (OpenWatch *watch = row.watch()) {
    // The watch does see an open.
    const int fd = open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK);
    // O_NONBLOCK lets the open return even if the path is a pipe that nobody writes to.
    QVERIFY(fd >= 0);
    close(fd);
    QVERIFY(watch->opened());
  }
}

void SceneFileReaderTest::pathIsShownOnOneLine() {
  QTemporaryDir folder;
  // The name holds a real newline, escape and bell. No such file is made, so the read fails and
  // its message has to show the name; in the raw string expected below, the backslashes are plain
  // characters.
  const QString path = folder.filePath(QStringLiteral("two\nlines\u001b[2J\u0007.corvelin"));
  QCOMPARE(SceneFile::read(path).error,
           folder.path() + QStringLiteral(R"(/two\nlines\u001b[2J\u0007.corvelin: no such file)"));
}

// The toolkit's parser leaks the whole document of a file that repeats a
// name; such a file, opened again and again from Open recent, must not
// take more memory each time.
void SceneFileReaderTest::refusingRepeatedNamesLeavesNoMemoryBehind() {
  // The bytes the heap has handed out and not had back.
  const auto heapInUse = [] {
    // glibc counts blocks from its arenas in uordblks and blocks mapped singly in hblkhd. Large
    // blocks usually go to the second, so either number alone would miss part of the growth.
    const struct mallinfo2 heap = mallinfo2();
    return static_cast<qint64>(heap.uordblks + heap.hblkhd);
  };
  const qint64 block = 4 * 1024 * 1024;
  const qint64 empty = heapInUse();
  {
    // Holds 4 MiB while the heap is measured. If the numbers do not rise by at least that much,
    // another allocator is at work and the test could not see a leak.
    const QByteArray held(block, 'x');
    if (heapInUse() - empty < block)
      QSKIP("the heap's use cannot be seen here (under the sanitizers, whose leak check at exit covers this)");
  }
  QTemporaryDir folder;
  const QString path = scenePath(folder, "repeated.corvelin");
  ScratchFiles::write(path, BadSceneFiles::repeatedNames());
  // One refusal before the baseline, so that whatever is allocated once on first use does not
  // count as growth.
  QVERIFY(!SceneFile::read(path).contents);

  const qint64 before = heapInUse();
  for (int open = 0; open < 20; ++open)
    QVERIFY(!SceneFile::read(path).contents);
  const qint64 grown = heapInUse() - before;
  // Over 20 opens the limit allows 52428 bytes each on average, so the repeated document has to
  // take more than that for its loss to be noticed.
  QVERIFY2(grown < 1024 * 1024, qPrintable(QStringLiteral("%1 bytes more in use after 20 opens").arg(grown)));
}

void SceneFileReaderTest::failedSaveKeepsTheOldFile_data() {
  QTest::addColumn<QString>("target");
  QTest::addColumn<SceneFileContents>("contents");
  QTest::addColumn<QString>("expected");
  SceneFileContents farCamera = changedContents();
  // The refusal has to name the very component, by index, and its value; the other camera values
  // stay as changedContents set them.
  farCamera.camera->position[2] = 1e10;
  QTest::newRow("a camera beyond range") << QStringLiteral("old.corvelin") << farCamera
                                         << QStringLiteral("\"camera.position[2]\" is 1e+10");
  // The folder gone is never created, so the save has nowhere to put its file.
  QTest::newRow("a missing folder") << QStringLiteral("gone/lesson.corvelin") << changedContents()
                                    << QStringLiteral("No such file or directory");
  QTest::newRow("a folder of that name") << QStringLiteral("folder.corvelin") << changedContents()
                                         << QStringLiteral("Filename refers to a directory");
}

void SceneFileReaderTest::failedSaveKeepsTheOldFile() {
  QFETCH(QString, target);
  QFETCH(SceneFileContents, contents);
  QFETCH(QString, expected);
  QTemporaryDir folder;
  QCOMPARE(SceneFile::write(folder.filePath(QStringLiteral("old.corvelin")), SceneFileContents{}), QString());
  QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("folder.corvelin")));
  // Taken after the old file and the folder are in place, so that any difference later comes from
  // the failed save, such as a temporary file left behind.
  const QStringList before = listing(folder.path());
  const QString path = folder.filePath(target);

  const QString error = SceneFile::write(path, contents);
  QVERIFY2(error.startsWith(path + QStringLiteral(": ")), qPrintable(error));
  QVERIFY2(error.contains(expected), qPrintable(error));
  QCOMPARE(listing(folder.path()), before);
  // The target of one row is this folder itself, so nothing may have been put into it either.
  QVERIFY(QDir(folder.filePath(QStringLiteral("folder.corvelin"))).isEmpty());
  const SceneFile::ReadResult old = SceneFile::read(folder.filePath(QStringLiteral("old.corvelin")));
  QVERIFY2(old.contents, qPrintable(old.error));
  // The old file was written with default contents, while each row tries to save changed ones; a
  // partial or full replacement would differ here.
  SceneChecks::compare(*old.contents, SceneFileContents{});
}

void SceneFileReaderTest::saveOnReadOnlyMountKeepsTheOldFile() {
  PrivateTmpfs mount(4096);
  // Mounting may be refused to the user who runs the tests, which says nothing about saving, so
  // the test is skipped with the reason.
  if (!mount.failure().isEmpty())
    QSKIP(qPrintable(mount.failure()));
  const QString path = mount.filePath(QStringLiteral("lesson.corvelin"));
  const SceneFileContents old = changedContents();
  // The old file has to be saved while the mount can still be written to, that is, before
  // makeReadOnly.
  QCOMPARE(SceneFile::write(path, old), QString());
  QVERIFY(mount.makeReadOnly());
  const QStringList before = listing(mount.path());

  // Saves defaults over changed contents, so that the comparison at the end can tell which of the
  // two is in the file.
  const QString error = SceneFile::write(path, SceneFileContents{});
  QVERIFY2(error.startsWith(path + QStringLiteral(": ")), qPrintable(error));
  QCOMPARE(listing(mount.path()), before);
  const SceneFile::ReadResult back = SceneFile::read(path);
  QVERIFY2(back.contents, qPrintable(back.error));
  SceneChecks::compare(*back.contents, old);
}

// Runs the tests under a QCoreApplication, so no display is needed. The moc file is included below
// because the class with Q_OBJECT is defined in this source file.
QTEST_GUILESS_MAIN(SceneFileReaderTest)
#include "tst_scenefilereader.moc"
