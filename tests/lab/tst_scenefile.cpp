// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The Lab's scene files in the Lab's window: the file actions (unsaved
// changes, title, recent files, failures in the message bar) and the camera
// that a file brings to the viewer. Reading and writing the files alone is
// tested without a window, in model/tst_scenefilereader.cpp.
#include "labmodel/cameraview.h"
#include "lab/cameraconversion.h"
#include "labmodel/labscene.h"
#include "lab/scenedocument.h"
#include "labmodel/sceneedits.h"
#include "labmodel/scenefile.h"
#include "tests/lab/model/badscenefiles.h"
#include "tests/lab/model/capturedstandarderror.h"
#include "tests/lab/modalanswers.h"
#include "tests/support/scratchfiles.h"

#include <QGLViewer/camera.h>
#include <QGLViewer/qglviewer.h>

#include <QAction>
#include <QDir>
#include <QMenu>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include <cstring>

// The answers to the dialogs, given the file to choose in a file dialog.
using Answers = std::function<std::vector<ModalAnswers::Answer>(const QString &chosen)>;
// Lets Qt Test hold this std::function type in a data column. The rows store functions because the
// file to choose lies in a temporary folder that exists only once the test body runs.
Q_DECLARE_METATYPE(Answers)

namespace {

// Gives the exact bit pattern of a double. QCOMPARE on two doubles allows a small relative error,
// so comparing these integers instead demands identity, down to telling 0.0 from -0.0.
quint64 bitsOf(double value) {
  quint64 bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

// A window with the Lab's scene, its edits, a viewer and the file actions.
struct Lab {
  // The layout makes the window the viewer's parent, so the window deletes the viewer and a test
  // can pass a bare new.
  explicit Lab(QGLViewer *labViewer = new QGLViewer) : viewer(labViewer) {
    auto *layout = new QVBoxLayout(&window);
    layout->addWidget(viewer);
    document = new SceneDocument(&scene, &edits, &window, viewer);
    window.resize(480, 360);
  }

  bool show() {
    window.show();
    return QTest::qWaitForWindowExposed(&window);
  }

  QWidget window;
  LabScene scene;
  // Holds a pointer to scene, so scene has to stay declared before it.
  SceneEdits edits{&scene};
  QGLViewer *viewer;
  SceneDocument *document;
};

// A viewer that sets its camera up when it is first shown, as the Lab's does.
class FramingViewer : public QGLViewer {
protected:
  // QGLViewer calls this once, when the OpenGL context is first ready. showEntireScene() moves the
  // camera, so a view set before the first show is lost here unless it is applied again
  // afterwards.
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

// Qt Test runs the private slots in order of declaration and feeds each test from the slot of the
// same name ending in _data, once per row. Each test that needs a window builds its own Lab, so no
// state passes between tests.
class SceneFileTest : public QObject {
  Q_OBJECT

private Q_SLOTS:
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

void SceneFileTest::cameraViewComesBackIdentical() {
  qglviewer::Camera original, copy;
  // Both cameras get the same screen size because the projection depends on the aspect ratio;
  // different sizes would make the matrices differ for a reason unrelated to the view.
  for (qglviewer::Camera *camera : {&original, &copy})
    camera->setScreenWidthAndHeight(640, 480);
  original.setSceneRadius(2.5);
  original.setSceneCenter(qglviewer::Vec(0.3, -0.2, 0.1));
  original.setFieldOfView(0.7);
  original.setZNearCoefficient(0.01);
  original.setZClippingCoefficient(2.0);
  original.setPosition(qglviewer::Vec(1.5, -4.0, 2.25));
  original.setOrientation(qglviewer::Quaternion(qglviewer::Vec(1.0, 2.0, 3.0).unit(), 0.8));
  // Has to follow setSceneCenter(), which also moves the pivot point to the new centre.
  original.setPivotPoint(qglviewer::Vec(0.5, 0.1, -0.4));
  // The copy starts with another type, radius and position, so the checks cannot pass merely
  // because two fresh cameras agree.
  copy.setType(qglviewer::Camera::ORTHOGRAPHIC);
  copy.setSceneRadius(7.0);
  copy.setPosition(qglviewer::Vec(-3.0, 0.0, 9.0));

  CameraConversion::apply(CameraConversion::viewOf(original), copy);
  QVERIFY(CameraConversion::viewOf(copy) == CameraConversion::viewOf(original));
  QCOMPARE(copy.type(), qglviewer::Camera::PERSPECTIVE);
  // The matrices are a check independent of CameraView: a property that viewOf() left out would be
  // missing from both views and go unnoticed above, but would show here if it affects the picture.
  GLdouble originalMatrix[16], copyMatrix[16];
  original.getModelViewProjectionMatrix(originalMatrix);
  copy.getModelViewProjectionMatrix(copyMatrix);
  for (int k = 0; k < 16; ++k)
    QCOMPARE(bitsOf(copyMatrix[k]), bitsOf(originalMatrix[k]));
}

// The first three columns set the scene up: saved to a file beforehand, edited since, folder
// removed. goesOn is what maybeSave() must return, and saved tells whether the edit must have
// reached the file.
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
    // The button is captured by value because the function is called long after press() has
    // returned.
    return [button](const QString &) { return std::vector<A::Answer>{A::press(button)}; };
  };
  // The explicit Answers(...) is needed in the rows: a cell must have exactly the column's type,
  // and a bare lambda has a type of its own.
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
  // The only answer is Save, so a failed save must not bring up a second dialog. maybeSave()
  // returns false, which keeps the caller from going on and losing the edit.
  QTest::newRow("save fails") << true << true << true << Answers(press(QMessageBox::Save)) << false << false;
}

void SceneFileTest::unsavedChangesAreAskedAbout() {
  QFETCH(bool, titled);
  QFETCH(bool, changed);
  QFETCH(bool, folderGone);
  QFETCH(Answers, answers);
  QFETCH(bool, goesOn);
  QFETCH(bool, saved);
  QTemporaryDir folder;
  // The file goes in a subfolder so that its folder can be removed while the temporary folder
  // stays.
  QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("lessons")));
  const QString path = folder.filePath(QStringLiteral("lessons/lesson.corvelin"));
  Lab lab;
  QVERIFY(lab.show());
  if (titled)
    QVERIFY(lab.document->saveTo(path));
  // Edited after the save, because saving marks the undo stack clean; the other way round there
  // would be nothing to ask about.
  if (changed)
    lab.edits.setSampleCount(42);
  if (folderGone)
    QVERIFY(QDir(folder.filePath(QStringLiteral("lessons"))).removeRecursively());

  const std::vector<ModalAnswers::Answer> given = answers(path);
  // Set up before maybeSave(), which does not return while a modal dialog waits for its answer.
  ModalAnswers modal(given);
  QCOMPARE(lab.document->maybeSave(), goesOn);
  // Catches a missing question as well as an extra one: no dialog for "no changes", one for
  // "discard", two when a file is also chosen.
  QCOMPARE(modal.dialogsSeen(), static_cast<int>(given.size()));
  // After Discard the stack is still not clean although maybeSave() returned true: it only gives
  // leave to go on and leaves dropping the edit to the caller.
  QCOMPARE(lab.edits.undoStack()->isClean(), !changed || saved);
  if (saved) {
    const SceneFile::ReadResult back = SceneFile::read(path);
    QVERIFY2(back.contents, qPrintable(back.error));
    QCOMPARE(back.contents->state.sampleCount, 42);
    QCOMPARE(lab.document->fileName(), path);
  } else if (titled && !folderGone) {
    // After Discard, Cancel or Escape the file must still hold the default sample count from the
    // first save, not 42. With the folder gone there is no file to read.
    QCOMPARE(SceneFile::read(path).contents->state.sampleCount, SceneState{}.sampleCount);
  }
}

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
  // One edit in a scene without a file: enough to be asked about, and a curve that differs from
  // the Loop in the other file.
  lab.edits.setCurve(CurveKind::Helix);

  const std::vector<ModalAnswers::Answer> given = answers(other);
  ModalAnswers modal(given);
  // trigger() returns nothing, so for the dialog rows the outcome shows only in the state checked
  // below. The direct rows check the return value as well.
  if (throughDialog)
    lab.document->openAction()->trigger();
  else
    QCOMPARE(lab.document->open(other), opened);
  // For "open dialog, cancel" the count is one, so the file dialog must not appear once the
  // question has been cancelled.
  QCOMPARE(modal.dialogsSeen(), static_cast<int>(given.size()));
  QCOMPARE(lab.scene.curve(), opened ? CurveKind::Loop : CurveKind::Helix);
  QCOMPARE(lab.document->fileName(), opened ? other : QString());
  QCOMPARE(lab.edits.undoStack()->isClean(), opened);
  // A clean stack could still hold old steps. The count shows that opening empties the history,
  // while a refused opening keeps the one edit.
  QCOMPARE(lab.edits.undoStack()->count(), opened ? 0 : 1);
}

void SceneFileTest::titleNamesTheFileAndUnsavedChanges() {
  QTemporaryDir folder;
  Lab lab;
  // Qt shows an asterisk in place of [*] while the window is modified, but windowTitle() returns
  // the text with the placeholder, so the title and the modified flag are checked separately.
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
  // The save marked the state after one step as clean. Undoing to step 0 leaves it and redoing to
  // step 1 reaches it again, so the flag follows the position in the history.
  QVERIFY(lab.window.isWindowModified());
  lab.edits.undoStack()->redo();
  QVERIFY(!lab.window.isWindowModified());

  // Leaves an unsaved edit in place. openFromCommandLine() must still succeed without a question,
  // as no ModalAnswers is there to answer one.
  lab.edits.setSampleCount(31);
  ScratchFiles::write(scenePath(folder, "second.corvelin"), BadSceneFiles::goodScene());
  QVERIFY(lab.document->openFromCommandLine(scenePath(folder, "second.corvelin")));
  QCOMPARE(lab.window.windowTitle(), QStringLiteral("second.corvelin[*] — Corvelin Lab"));
  QVERIFY(!lab.window.isWindowModified());
}

void SceneFileTest::recentFilesAreCleanedUp_data() {
  QTest::addColumn<QStringList>("given");
  QTest::addColumn<QStringList>("kept");
  // Relative paths are expected to be resolved against the current folder.
  const QString here = QDir::currentPath();
  QTest::newRow("absolute paths kept in order") << QStringList{"/a/one.corvelin", "/b/two.corvelin"}
                                                << QStringList{"/a/one.corvelin", "/b/two.corvelin"};
  QTest::newRow("relative and untidy paths made absolute")
      << QStringList{"one.corvelin", "/a/./b/../two.corvelin"}
      << QStringList{here + "/one.corvelin", "/a/two.corvelin"};
  // Repeats are found after tidying: "/a/../a/one.corvelin" becomes "/a/one.corvelin" and counts
  // as the same file. The first occurrence keeps its place.
  QTest::newRow("empty entries and repeats dropped")
      << QStringList{"", "/a/one.corvelin", "/a/../a/one.corvelin", "", "/b/two.corvelin", "/a/one.corvelin"}
      << QStringList{"/a/one.corvelin", "/b/two.corvelin"};
  QStringList many;
  for (int k = 0; k < 12; ++k)
    many << QStringLiteral("/lessons/%1.corvelin").arg(k);
  // The list runs from newest to oldest, so the cut keeps its front. The row tests the limit only
  // while maxRecentFiles is below the 12 paths given.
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
  // Setting the list it already has must not signal again. This works for every row because kept
  // is already tidy and comes through unchanged.
  lab.document->setRecentFiles(kept);
  QCOMPARE(changes.count(), 1);
  const QList<QAction *> entries = lab.document->recentMenu()->actions();
  QCOMPARE(entries.size(), kept.size());
  // Entries are numbered from 1 with the digit as keyboard mnemonic, and show the file name
  // without its folder: "&1 one.corvelin".
  for (int k = 0; k < kept.size(); ++k)
    QCOMPARE(entries[k]->text(), QStringLiteral("&%1 %2").arg(k + 1).arg(QFileInfo(kept[k]).fileName()));
}

void SceneFileTest::recentFilesFollowOpensAndSaves() {
  QTemporaryDir folder;
  const QString first = scenePath(folder, "first.corvelin"), second = scenePath(folder, "second.corvelin");
  Lab lab;
  QVERIFY(!lab.document->recentMenu()->isEnabled());
  // Saved with the default curve, Line, before the change to Helix, so the curve tells later which
  // of the two files was loaded.
  QVERIFY(lab.document->saveTo(first));
  lab.edits.setCurve(CurveKind::Helix);
  QVERIFY(lab.document->saveTo(second));
  QCOMPARE(lab.document->recentFiles(), (QStringList{second, first}));
  QVERIFY(lab.document->recentMenu()->isEnabled());
  QVERIFY(!lab.document->openFromCommandLine(scenePath(folder, "missing.corvelin")));
  // A file that could not be opened must not enter the list.
  QCOMPARE(lab.document->recentFiles(), (QStringList{second, first}));

  // The menu's second entry opens the first file.
  lab.document->recentMenu()->actions().at(1)->trigger();
  QCOMPARE(lab.document->fileName(), first);
  QCOMPARE(lab.scene.curve(), CurveKind::Line);
  // Opening a listed file moves it to the front and does not list it twice.
  QCOMPARE(lab.document->recentFiles(), (QStringList{first, second}));
}

void SceneFileTest::failedOpenOrSaveChangesNothing() {
  QTemporaryDir folder;
  const QString saved = scenePath(folder, "saved.corvelin");
  const QString bad = scenePath(folder, "bad.corvelin");
  // Zero samples lie below the permitted 2 to 200, so the file is readable but its contents are
  // refused.
  ScratchFiles::write(bad, BadSceneFiles::goodSceneWith("\"samples\": 25", "\"samples\": 0"));
  Lab lab;
  QVERIFY(lab.document->saveTo(saved));
  // An unsaved edit on top of a saved scene, so that there is a curve, a file name, a modified
  // state and an undo step to lose.
  lab.edits.setCurve(CurveKind::Loop);
  const SceneState before = lab.scene.state();
  const QString title = lab.window.windowTitle();
  QSignalSpy failures(lab.document, &SceneDocument::failed);

  QByteArray said;
  {
    // The block limits the capture to the two failing calls; the text is copied to said before the
    // object goes.
    CapturedStandardError standardError;
    QVERIFY(!lab.document->openFromCommandLine(bad));
    // The folder "gone" is never created, so the file cannot be written.
    QVERIFY(!lab.document->saveTo(folder.filePath(QStringLiteral("gone/lesson.corvelin"))));
    said = standardError.text();
  }
  QCOMPARE(failures.count(), 2);
  const QString openMessage = failures.at(0).at(0).toString();
  const QString saveMessage = failures.at(1).at(0).toString();
  QCOMPARE(openMessage, QStringLiteral("Cannot open scene %1: \"samples\" is 0; it must be from 2 to 200").arg(bad));
  // Only the start is compared; the reason that follows is not fixed here.
  QVERIFY2(saveMessage.startsWith(
               QStringLiteral("Cannot save scene %1: ").arg(folder.filePath(QStringLiteral("gone/lesson.corvelin")))),
           qPrintable(saveMessage));
  // Each failure must appear both as a signal and as one line on standard error with the same
  // text. The two-argument arg() fills both places in one pass, so a percent sign in the first
  // message cannot be taken for a marker.
  QCOMPARE(QString::fromLocal8Bit(said),
           QStringLiteral("corvelin-lab: %1\ncorvelin-lab: %2\n").arg(openMessage, saveMessage));

  QCOMPARE(lab.scene.curve(), before.curve);
  QCOMPARE(lab.scene.sampleCount(), before.sampleCount);
  QCOMPARE(lab.document->fileName(), saved);
  QCOMPARE(lab.document->recentFiles(), QStringList{saved});
  QCOMPARE(lab.window.windowTitle(), title);
  QVERIFY(!lab.edits.undoStack()->isClean());
  QCOMPARE(lab.edits.undoStack()->count(), 1);
}

void SceneFileTest::openedSceneBringsItsCameraOrFramesTheCurve() {
  QTemporaryDir folder;
  const QString withCamera = scenePath(folder, "camera.corvelin");
  const QString without = scenePath(folder, "nocamera.corvelin");
  Lab lab;
  QVERIFY(lab.show());
  // Created after the first show, so that only requests caused by the openings below are counted.
  QSignalSpy fits(lab.document, &SceneDocument::fitViewRequested);
  qglviewer::Camera &camera = *lab.viewer->camera();
  camera.setPosition(qglviewer::Vec(0.5, -1.25, 3.0));
  camera.setOrientation(qglviewer::Quaternion(qglviewer::Vec(0.0, 1.0, 0.0), 0.3));
  camera.setPivotPoint(qglviewer::Vec(0.1, 0.0, 0.0));
  const CameraView saved = CameraConversion::viewOf(camera);
  QVERIFY(lab.document->saveTo(withCamera));
  // Written directly with SceneFile, with the camera left unset, to get a file that brings no
  // view.
  SceneFileContents noCamera;
  noCamera.state.curve = CurveKind::Helix;
  QCOMPARE(SceneFile::write(without, noCamera), QString());

  // Moves the camera away from the saved view, so the comparison after opening can only pass if
  // the file's view was applied.
  camera.setPosition(qglviewer::Vec(9.0, 9.0, 9.0));
  camera.setPivotPoint(qglviewer::Vec(-1.0, 0.0, 0.0));
  QVERIFY(lab.document->openFromCommandLine(withCamera));
  QVERIFY(CameraConversion::viewOf(camera) == saved);
  QCOMPARE(fits.count(), 0);

  QVERIFY(lab.document->openFromCommandLine(without));
  QCOMPARE(fits.count(), 1);
  // Nothing in this test is connected to fitViewRequested, so the camera must stay where the
  // previous file put it: the document asks for the framing and does not move the camera itself.
  QVERIFY(CameraConversion::viewOf(camera) == saved);
}

void SceneFileTest::sceneOpenedBeforeTheFirstShowKeepsItsCamera() {
  QTemporaryDir folder;
  const QString path = scenePath(folder, "lesson.corvelin");
  ScratchFiles::write(path, BadSceneFiles::goodScene());
  // Read without a viewer, as the reference for what the document and the camera must hold later.
  const CameraView inFile = *SceneFile::read(path).contents->camera;

  // Saved before the first frame, the scene keeps the view it came with.
  const QString copy = scenePath(folder, "copy.corvelin");
  // Saves and reads back. The first value tells whether both steps worked, so that an empty camera
  // in the second means a file without one and not a failed read.
  auto savedCamera = [&copy](SceneDocument *document) {
    const bool saved = document->saveTo(copy);
    const SceneFile::ReadResult back = SceneFile::read(copy);
    return std::make_pair(saved && back.contents, back.contents ? back.contents->camera : std::nullopt);
  };

  Lab lab(new FramingViewer);
  QSignalSpy fits(lab.document, &SceneDocument::fitViewRequested);
  QVERIFY(lab.document->openFromCommandLine(path));
  // The viewer has not run init() yet, so its camera is not the view of this scene; the save must
  // write the one from the file.
  const auto early = savedCamera(lab.document);
  QVERIFY(early.first);
  QVERIFY(early.second && *early.second == inFile);
  QVERIFY(lab.show());
  // Exposure of the window does not promise that the OpenGL context is ready, so this waits for
  // it.
  QTRY_VERIFY(lab.viewer->isValid());
  // init() has framed the scene by now, so equality means that the file's view won over that
  // framing.
  QVERIFY(CameraConversion::viewOf(*lab.viewer->camera()) == inFile);

  Lab framing(new FramingViewer);
  QSignalSpy framingFits(framing.document, &SceneDocument::fitViewRequested);
  ScratchFiles::write(path, BadSceneFiles::goodSceneWithoutCamera());
  QVERIFY(framing.document->openFromCommandLine(path));
  const auto earlyFraming = savedCamera(framing.document);
  QVERIFY(earlyFraming.first);
  // Without a camera in the file, an early save must leave it out too; storing the viewer's
  // untouched default would stop the curve from being framed on the next opening.
  QVERIFY(!earlyFraming.second);
  // The request has to wait for the first show, since init() would override a framing done
  // earlier. It then comes exactly once.
  QCOMPARE(framingFits.count(), 0);
  QVERIFY(framing.show());
  QTRY_COMPARE(framingFits.count(), 1);
  // Checked last, so it also covers the first window's show: a scene with its own camera never
  // asks for framing.
  QCOMPARE(fits.count(), 0);
}

// Supplies main() with an application object, which widgets need. The moc output is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(SceneFileTest)
#include "tst_scenefile.moc"
