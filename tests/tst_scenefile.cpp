// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The Lab's scene files in process: every value through a save and an
// open, every kind of bad file with its message, saves that fail, and the
// file actions around them (unsaved changes, title, recent files, camera).
#include "labmodel/cameraview.h"
#include "lab/cameraconversion.h"
#include "labmodel/labscene.h"
#include "lab/scenedocument.h"
#include "labmodel/sceneedits.h"
#include "labmodel/scenefile.h"
#include "tests/badscenefiles.h"
#include "tests/badscenerow.h"
#include "tests/capturedstandarderror.h"
#include "tests/modalanswers.h"
#include "tests/openwatch.h"
#include "tests/privatetmpfs.h"
#include "tests/scenechecks.h"
#include "tests/scratchfiles.h"

#include <QGLViewer/camera.h>
#include <QGLViewer/qglviewer.h>

#include <QAction>
#include <QDir>
#include <QMenu>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <future>
#include <thread>

#include <fcntl.h>
#include <malloc.h>
#include <unistd.h>

// Lets a test's data column hold the type. The macro has to stand outside the unnamed namespace
// and before the first addColumn that uses it.
Q_DECLARE_METATYPE(SceneFileContents)
// The answers to the dialogs, given the file to choose in a file dialog.
using Answers = std::function<std::vector<ModalAnswers::Answer>(const QString &chosen)>;
// A row holds a function and not the answers themselves, because the path to choose lies in a
// temporary folder that exists only once the test runs.
Q_DECLARE_METATYPE(Answers)

namespace {

using ScratchFiles::listing;

// For comparisons that must be exact: QCOMPARE takes nearly equal doubles as equal, and == does
// not tell -0.0 from 0.0.
quint64 bitsOf(double value) {
  quint64 bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

// The read in a thread of its own, so that one that blocks fails the test
// instead of hanging it.
std::optional<SceneFile::ReadResult> readWithin(const QString &path, int milliseconds) {
  // The task is shared with the thread, which may outlive this call when the read blocks. A future
  // from a packaged_task does not wait in its destructor, as one from std::async would, so giving
  // up after the time limit really returns.
  auto task = std::make_shared<std::packaged_task<SceneFile::ReadResult()>>(
      [path] { return SceneFile::read(path); });
  std::future<SceneFile::ReadResult> result = task->get_future();
  std::thread([task] { (*task)(); }).detach();
  if (result.wait_for(std::chrono::milliseconds(milliseconds)) != std::future_status::ready)
    return std::nullopt;
  return result.get();
}

// Runs as another user while it lives: root reads every file.
class OtherUser {
public:
  // The group goes first: once the effective user is no longer root, the group may not be changed
  // any more. For a user other than root the first test fails and nothing is switched.
  OtherUser() : switched_(geteuid() == 0 && setegid(65534) == 0 && seteuid(65534) == 0) {}
  // The reverse order: the user comes back first, since that brings the right to set the group.
  ~OtherUser() {
    if (switched_) {
      QVERIFY(seteuid(0) == 0);
      QVERIFY(setegid(0) == 0);
    }
  }
  // True after a switch, and also for tests started by an ordinary user, to whom file permissions
  // apply anyway. False only for root that could not switch.
  bool canReadAsOwnerOnly() const { return switched_ || geteuid() != 0; }

private:
  bool switched_;
};

// A scene with every value away from its default, and a camera.
SceneFileContents changedContents() {
  SceneFileContents contents;
  SceneState &s = contents.state;
  s.curve = CurveKind::Helix;
  s.start = Vec3f(0.1f, -999.99f, 1000.0f);
  s.end = Vec3f(-1000.0f, FLT_MIN, 1.4e-45f);  // the smallest normal and subnormal floats
  s.enabled = {false, true, true, true, false};
  s.exponents[int(Parameterization::EaseIn)] = 0.1;
  s.exponents[int(Parameterization::EaseOut)] = 5.0;
  // A third has no finite binary or decimal form, so a save that rounds to too few digits shows.
  s.u = 1.0 / 3.0;
  s.sampleCount = 200;
  s.passSeconds = 20.0;
  s.playbackMode = PlaybackMode::PingPong;
  CameraView camera;
  camera.position = {1.0 / 7.0, -2.5e8, 3.25};
  // A turn about the axis (1, 2, 3) by twice this half angle. Dividing by n, the root of 14, makes
  // the quaternion's length 1: the vector part gives sin² · 14 / 14 and the scalar part cos².
  const double half = 0.4, n = std::sqrt(1.0 + 4.0 + 9.0);
  camera.orientation = {std::sin(half) / n, 2.0 * std::sin(half) / n, 3.0 * std::sin(half) / n, std::cos(half)};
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
  // Needs Bits as wide as Float and a range that holds at least one number, or it never ends. NaN
  // fails both comparisons and is drawn again, as is infinity under finite bounds. Narrow ranges
  // take more draws: for doubles from 1 up to 2, one sign and one exponent of 2048 fit, about 1
  // draw in 4096.
  for (;;) {
    Bits bits = static_cast<Bits>(random.generate64());
    Float value;
    std::memcpy(&value, &bits, sizeof value);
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

// A window with the Lab's scene, its edits, a viewer and the file actions.
struct Lab {
  // The default argument makes a new viewer for each Lab. The layout gives the viewer to the
  // window, which deletes it. The document is made last, as it is handed the scene, the edits, the
  // window and the viewer.
  explicit Lab(QGLViewer *labViewer = new QGLViewer) : viewer(labViewer) {
    auto *layout = new QVBoxLayout(&window);
    layout->addWidget(viewer);
    document = new SceneDocument(&scene, &edits, &window, viewer);
    window.resize(480, 360);
  }

  // The viewer sets up its GL context and runs init only when first shown, so a test that leaves
  // this out works with a viewer that is not yet initialized.
  bool show() {
    window.show();
    return QTest::qWaitForWindowExposed(&window);
  }

  QWidget window;
  LabScene scene;
  // Declared after the scene whose address it takes, so that it is built after the scene and
  // destroyed before it.
  SceneEdits edits{&scene};
  QGLViewer *viewer;
  SceneDocument *document;
};

// A viewer that sets its camera up when it is first shown, as the Lab's does.
class FramingViewer : public QGLViewer {
protected:
  // Runs once the viewer has its GL context and overwrites the camera's radius, centre and
  // position. A view set before the first show is therefore lost unless it is set again
  // afterwards, which is what sceneOpenedBeforeTheFirstShowKeepsItsCamera tests.
  void init() override {
    setSceneRadius(4.0);
    setSceneCenter(qglviewer::Vec(2.0, 0.0, 0.0));
    showEntireScene();
  }
};

QString scenePath(const QTemporaryDir &folder, const char *name) {
  return folder.filePath(QString::fromLatin1(name));
}

}  // namespace

// The tests in the first group work on SceneFile and the camera conversion directly; those in the
// second drive a SceneDocument through a Lab. The class has no members for data: each test builds
// its own folder and window, so the tests do not depend on their order.
class SceneFileTest : public QObject {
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
  void cameraViewComesBackIdentical();

  void unsavedChangesAreAskedAbout_data();
  void unsavedChangesAreAskedAbout();
  void openingAsksAboutUnsavedChanges_data();
  void openingAsksAboutUnsavedChanges();
  void titleNamesTheFileAndUnsavedChanges();
  void recentFilesAreCleanedUp_data();
  void recentFilesAreCleanedUp();
  void recentFilesFollowOpensAndSaves();
  void failedOpenOrSaveChangesNothing();
  void openedSceneBringsItsCameraOrFramesTheCurve();
  void sceneOpenedBeforeTheFirstShowKeepsItsCamera();
};

void SceneFileTest::everyValueComesBackFromTheFile_data() {
  QTest::addColumn<SceneFileContents>("contents");
  QTest::newRow("defaults, no camera") << SceneFileContents{};
  QTest::newRow("every value changed, camera") << changedContents();
  SceneFileContents zeros;
  zeros.state.curve = CurveKind::Loop;
  // The sign of a zero is easily lost on the way through text, and == would not notice.
  zeros.state.start = Vec3f(-0.0f, 0.0f, -0.0f);
  zeros.state.end = Vec3f(0.0f, -0.0f, 0.0f);
  QTest::newRow("signed zeros") << zeros;
  SceneFileContents lowest;
  // Nothing enabled and the smallest exponent, sample count and duration the scene allows, while u
  // sits at the upper end of its range: bounds count as valid on both sides.
  lowest.state.enabled = {false, false, false, false, false};
  lowest.state.exponents[int(Parameterization::EaseIn)] = LabScene::minExponent;
  lowest.state.sampleCount = LabScene::minSampleCount;
  lowest.state.passSeconds = LabScene::minPassSeconds;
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
  // Fills the list to its limit with distinct points, so that a swapped or dropped one shows. The
  // z values are multiples of the smallest subnormal float: 0 for k = 0, then 1.4e-45, and so on.
  for (int k = 0; k < CatmullRomSpline::maxInnerPoints; ++k)
    spline.state.shape.through.emplace_back(k / 7.0f, -1000.0f + k, 1.4e-45f * float(k));
  QTest::newRow("a spline's most inner points") << spline;
  SceneFileContents straightSpline;
  straightSpline.state.curve = CurveKind::Spline;
  QTest::newRow("a spline without inner points") << straightSpline;
}

// An empty string from write means success. A read gives either contents or an error, so the error
// is what gets printed when the contents are missing.
void SceneFileTest::everyValueComesBackFromTheFile() {
  QFETCH(SceneFileContents, contents);
  QTemporaryDir folder;
  const QString path = scenePath(folder, "lesson.corvelin");
  QCOMPARE(SceneFile::write(path, contents), QString());
  const SceneFile::ReadResult back = SceneFile::read(path);
  QVERIFY2(back.contents, qPrintable(back.error));
  SceneChecks::compare(*back.contents, contents);
}

void SceneFileTest::randomValuesComeBackBitForBit() {
  // A fixed seed, so that a round that fails fails again on the next run.
  QRandomGenerator random(20260114);
  QTemporaryDir folder;
  const QString path = scenePath(folder, "random.corvelin");
  for (int round = 0; round < 300; ++round) {
    SceneFileContents contents;
    SceneState &s = contents.state;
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
    // Despite its name, length gathers the sum of squares; the root is taken in the division
    // below.
    for (double &q : camera.orientation) {
      q = random.bounded(2.0) - 1.0;
      length += q * q;
    }
    for (double &q : camera.orientation)
      q /= std::sqrt(length);
    for (double &c : camera.pivotPoint)
      c = randomDouble(random, -SceneFile::cameraLimit, SceneFile::cameraLimit);
    for (double &c : camera.sceneCenter)
      c = randomDouble(random, -SceneFile::cameraLimit, SceneFile::cameraLimit);
    // DBL_MIN, the smallest normal double, as the lower bound keeps this and the next three values
    // above zero.
    camera.sceneRadius = randomDouble(random, DBL_MIN, SceneFile::cameraLimit);
    camera.fieldOfView = randomDouble(random, DBL_MIN, 3.0);
    camera.zNearCoefficient = randomDouble(random, DBL_MIN, 1000.0);
    camera.zClippingCoefficient = randomDouble(random, DBL_MIN, 1000.0);
    contents.camera = camera;

    QCOMPARE(SceneFile::write(path, contents), QString());
    const SceneFile::ReadResult back = SceneFile::read(path);
    QVERIFY2(back.contents, qPrintable(back.error));
    SceneChecks::compare(*back.contents, contents);
    // A check that fails inside SceneChecks returns only from that helper. Without this test the
    // loop would go on through the remaining rounds.
    if (QTest::currentTestFailed())
      return;
  }
}

// The expected values repeat by hand what BadSceneFiles::goodScene() says in text; a change to one
// needs the same change to the other. Unlike the round trips, this catches a mistake that the
// writer and the reader share.
void SceneFileTest::handWrittenSceneOpensWithItsValues() {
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
  // Already of length 1, as 0.36 + 0.64 = 1.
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
  // The padding is blanks after the end of the document, which JSON permits, so a file of exactly
  // maxBytes has to open.
  for (const QByteArray &text : {BadSceneFiles::goodScene(), BadSceneFiles::goodSceneWithoutCamera(), padded}) {
    ScratchFiles::write(path, text);
    const SceneFile::ReadResult back = SceneFile::read(path);
    QVERIFY2(back.contents, qPrintable(back.error));
    // The scene values are the same in each text; only the camera is missing where the text has
    // none.
    SceneFileContents expected = want;
    if (!text.contains("\"camera\""))
      expected.camera.reset();
    SceneChecks::compare(*back.contents, expected);
  }
  // The mode that stops at the end, by its name.
  ScratchFiles::write(path, BadSceneFiles::goodSceneWith("\"pingPong\"", "\"once\""));
  const SceneFile::ReadResult once = SceneFile::read(path);
  QVERIFY2(once.contents, qPrintable(once.error));
  SceneFileContents expected = want;
  expected.state.playbackMode = PlaybackMode::Once;
  SceneChecks::compare(*once.contents, expected);
}

void SceneFileTest::fileIsReadableText() {
  QTemporaryDir folder;
  const QString path = scenePath(folder, "lesson.corvelin");
  QCOMPARE(SceneFile::write(path, SceneFileContents{}), QString());
  QFile file(path);
  QVERIFY(file.open(QIODevice::ReadOnly));
  const QByteArray text = file.readAll();
  // Kind and version first, then the curve; floats as their shortest
  // decimals.
  QVERIFY2(text.startsWith("{\n  \"format\": \"corvelin-scene\",\n  \"version\": 1,\n  \"curve\": \"line\",\n"),
           text.constData());
  // The float 0.6 widened to double would print as 0.6000000238418579. The shortest decimal that
  // reads back as the same float is 0.6.
  QVERIFY2(text.contains("\"start\": [0, 0.6, 0]"), text.constData());
  // A scene without a camera leaves the name out altogether.
  QVERIFY(!text.contains("\"camera\""));
}

void SceneFileTest::badFileIsRefusedWithItsMessage_data() { BadSceneRow::addRows(); }

// A refused file gives no contents, not even partly read ones, and a printable message that starts
// with the path and names the fault. The rows come from BadSceneRow, which also supplies the path
// and, for some rows, a watch on it.
void SceneFileTest::badFileIsRefusedWithItsMessage() {
  BadSceneRow row;
  const BadSceneFiles::Case &bad = row.bad();
  const QString &path = row.path();
  QVERIFY(row.isWatched());

  std::optional<SceneFile::ReadResult> result;
  {
    // Only rows with an unreadable file switch the user. The block ends right after the read, so
    // that the checks that follow run as the original user again.
    std::optional<OtherUser> reader;
    if (bad.unreadable) {
      reader.emplace();
      if (!reader->canReadAsOwnerOnly())
        QSKIP("running as root, and could not take another user's id to read as");
    }
    // The thread started in there inherits the switched user, so the read meets the file's
    // permissions.
    result = readWithin(path, 5000);
  }
  QVERIFY2(result, "reading did not end within 5 s");
  QVERIFY(!result->contents);
  SceneChecks::checkPrintable(result->error);
  // The helper's failure does not end this function by itself.
  if (QTest::currentTestFailed())
    return;
  QVERIFY2(result->error.startsWith(path + QStringLiteral(": ")), qPrintable(result->error));
  QVERIFY2(result->error.contains(bad.expected), qPrintable(result->error));
  row.checkUntouched();
  if (QTest::currentTestFailed())
    return;
  // This has to follow checkUntouched, since the open made here is one the watch reports. It
  // proves that the watch's earlier silence meant something. O_NONBLOCK keeps the open from
  // waiting, as it would on a pipe without a writer.
  if (OpenWatch *watch = row.watch()) {
    // The watch does see an open.
    const int fd = open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK);
    QVERIFY(fd >= 0);
    close(fd);
    QVERIFY(watch->opened());
  }
}

void SceneFileTest::pathIsShownOnOneLine() {
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("two\nlines\u001b[2J\u0007.corvelin"));
  QCOMPARE(SceneFile::read(path).error,
           folder.path() + QStringLiteral(R"(/two\nlines\u001b[2J\u0007.corvelin: no such file)"));
}

// The toolkit's parser leaks the whole document of a file that repeats a
// name; such a file, opened again and again from Open recent, must not
// take more memory each time.
void SceneFileTest::refusingRepeatedNamesLeavesNoMemoryBehind() {
  // The bytes the heap has handed out and not had back.
  const auto heapInUse = [] {
    const struct mallinfo2 heap = mallinfo2();
    // Large blocks are mapped on their own and counted in hblkhd, not in uordblks, so both are
    // needed.
    return static_cast<qint64>(heap.uordblks + heap.hblkhd);
  };
  const qint64 block = 4 * 1024 * 1024;
  const qint64 empty = heapInUse();
  {
    const QByteArray held(block, 'x');
    // Tries the measure on a block of known size. If 4 MiB in use do not show, another allocator
    // is at work and the result below would mean nothing. The block is given back when the scope
    // ends.
    if (heapInUse() - empty < block)
      QSKIP("the heap's use cannot be seen here (under the sanitizers, whose leak check at exit covers this)");
  }
  QTemporaryDir folder;
  const QString path = scenePath(folder, "repeated.corvelin");
  ScratchFiles::write(path, BadSceneFiles::repeatedNames());
  // A first read outside the measurement, so that memory taken once and kept for later is not
  // counted as growth.
  QVERIFY(!SceneFile::read(path).contents);

  const qint64 before = heapInUse();
  for (int open = 0; open < 20; ++open)
    QVERIFY(!SceneFile::read(path).contents);
  const qint64 grown = heapInUse() - before;
  // 1 MiB over 20 opens allows about 52 KB for each; more than that on every open fails.
  QVERIFY2(grown < 1024 * 1024, qPrintable(QStringLiteral("%1 bytes more in use after 20 opens").arg(grown)));
}

// Three reasons to fail: a value the format refuses, a folder that does not exist, and a target
// that is itself a folder. Only the first row aims at the old file.
void SceneFileTest::failedSaveKeepsTheOldFile_data() {
  QTest::addColumn<QString>("target");
  QTest::addColumn<SceneFileContents>("contents");
  QTest::addColumn<QString>("expected");
  SceneFileContents farCamera = changedContents();
  // Dereferencing is fine here because changedContents sets a camera in every case.
  farCamera.camera->position[2] = 1e10;
  QTest::newRow("a camera beyond range") << QStringLiteral("old.corvelin") << farCamera
                                         << QStringLiteral("\"camera.position[2]\" is 1e+10");
  QTest::newRow("a missing folder") << QStringLiteral("gone/lesson.corvelin") << changedContents()
                                    << QStringLiteral("No such file or directory");
  QTest::newRow("a folder of that name") << QStringLiteral("folder.corvelin") << changedContents()
                                         << QStringLiteral("Filename refers to a directory");
}

void SceneFileTest::failedSaveKeepsTheOldFile() {
  QFETCH(QString, target);
  QFETCH(SceneFileContents, contents);
  QFETCH(QString, expected);
  QTemporaryDir folder;
  QCOMPARE(SceneFile::write(folder.filePath(QStringLiteral("old.corvelin")), SceneFileContents{}), QString());
  QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("folder.corvelin")));
  // Taken after both the old file and the folder exist; comparing it after the save shows that no
  // half-written or temporary file stays behind.
  const QStringList before = listing(folder.path());
  const QString path = folder.filePath(target);

  const QString error = SceneFile::write(path, contents);
  QVERIFY2(error.startsWith(path + QStringLiteral(": ")), qPrintable(error));
  QVERIFY2(error.contains(expected), qPrintable(error));
  QCOMPARE(listing(folder.path()), before);
  // The save must not have put anything inside the folder it could not replace.
  QVERIFY(QDir(folder.filePath(QStringLiteral("folder.corvelin"))).isEmpty());
  const SceneFile::ReadResult old = SceneFile::read(folder.filePath(QStringLiteral("old.corvelin")));
  QVERIFY2(old.contents, qPrintable(old.error));
  SceneChecks::compare(*old.contents, SceneFileContents{});
}

void SceneFileTest::saveOnReadOnlyMountKeepsTheOldFile() {
  PrivateTmpfs mount(4096);
  // Making a mount depends on what the system permits, so a refusal skips the test and does not
  // fail it.
  if (!mount.failure().isEmpty())
    QSKIP(qPrintable(mount.failure()));
  const QString path = mount.filePath(QStringLiteral("lesson.corvelin"));
  const SceneFileContents old = changedContents();
  QCOMPARE(SceneFile::write(path, old), QString());
  // The old file has to be written before this, as nothing can be created afterwards.
  QVERIFY(mount.makeReadOnly());
  const QStringList before = listing(mount.path());

  const QString error = SceneFile::write(path, SceneFileContents{});
  QVERIFY2(error.startsWith(path + QStringLiteral(": ")), qPrintable(error));
  QCOMPARE(listing(mount.path()), before);
  const SceneFile::ReadResult back = SceneFile::read(path);
  QVERIFY2(back.contents, qPrintable(back.error));
  SceneChecks::compare(*back.contents, old);
}

void SceneFileTest::cameraViewComesBackIdentical() {
  qglviewer::Camera original, copy;
  // The projection depends on the aspect ratio, so the matrices can agree only if both screens
  // have the same size.
  for (qglviewer::Camera *camera : {&original, &copy})
    camera->setScreenWidthAndHeight(640, 480);
  original.setSceneRadius(2.5);
  original.setSceneCenter(qglviewer::Vec(0.3, -0.2, 0.1));
  original.setFieldOfView(0.7);
  original.setZNearCoefficient(0.01);
  original.setZClippingCoefficient(2.0);
  original.setPosition(qglviewer::Vec(1.5, -4.0, 2.25));
  original.setOrientation(qglviewer::Quaternion(qglviewer::Vec(1.0, 2.0, 3.0).unit(), 0.8));
  original.setPivotPoint(qglviewer::Vec(0.5, 0.1, -0.4));
  // The copy starts with another type, radius and position, so that agreement at the end can come
  // only from apply.
  copy.setType(qglviewer::Camera::ORTHOGRAPHIC);
  copy.setSceneRadius(7.0);
  copy.setPosition(qglviewer::Vec(-3.0, 0.0, 9.0));

  CameraConversion::apply(CameraConversion::viewOf(original), copy);
  QVERIFY(CameraConversion::viewOf(copy) == CameraConversion::viewOf(original));
  QCOMPARE(copy.type(), qglviewer::Camera::PERSPECTIVE);
  GLdouble originalMatrix[16], copyMatrix[16];
  original.getModelViewProjectionMatrix(originalMatrix);
  copy.getModelViewProjectionMatrix(copyMatrix);
  // Compared by bits, because QCOMPARE would let small rounding differences through, and a view
  // would then shift a little with each save and open.
  for (int k = 0; k < 16; ++k)
    QCOMPARE(bitsOf(copyMatrix[k]), bitsOf(originalMatrix[k]));
}

// goesOn is what maybeSave returns, that is, whether the caller may drop the current scene. saved
// says whether the file then holds the change. Cancelling at either dialog, or a save that fails,
// has to stop the caller.
void SceneFileTest::unsavedChangesAreAskedAbout_data() {
  QTest::addColumn<bool>("titled");
  QTest::addColumn<bool>("changed");
  QTest::addColumn<bool>("folderGone");
  QTest::addColumn<Answers>("answers");
  QTest::addColumn<bool>("goesOn");
  QTest::addColumn<bool>("saved");
  using A = ModalAnswers;
  auto none = [](const QString &) { return std::vector<A::Answer>{}; };
  auto press = [](QMessageBox::StandardButton button) {
    return [button](const QString &) { return std::vector<A::Answer>{A::press(button)}; };
  };
  QTest::newRow("no changes") << true << false << false << Answers(none) << true << false;
  QTest::newRow("discard") << true << true << false << Answers(press(QMessageBox::Discard)) << true << false;
  QTest::newRow("cancel") << true << true << false << Answers(press(QMessageBox::Cancel)) << false << false;
  QTest::newRow("escape") << true << true << false
                          << Answers([](const QString &) { return std::vector<A::Answer>{A::escape()}; }) << false
                          << false;
  QTest::newRow("save to its file") << true << true << false << Answers(press(QMessageBox::Save)) << true << true;
  QTest::newRow("save, no file yet, one chosen")
      << false << true << false << Answers([](const QString &chosen) {
           return std::vector<A::Answer>{A::press(QMessageBox::Save), A::choose(chosen)};
         })
      << true << true;
  QTest::newRow("save, no file yet, choice cancelled")
      << false << true << false
      << Answers([](const QString &) { return std::vector<A::Answer>{A::press(QMessageBox::Save), A::cancel()}; })
      << false << false;
  QTest::newRow("save fails") << true << true << true << Answers(press(QMessageBox::Save)) << false << false;
}

// The order of the setup matters: the first save gives the file its name and the undo stack its
// clean state, the edit then makes the scene unsaved, and only after that may the folder vanish,
// so that the next save fails.
void SceneFileTest::unsavedChangesAreAskedAbout() {
  QFETCH(bool, titled);
  QFETCH(bool, changed);
  QFETCH(bool, folderGone);
  QFETCH(Answers, answers);
  QFETCH(bool, goesOn);
  QFETCH(bool, saved);
  QTemporaryDir folder;
  QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("lessons")));
  const QString path = folder.filePath(QStringLiteral("lessons/lesson.corvelin"));
  Lab lab;
  QVERIFY(lab.show());
  if (titled)
    QVERIFY(lab.document->saveTo(path));
  if (changed)
    lab.edits.setSampleCount(42);
  if (folderGone)
    QVERIFY(QDir(folder.filePath(QStringLiteral("lessons"))).removeRecursively());

  const std::vector<ModalAnswers::Answer> given = answers(path);
  // Has to exist before maybeSave, which does not return until its dialogs are answered.
  ModalAnswers modal(given);
  QCOMPARE(lab.document->maybeSave(), goesOn);
  // Neither a missing nor an extra dialog passes. In the row "save fails" one answer is given, so
  // the failure itself must not open a second dialog.
  QCOMPARE(modal.dialogsSeen(), static_cast<int>(given.size()));
  // Discarding does not make the stack clean: with a change and no save it stays unclean, and it
  // is up to the caller to replace the scene.
  QCOMPARE(lab.edits.undoStack()->isClean(), !changed || saved);
  if (saved) {
    const SceneFile::ReadResult back = SceneFile::read(path);
    QVERIFY2(back.contents, qPrintable(back.error));
    QCOMPARE(back.contents->state.sampleCount, 42);
    QCOMPARE(lab.document->fileName(), path);
  } else if (titled && !folderGone) {
    // After discard or cancel the file still has the sample count from the first save, not 42.
    QCOMPARE(SceneFile::read(path).contents->state.sampleCount, SceneState{}.sampleCount);
  }
}

// Opening is tried both by path and through the menu action. In the last row the question about
// changes comes before the file dialog, so the answers are given in that order.
void SceneFileTest::openingAsksAboutUnsavedChanges_data() {
  QTest::addColumn<bool>("throughDialog");
  QTest::addColumn<Answers>("answers");
  QTest::addColumn<bool>("opened");
  using A = ModalAnswers;
  auto press = [](QMessageBox::StandardButton button) {
    return [button](const QString &) { return std::vector<A::Answer>{A::press(button)}; };
  };
  QTest::newRow("cancel") << false << Answers(press(QMessageBox::Cancel)) << false;
  QTest::newRow("discard") << false << Answers(press(QMessageBox::Discard)) << true;
  QTest::newRow("open dialog, cancel") << true << Answers(press(QMessageBox::Cancel)) << false;
  QTest::newRow("open dialog, discard, choose")
      << true << Answers([](const QString &chosen) {
           return std::vector<A::Answer>{A::press(QMessageBox::Discard), A::choose(chosen)};
         })
      << true;
}

void SceneFileTest::openingAsksAboutUnsavedChanges() {
  QFETCH(bool, throughDialog);
  QFETCH(Answers, answers);
  QFETCH(bool, opened);
  QTemporaryDir folder;
  const QString other = scenePath(folder, "other.corvelin");
  ScratchFiles::write(other, BadSceneFiles::goodScene());
  Lab lab;
  QVERIFY(lab.show());
  lab.edits.setCurve(CurveKind::Helix);

  const std::vector<ModalAnswers::Answer> given = answers(other);
  ModalAnswers modal(given);
  // The action returns nothing, so on that way only the state checked below tells whether the
  // scene was opened.
  if (throughDialog)
    lab.document->openAction()->trigger();
  else
    QCOMPARE(lab.document->open(other), opened);
  QCOMPARE(modal.dialogsSeen(), static_cast<int>(given.size()));
  QCOMPARE(lab.scene.curve(), opened ? CurveKind::Loop : CurveKind::Helix);
  QCOMPARE(lab.document->fileName(), opened ? other : QString());
  QCOMPARE(lab.edits.undoStack()->isClean(), opened);
  // Opening starts a new history, so the edit cannot be undone into the new scene. A cancelled
  // open leaves the one edit in place.
  QCOMPARE(lab.edits.undoStack()->count(), opened ? 0 : 1);
}

void SceneFileTest::titleNamesTheFileAndUnsavedChanges() {
  QTemporaryDir folder;
  Lab lab;
  // Qt puts an asterisk in place of [*] while the window is marked as modified; windowTitle()
  // returns the text with the placeholder still in it.
  const QString untitled = QStringLiteral("Corvelin Lab[*]");
  QCOMPARE(lab.window.windowTitle(), untitled);
  QVERIFY(!lab.window.isWindowModified());
  lab.edits.setSampleCount(30);
  QVERIFY(lab.window.isWindowModified());

  QVERIFY(lab.document->saveTo(scenePath(folder, "first.corvelin")));
  QCOMPARE(lab.window.windowTitle(), QStringLiteral("first.corvelin[*] — Corvelin Lab"));
  QVERIFY(!lab.window.isWindowModified());
  // Back to what is saved is no change.
  lab.edits.undoStack()->undo();
  // Undoing past the saved state is a change as well: the file holds 30 samples and the scene
  // again has its default. The redo returns to 30, which matches the file.
  QVERIFY(lab.window.isWindowModified());
  lab.edits.undoStack()->redo();
  QVERIFY(!lab.window.isWindowModified());

  lab.edits.setSampleCount(31);
  ScratchFiles::write(scenePath(folder, "second.corvelin"), BadSceneFiles::goodScene());
  // Opens over the unsaved change to 31 without asking. No ModalAnswers stands ready here, so a
  // question would leave the test waiting.
  QVERIFY(lab.document->openFromCommandLine(scenePath(folder, "second.corvelin")));
  QCOMPARE(lab.window.windowTitle(), QStringLiteral("second.corvelin[*] — Corvelin Lab"));
  QVERIFY(!lab.window.isWindowModified());
}

// The paths need not exist: cleaning works on their text. Repeats are found after the paths are
// made absolute and tidy, so /a/../a/one.corvelin counts as /a/one.corvelin, and the first of
// equal entries keeps its place.
void SceneFileTest::recentFilesAreCleanedUp_data() {
  QTest::addColumn<QStringList>("given");
  QTest::addColumn<QStringList>("kept");
  const QString here = QDir::currentPath();
  QTest::newRow("absolute paths kept in order") << QStringList{"/a/one.corvelin", "/b/two.corvelin"}
                                                << QStringList{"/a/one.corvelin", "/b/two.corvelin"};
  QTest::newRow("relative and untidy paths made absolute")
      << QStringList{"one.corvelin", "/a/./b/../two.corvelin"}
      << QStringList{here + "/one.corvelin", "/a/two.corvelin"};
  QTest::newRow("empty entries and repeats dropped")
      << QStringList{"", "/a/one.corvelin", "/a/../a/one.corvelin", "", "/b/two.corvelin", "/a/one.corvelin"}
      << QStringList{"/a/one.corvelin", "/b/two.corvelin"};
  QStringList many;
  for (int k = 0; k < 12; ++k)
    many << QStringLiteral("/lessons/%1.corvelin").arg(k);
  // Twelve entries; the row cuts something off only while maxRecentFiles is below that.
  QTest::newRow("at most the most recent") << many << QStringList(many.mid(0, SceneDocument::maxRecentFiles));
}

void SceneFileTest::recentFilesAreCleanedUp() {
  QFETCH(QStringList, given);
  QFETCH(QStringList, kept);
  Lab lab;
  QSignalSpy changes(lab.document, &SceneDocument::recentFilesChanged);
  lab.document->setRecentFiles(given);
  QCOMPARE(lab.document->recentFiles(), kept);
  QCOMPARE(changes.count(), 1);
  QCOMPARE(changes.at(0).at(0).toStringList(), kept);
  // Setting the same list again must not signal, so the count stays at 1.
  lab.document->setRecentFiles(kept);
  QCOMPARE(changes.count(), 1);
  const QList<QAction *> entries = lab.document->recentMenu()->actions();
  QCOMPARE(entries.size(), kept.size());
  // The first entry reads "&1 one.corvelin", where & makes the digit its shortcut. The name is
  // filled in by the last arg, so a % in it is left alone.
  for (int k = 0; k < kept.size(); ++k)
    QCOMPARE(entries[k]->text(), QStringLiteral("&%1 %2").arg(k + 1).arg(QFileInfo(kept[k]).fileName()));
}

void SceneFileTest::recentFilesFollowOpensAndSaves() {
  QTemporaryDir folder;
  const QString first = scenePath(folder, "first.corvelin"), second = scenePath(folder, "second.corvelin");
  Lab lab;
  QVERIFY(!lab.document->recentMenu()->isEnabled());
  QVERIFY(lab.document->saveTo(first));
  lab.edits.setCurve(CurveKind::Helix);
  QVERIFY(lab.document->saveTo(second));
  // The newest comes first, whether it was opened or saved.
  QCOMPARE(lab.document->recentFiles(), (QStringList{second, first}));
  QVERIFY(lab.document->recentMenu()->isEnabled());
  // A file that fails to open does not enter the list.
  QVERIFY(!lab.document->openFromCommandLine(scenePath(folder, "missing.corvelin")));
  QCOMPARE(lab.document->recentFiles(), (QStringList{second, first}));

  // The menu's second entry opens the first file.
  lab.document->recentMenu()->actions().at(1)->trigger();
  QCOMPARE(lab.document->fileName(), first);
  // The first file was saved before the change to Helix, so it brings back the default curve. The
  // save to the second file left no unsaved changes, so no question comes up.
  QCOMPARE(lab.scene.curve(), CurveKind::Line);
  QCOMPARE(lab.document->recentFiles(), (QStringList{first, second}));
}

void SceneFileTest::failedOpenOrSaveChangesNothing() {
  QTemporaryDir folder;
  const QString saved = scenePath(folder, "saved.corvelin");
  const QString bad = scenePath(folder, "bad.corvelin");
  ScratchFiles::write(bad, BadSceneFiles::goodSceneWith("\"samples\": 25", "\"samples\": 0"));
  Lab lab;
  QVERIFY(lab.document->saveTo(saved));
  // One edit after the save, so that the checks at the end can tell a kept unsaved change from a
  // scene that was reset.
  lab.edits.setCurve(CurveKind::Loop);
  const SceneState before = lab.scene.state();
  const QString title = lab.window.windowTitle();
  QSignalSpy failures(lab.document, &SceneDocument::failed);

  QByteArray said;
  {
    CapturedStandardError standardError;
    QVERIFY(!lab.document->openFromCommandLine(bad));
    QVERIFY(!lab.document->saveTo(folder.filePath(QStringLiteral("gone/lesson.corvelin"))));
    // Read while the capture is still in place; the checks follow outside the block, so that their
    // own output is not captured.
    said = standardError.text();
  }
  QCOMPARE(failures.count(), 2);
  const QString openMessage = failures.at(0).at(0).toString();
  const QString saveMessage = failures.at(1).at(0).toString();
  QCOMPARE(openMessage, QStringLiteral("Cannot open scene %1: \"samples\" is 0; it must be from 2 to 200").arg(bad));
  // Only the start is compared, as the reason after it comes from the failed write. The open
  // message is compared whole.
  QVERIFY2(saveMessage.startsWith(
               QStringLiteral("Cannot save scene %1: ").arg(folder.filePath(QStringLiteral("gone/lesson.corvelin")))),
           qPrintable(saveMessage));
  // Each failure is reported twice with the same words: by the signal and, behind the program's
  // name, on standard error.
  QCOMPARE(QString::fromLocal8Bit(said),
           QStringLiteral("corvelin-lab: %1\ncorvelin-lab: %2\n").arg(openMessage, saveMessage));

  QCOMPARE(lab.scene.curve(), before.curve);
  QCOMPARE(lab.scene.sampleCount(), before.sampleCount);
  QCOMPARE(lab.document->fileName(), saved);
  QCOMPARE(lab.document->recentFiles(), QStringList{saved});
  QCOMPARE(lab.window.windowTitle(), title);
  // Neither failure may mark the scene as saved or drop its history.
  QVERIFY(!lab.edits.undoStack()->isClean());
  QCOMPARE(lab.edits.undoStack()->count(), 1);
}

void SceneFileTest::openedSceneBringsItsCameraOrFramesTheCurve() {
  QTemporaryDir folder;
  const QString withCamera = scenePath(folder, "camera.corvelin");
  const QString without = scenePath(folder, "nocamera.corvelin");
  Lab lab;
  QVERIFY(lab.show());
  QSignalSpy fits(lab.document, &SceneDocument::fitViewRequested);
  qglviewer::Camera &camera = *lab.viewer->camera();
  camera.setPosition(qglviewer::Vec(0.5, -1.25, 3.0));
  camera.setOrientation(qglviewer::Quaternion(qglviewer::Vec(0.0, 1.0, 0.0), 0.3));
  camera.setPivotPoint(qglviewer::Vec(0.1, 0.0, 0.0));
  // The view is read back from the camera and not built from the numbers above, so that it holds
  // whatever the camera made of them.
  const CameraView saved = CameraConversion::viewOf(camera);
  QVERIFY(lab.document->saveTo(withCamera));
  SceneFileContents noCamera;
  noCamera.state.curve = CurveKind::Helix;
  QCOMPARE(SceneFile::write(without, noCamera), QString());

  // Moves the camera away from the saved view, so that the match below can come only from the
  // opened file.
  camera.setPosition(qglviewer::Vec(9.0, 9.0, 9.0));
  camera.setPivotPoint(qglviewer::Vec(-1.0, 0.0, 0.0));
  QVERIFY(lab.document->openFromCommandLine(withCamera));
  QVERIFY(CameraConversion::viewOf(camera) == saved);
  QCOMPARE(fits.count(), 0);

  QVERIFY(lab.document->openFromCommandLine(without));
  QCOMPARE(fits.count(), 1);
  // For a scene without a camera the document only asks for a fit and does not move the camera
  // itself. Nothing answers the signal here, so the earlier view is still in place.
  QVERIFY(CameraConversion::viewOf(camera) == saved);
}

void SceneFileTest::sceneOpenedBeforeTheFirstShowKeepsItsCamera() {
  QTemporaryDir folder;
  const QString path = scenePath(folder, "lesson.corvelin");
  ScratchFiles::write(path, BadSceneFiles::goodScene());
  const CameraView inFile = *SceneFile::read(path).contents->camera;

  // Saved before the first frame, the scene keeps the view it came with.
  const QString copy = scenePath(folder, "copy.corvelin");
  // Saves to a second file and reads that back. The pair holds whether both steps worked, and the
  // camera found in the copy, if there is one.
  auto savedCamera = [&copy](SceneDocument *document) {
    const bool saved = document->saveTo(copy);
    const SceneFile::ReadResult back = SceneFile::read(copy);
    return std::make_pair(saved && back.contents, back.contents ? back.contents->camera : std::nullopt);
  };

  Lab lab(new FramingViewer);
  QSignalSpy fits(lab.document, &SceneDocument::fitViewRequested);
  QVERIFY(lab.document->openFromCommandLine(path));
  const auto early = savedCamera(lab.document);
  QVERIFY(early.first);
  QVERIFY(early.second && *early.second == inFile);
  QVERIFY(lab.show());
  // The viewer becomes valid, and runs init, some time after the window is shown, so this waits
  // for it.
  QTRY_VERIFY(lab.viewer->isValid());
  // init has by now framed a scene of radius 4, so the file's view must have been applied after
  // it.
  QVERIFY(CameraConversion::viewOf(*lab.viewer->camera()) == inFile);

  Lab framing(new FramingViewer);
  QSignalSpy framingFits(framing.document, &SceneDocument::fitViewRequested);
  ScratchFiles::write(path, BadSceneFiles::goodSceneWithoutCamera());
  QVERIFY(framing.document->openFromCommandLine(path));
  const auto earlyFraming = savedCamera(framing.document);
  QVERIFY(earlyFraming.first);
  // With no view in the file and none framed yet, the copy must not record the camera's initial
  // state as if it belonged to the scene.
  QVERIFY(!earlyFraming.second);
  // The request waits for the first show: sent earlier, the fit would be overwritten by init.
  QCOMPARE(framingFits.count(), 0);
  QVERIFY(framing.show());
  QTRY_COMPARE(framingFits.count(), 1);
  // Checked last, so that a late request from the first window would have had time to arrive.
  QCOMPARE(fits.count(), 0);
}

QTEST_MAIN(SceneFileTest)
#include "tst_scenefile.moc"
