// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Scene files in Corvelin Lab's window and through the real program: the
// File menu's keys wherever the focus is, the question on closing with
// unsaved changes, messages in the window, the camera of an opened scene,
// and `corvelin-lab FILE` with every kind of bad file and with a good one.
#include "lab/labsettings.h"
#include "lab/cameraconversion.h"
#include "lab/messagebar.h"
#include "lab/picturegrabber.h"
#include "lab/scenedocument.h"
#include "labmodel/sceneedits.h"
#include "labmodel/scenefile.h"
#include "lab/sidepanel.h"
#include "tests/lab/model/badscenefiles.h"
#include "tests/lab/model/badscenerow.h"
#include "tests/lab/modalanswers.h"
#include "tests/lab/model/otheruser.h"
#include "tests/lab/model/scenechecks.h"
#include "tests/support/scratchfiles.h"
#include "tests/lab/shownlab.h"
#include "tests/support/x11window.h"

#include <QGLViewer/camera.h>

#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>

#include <X11/X.h>
#include <X11/keysym.h>
#include <sys/stat.h>
#include <unistd.h>

// The answers to the dialogs, given the file to choose in a file dialog.
using Answers = std::function<std::vector<ModalAnswers::Answer>(const QString &chosen)>;
// Lets the type travel in a QVariant, which the test tables need for a column of it and for
// fetching it.
Q_DECLARE_METATYPE(Answers)

namespace {

using ScratchFiles::listing;

// The environment variable puts another build of the program under test without compiling again;
// unset or empty, it gives way to the path compiled in.
QString program() {
  const QByteArray chosen = qgetenv("CORVELIN_LAB_PROGRAM");
  return chosen.isEmpty() ? QStringLiteral(CORVELIN_LAB_BINARY) : QString::fromLocal8Bit(chosen);
}

// Takes state and camera from the live window in the form a scene file holds, so that one
// comparison serves both.
SceneFileContents shownContents(LabWindow &window) {
  return {window.scene()->state(), CameraConversion::viewOf(*window.viewer()->camera())};
}

// A scene unlike the default, with a camera that looks at it.
SceneFileContents lessonContents() {
  SceneFileContents contents;
  SceneState &s = contents.state;
  s.curve = CurveKind::Helix;
  s.start = Vec3f(0.1f, 0.7f, -0.2f);
  s.end = Vec3f(-0.3f, 0.05f, 0.4f);
  // One parameterization is off among four that are on, so a reader that mixed up their places or
  // turned all of them on would be noticed.
  s.enabled = {true, true, false, true, true};
  s.exponents[int(Parameterization::EaseIn)] = 0.7;
  s.exponents[int(Parameterization::EaseOut)] = 2.5;
  s.u = 0.625;
  s.sampleCount = 17;
  s.passSeconds = 9.5;
  s.playbackMode = PlaybackMode::PingPong;
  CameraView camera;
  camera.position = {0.4, 0.9, 2.2};
  // A rotation needs a quaternion of length one, and this is one: 0.28² + 0.96² = 0.0784 + 0.9216
  // = 1. Other numbers could come back changed by a normalization and fail the exact comparisons.
  camera.orientation = {0.0, 0.28, 0.0, 0.96};
  camera.pivotPoint = {-0.1, 0.35, 0.1};
  camera.sceneCenter = {-0.1, 0.35, 0.1};
  camera.sceneRadius = 0.6;
  camera.fieldOfView = 0.8;
  camera.zNearCoefficient = 0.005;
  camera.zClippingCoefficient = 1.8;
  contents.camera = camera;
  return contents;
}

QString scenePath(const QTemporaryDir &folder, const char *name) {
  return folder.filePath(QString::fromLatin1(name));
}

// The lines the program itself wrote to standard error.
QStringList programLines(const QByteArray &standardError) {
  // Keeps what begins with the program's own prefix, so that warnings from the toolkit or a
  // graphics driver do not count. A message broken over two lines would lose its second part here
  // and then fail a comparison with the whole text.
  QStringList lines;
  for (const QString &line : QString::fromLocal8Bit(standardError).split(QLatin1Char('\n')))
    if (line.startsWith(QStringLiteral("corvelin-lab: ")))
      lines << line;
  return lines;
}

// The real program on a file, stopped (killed if need be) when it goes;
// its settings in a folder of its own.
struct RunningLab {
  // Starts the program but does not wait for it; the tests do that themselves, to report the
  // process's own error. The environment and, where asked for, the other user are set up before
  // the start, since a running process takes no such changes.
  explicit RunningLab(const QStringList &files, bool asNobody = false, const QString &nobodyHome = QString()) {
    QStringList command = QStringList{program()} + files;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Keeps the settings of whoever runs the tests out of the result, and lets a run begin with no
    // recent scenes.
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), settingsFolder.path());
    process.setProcessEnvironment(environment);
    if (asNobody) {
      // A temporary folder is open to its owner alone, while the program run as another user has
      // to create its settings inside. The call replaces the whole set of permissions, so the
      // owner's are named again.
      QFile::setPermissions(settingsFolder.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                       QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                                       QFileDevice::WriteOther | QFileDevice::ExeOther);
      OtherUser::runAsNobody(process, command, nobodyHome);
    }
    // Taking the first entry leaves just the arguments in the list. The list is passed by
    // reference, so the process sees it without the program's name, whichever argument is
    // evaluated first.
    process.start(command.takeFirst(), command);
  }

  // Reads the settings file directly, so it is meaningful once the program has ended and written
  // it. With no file or no such key the list is empty.
  QStringList recentScenes() const {
    QSettings settings(settingsFolder.filePath(QStringLiteral("Corvelin/corvelin-lab.conf")), QSettings::IniFormat);
    return settings.value(QLatin1String(LabSettings::recentScenesKey)).toStringList();
  }
  // A failed check returns from a test at once, with the program perhaps still running; this keeps
  // it from outliving the test. Waiting after the kill lets the process end before its object is
  // destroyed.
  ~RunningLab() {
    if (process.state() != QProcess::NotRunning) {
      process.kill();
      process.waitForFinished(5000);
    }
  }

  // Declared before the process, so destroyed after it: the folder goes when nothing can write to
  // it any longer.
  QTemporaryDir settingsFolder;
  QProcess process;
};

}  // namespace

// Most tests drive a window inside the test's own process and answer its dialogs through
// ModalAnswers; the last two start the real program and reach it through X11 and standard error.
// Where saving matters, the sample count tells scenes apart: a test saves first, then sets 42, so
// the number found in a file shows whether the edit was written.
class LabSceneFilesTest : public QObject {
  Q_OBJECT

private Q_SLOTS:
  void sceneKeysWorkWhereverTheFocusIs_data();
  void sceneKeysWorkWhereverTheFocusIs();
  void closingAsksAboutUnsavedChanges_data();
  void closingAsksAboutUnsavedChanges();
  void badFileShowsItsMessageInTheWindow_data();
  void badFileShowsItsMessageInTheWindow();
  void fileDialogsStartInTheLastFolderUsed_data();
  void fileDialogsStartInTheLastFolderUsed();
  void saveDialogsProposeANameFromTheScene_data();
  void saveDialogsProposeANameFromTheScene();
  void openedSceneComesWithItsCamera_data();
  void openedSceneComesWithItsCamera();
  void sceneWithoutCameraIsFramed();
  void editAfterAnOpenedCameraKeepsTheCurveInView();
  void programKeepsTheDefaultSceneOnABadFile_data();
  void programKeepsTheDefaultSceneOnABadFile();
  void programOpensAGoodFileAsItWasSaved();
};

void LabSceneFilesTest::sceneKeysWorkWhereverTheFocusIs_data() {
  QTest::addColumn<QKeySequence>("keys");
  QTest::addColumn<bool>("focusOnCheckBox");
  QTest::addColumn<Answers>("answers");
  QTest::addColumn<QString>("expectedFile");
  QTest::addColumn<int>("expectedSamples");
  using A = ModalAnswers;
  // The rows are built before the test has its folder, so they hold functions that make the
  // answers once the path is known. The number of answers is also the number of dialogs the test
  // expects.
  const Answers none = [](const QString &) { return std::vector<A::Answer>{}; };
  const Answers chosen = [](const QString &path) { return std::vector<A::Answer>{A::choose(path)}; };
  const QKeySequence save(Qt::CTRL | Qt::Key_S), saveAs(Qt::CTRL | Qt::SHIFT | Qt::Key_S), open(Qt::CTRL | Qt::Key_O);
  // 42 is the count the test sets after its first save, so finding it in the file proves a new
  // save. 25 is the count of the good scene, found after opening it in place of the edited one.
  QTest::newRow("save, focus in the viewer") << save << false << none << "lesson.corvelin" << 42;
  QTest::newRow("save, focus on a check box") << save << true << none << "lesson.corvelin" << 42;
  QTest::newRow("save as, focus in the viewer") << saveAs << false << chosen << "other.corvelin" << 42;
  QTest::newRow("save as, focus on a check box") << saveAs << true << chosen << "other.corvelin" << 42;
  QTest::newRow("open, unsaved changes discarded")
      << open << false << Answers([](const QString &path) {
           // The answers follow the order of the dialogs: first the question about unsaved
           // changes, then the choice of a file.
           return std::vector<A::Answer>{A::press(QMessageBox::Discard), A::choose(path)};
         })
      << "good.corvelin" << 25;
}

void LabSceneFilesTest::sceneKeysWorkWhereverTheFocusIs() {
  QFETCH(QKeySequence, keys);
  QFETCH(bool, focusOnCheckBox);
  QFETCH(Answers, answers);
  QFETCH(QString, expectedFile);
  QFETCH(int, expectedSamples);
  QTemporaryDir folder;
  const QString lesson = scenePath(folder, "lesson.corvelin");
  const QString expected = folder.filePath(expectedFile);
  ScratchFiles::write(scenePath(folder, "good.corvelin"), BadSceneFiles::goodScene());
  ShownLab lab;
  SceneDocument *document = lab.window->document();
  // Saved first and edited next, the scene has both a file name and an unsaved change. Save can
  // then do without a dialog, and Open has something to ask about.
  QVERIFY(document->saveTo(lesson));
  lab.window->edits()->setSampleCount(42);
  // Taken before the keys are pressed, as the measure for the same listing afterwards.
  const QStringList here = listing(QDir::currentPath());

  // The cast gives both branches one pointer type. A check box stands for a widget outside the
  // viewer, where the viewer's own key handling does not see the keys first.
  QWidget *focus = focusOnCheckBox ? static_cast<QWidget *>(lab.window->sidePanel()->findChild<QCheckBox *>())
                                   : lab.viewer;
  QVERIFY(focus);
  // A widget gets the keyboard focus only in the active window, and activation can take a moment,
  // hence the wait below before any key is sent.
  QApplication::setActiveWindow(lab.window);
  focus->setFocus();
  QTRY_VERIFY(focus->hasFocus());
  const std::vector<ModalAnswers::Answer> given = answers(expected);
  // In place before the keys are sent: the key event does not return while a dialog it opened is
  // waiting for an answer.
  ModalAnswers modal(given);
  QTest::keySequence(focus, keys);

  // Only the dialogs answered: no snapshot dialog of the viewer library,
  // and no picture written where the program runs.
  QCOMPARE(modal.dialogsSeen(), static_cast<int>(given.size()));
  QCOMPARE(listing(QDir::currentPath()), here);
  // One expectation serves all rows: Save keeps the name, Save as moves the document to the new
  // file, and Open takes the name of the file it read.
  QCOMPARE(document->fileName(), expected);
  QVERIFY(lab.window->edits()->undoStack()->isClean());
  QCOMPARE(lab.window->scene()->sampleCount(), expectedSamples);
  // Read back from the disk, since the window showing the right count does not prove that it was
  // written. In the row for Open it shows that the opened file still has its 25 samples and was
  // not overwritten by the discarded 42.
  const SceneFile::ReadResult written = SceneFile::read(expected);
  QVERIFY2(written.contents, qPrintable(written.error));
  QCOMPARE(written.contents->state.sampleCount, expectedSamples);
}

void LabSceneFilesTest::closingAsksAboutUnsavedChanges_data() {
  QTest::addColumn<bool>("changed");
  QTest::addColumn<Answers>("answers");
  QTest::addColumn<bool>("closes");
  QTest::addColumn<int>("samplesInFile");
  using A = ModalAnswers;
  // Makes the answers for one button; the path is ignored, as the scene already has a file and
  // saving asks for none.
  auto press = [](QMessageBox::StandardButton button) {
    return Answers([button](const QString &) { return std::vector<A::Answer>{A::press(button)}; });
  };
  // No answers means that no dialog may appear. The count of a default state is what the file got
  // from the save before the edit, so it also stands for "not written again" in the rows for
  // Cancel and Discard.
  QTest::newRow("no changes") << false << Answers([](const QString &) { return std::vector<A::Answer>{}; })
                              << true << SceneState{}.sampleCount;
  QTest::newRow("cancel") << true << press(QMessageBox::Cancel) << false << SceneState{}.sampleCount;
  QTest::newRow("discard") << true << press(QMessageBox::Discard) << true << SceneState{}.sampleCount;
  QTest::newRow("save") << true << press(QMessageBox::Save) << true << 42;
}

void LabSceneFilesTest::closingAsksAboutUnsavedChanges() {
  QFETCH(bool, changed);
  QFETCH(Answers, answers);
  QFETCH(bool, closes);
  QFETCH(int, samplesInFile);
  QTemporaryDir folder;
  const QString lesson = scenePath(folder, "lesson.corvelin");
  ShownLab lab;
  QVERIFY(lab.window->document()->saveTo(lesson));
  if (changed)
    lab.window->edits()->setSampleCount(42);

  // The number of answers is compared with the dialogs seen, so a question too many fails as
  // surely as a missing one.
  const std::vector<ModalAnswers::Answer> given = answers(lesson);
  ModalAnswers modal(given);
  // The question is asked within this call, and its result tells whether the window accepted the
  // close: false after Cancel, true otherwise.
  QCOMPARE(lab.window->close(), closes);
  QCOMPARE(modal.dialogsSeen(), static_cast<int>(given.size()));
  QCOMPARE(lab.window->isVisible(), !closes);
  // Save leaves 42 in the file. Discard closes the window just the same, so only the file tells
  // the two apart.
  QCOMPARE(SceneFile::read(lesson).contents->state.sampleCount, samplesInFile);
}

void LabSceneFilesTest::badFileShowsItsMessageInTheWindow_data() {
  QTest::addColumn<QByteArray>("curve");
  QTest::addColumn<QString>("shown");
  QTest::newRow("unknown curve") << QByteArray("\"spiral\"") << QStringLiteral("\"spiral\"");
  // The raw strings hold the backslashes themselves, so the file has JSON escapes, which stand for
  // a line break and an escape character once read. The message has to show them escaped again, or
  // they would break its line or act on a terminal.
  QTest::newRow("control characters") << QByteArray(R"("lo\nop\u001b[2J")") << QStringLiteral(R"("lo\nop\u001b[2J")");
}

void LabSceneFilesTest::badFileShowsItsMessageInTheWindow() {
  QFETCH(QByteArray, curve);
  QFETCH(QString, shown);
  QTemporaryDir folder;
  const QString bad = scenePath(folder, "bad.corvelin");
  const QString good = scenePath(folder, "good.corvelin");
  // Just the value of "curve" differs from the good scene, so the message can come from nothing
  // else in the file.
  ScratchFiles::write(bad, BadSceneFiles::goodSceneWith("\"curve\": \"loop\"", "\"curve\": " + curve));
  ScratchFiles::write(good, BadSceneFiles::goodScene());
  ShownLab lab;
  MessageBar *bar = lab.window->messageBar();
  QVERIFY(!bar->isVisible());

  QVERIFY(!lab.window->document()->openFromCommandLine(bad));
  QVERIFY(bar->isVisible());
  QCOMPARE(bar->text(), QStringLiteral("Cannot open scene %1: \"curve\" is %2; it must be one of "
                                       "\"line\", \"loop\", \"helix\", \"bezier\", \"spline\"")
                            .arg(bad, shown));
  // Still the title of an untitled scene: a failed open does not take over the file's name. The
  // [*] is the toolkit's place for the mark of unsaved changes, and windowTitle() returns it as
  // written.
  QCOMPARE(lab.window->windowTitle(), QStringLiteral("Corvelin Lab[*]"));
  // The camera is left out of the comparison, as the live window has one of its own while default
  // contents have none.
  SceneChecks::compare({lab.window->scene()->state(), std::nullopt}, SceneFileContents{});

  // Opening a good file next shows that the message goes away with a success and does not stay
  // over a scene it is not about.
  QVERIFY(lab.window->document()->openFromCommandLine(good));
  QVERIFY(!bar->isVisible());
  QCOMPARE(lab.window->statusBar()->currentMessage(), QStringLiteral("Opened good.corvelin"));
}

void LabSceneFilesTest::fileDialogsStartInTheLastFolderUsed_data() {
  QTest::addColumn<bool>("saved");       // the scene saved in "lesson"
  QTest::addColumn<QString>("recent");   // the last recent scene's folder, or none
  QTest::addColumn<QString>("expected");  // "home" or a folder's name
  QTest::newRow("nothing yet") << false << QString() << "home";
  QTest::newRow("a recent scene") << false << "older" << "older";
  // The test makes the folders "lesson" and "older" but not "gone", so here the recent path leads
  // nowhere and the dialogs fall back to the home folder.
  QTest::newRow("a recent scene whose folder is gone") << false << "gone" << "home";
  QTest::newRow("the scene's own file") << true << "older" << "lesson";
}

// Open and Save as start in the scene's folder, else in the folder of the
// last scene opened or saved, else at home: never in the folder the
// program was started from.
void LabSceneFilesTest::fileDialogsStartInTheLastFolderUsed() {
  QFETCH(bool, saved);
  QFETCH(QString, recent);
  QFETCH(QString, expected);
  QTemporaryDir folder;
  QDir root(folder.path());
  for (const char *name : {"lesson", "older"})
    QVERIFY(root.mkdir(QString::fromLatin1(name)));
  ShownLab lab;
  SceneDocument *document = lab.window->document();
  if (saved)
    QVERIFY(document->saveTo(root.filePath(QStringLiteral("lesson/lesson.corvelin"))));
  // Set after the save, with a scene in another folder: in the last row the two sources disagree,
  // and "lesson" can come only from the scene's own file. The recent scene itself does not exist;
  // its folder is what counts.
  if (!recent.isEmpty())
    document->setRecentFiles({root.filePath(recent + QStringLiteral("/older.corvelin"))});
  const QString wanted =
      expected == QLatin1String("home") ? QDir::homePath() : root.filePath(expected);

  QStringList started;
  // Notes the folder and cancels, so nothing is opened or saved and the second dialog starts from
  // the same state as the first.
  auto whereItStarts = [&started](QWidget *dialog) {
    auto *files = qobject_cast<QFileDialog *>(dialog);
    QVERIFY2(files, "expected a file dialog");
    started << files->directory().absolutePath();
    files->reject();
  };
  // One answer for each of the two dialogs below, with the same function for both; the list then
  // holds the folders in the order of the calls.
  ModalAnswers modal({whereItStarts, whereItStarts});
  document->chooseAndOpen();
  document->chooseAndSaveAs();
  QCOMPARE(modal.dialogsSeen(), 2);
  QCOMPARE(started, QStringList({wanted, wanted}));
}

void LabSceneFilesTest::saveDialogsProposeANameFromTheScene_data() {
  QTest::addColumn<CurveKind>("curve");
  QTest::addColumn<QString>("savedAs");  // the scene's file, or none
  QTest::addColumn<QString>("base");     // the name both dialogs offer
  QTest::newRow("untitled, the line") << CurveKind::Line << QString() << "line";
  QTest::newRow("untitled, the loop") << CurveKind::Loop << QString() << "loop";
  QTest::newRow("untitled, the helix") << CurveKind::Helix << QString() << "helix";
  QTest::newRow("saved, the file's name, not the curve's") << CurveKind::Loop << "lesson.corvelin" << "lesson";
  // Only the last suffix goes: "week 3.v2.corvelin" gives "week 3.v2", and the dialogs add
  // ".corvelin" or ".png" to that. Cutting at the first dot would leave "week 3".
  QTest::newRow("saved, dots and spaces in the name") << CurveKind::Line << "week 3.v2.corvelin" << "week 3.v2";
}

// Save scene as and Save picture offer a file named after the scene, in
// the folder each starts in.
void LabSceneFilesTest::saveDialogsProposeANameFromTheScene() {
  QFETCH(CurveKind, curve);
  QFETCH(QString, savedAs);
  QFETCH(QString, base);
  // Two folders, so that a dialog starting in the other one's folder is noticed.
  QTemporaryDir scenes, pictures;
  ShownLab lab;
  // Comes before the save, as an untitled scene is named after its curve. In the row that saves
  // the loop as "lesson", an offer of "loop" would show that the file's name was passed over.
  lab.window->edits()->setCurve(curve);
  SceneDocument *document = lab.window->document();
  if (!savedAs.isEmpty())
    QVERIFY(document->saveTo(scenes.filePath(savedAs)));
  // Without a file and without recent scenes the scene dialog starts at home. The picture dialog
  // goes by its own folder, set below, whether or not the scene was saved.
  const QString sceneFolder = savedAs.isEmpty() ? QDir::homePath() : QDir(scenes.path()).absolutePath();
  lab.window->pictures()->setFolder(pictures.path());

  QString offeredScene, offeredPicture;
  // The answers are in the order of the calls below. The picture dialog is not a plain file
  // dialog, so its offer is read from its line edit.
  ModalAnswers modal({[&offeredScene](QWidget *dialog) {
                        auto *files = qobject_cast<QFileDialog *>(dialog);
                        QVERIFY2(files, "expected a file dialog");
                        offeredScene = files->selectedFiles().value(0);
                        files->reject();
                      },
                      [&offeredPicture](QWidget *dialog) {
                        offeredPicture = dialog->findChild<QLineEdit *>(QStringLiteral("pictureFile"))->text();
                        qobject_cast<QDialog *>(dialog)->reject();
                      }});
  document->chooseAndSaveAs();
  lab.window->pictures()->chooseAndSave();
  QCOMPARE(modal.dialogsSeen(), 2);
  QCOMPARE(offeredScene, QDir(sceneFolder).filePath(base + QStringLiteral(".corvelin")));
  QCOMPARE(offeredPicture, QDir(QDir(pictures.path()).absolutePath()).filePath(base + QStringLiteral(".png")));
}

void LabSceneFilesTest::openedSceneComesWithItsCamera_data() {
  QTest::addColumn<bool>("beforeShown");
  QTest::newRow("opened before the window is shown") << true;
  QTest::newRow("opened in the shown window") << false;
}

void LabSceneFilesTest::openedSceneComesWithItsCamera() {
  QFETCH(bool, beforeShown);
  QTemporaryDir folder;
  const QString path = scenePath(folder, "lesson.corvelin");
  const SceneFileContents lesson = lessonContents();
  // Writing returns the error as text, so an empty string means success and a failure shows its
  // reason in the test's output.
  QCOMPARE(SceneFile::write(path, lesson), QString());

  // Built by hand and not through ShownLab, because one row has to open the file before the window
  // is shown.
  LabWindow window;
  if (beforeShown)
    QVERIFY(window.document()->openFromCommandLine(path));
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  QTRY_VERIFY(window.viewer()->isValid());
  if (!beforeShown) {
    // Moves the camera away first, so that the match below has to come from opening the file.
    window.viewer()->camera()->setPosition(qglviewer::Vec(5.0, 5.0, 5.0));
    QVERIFY(window.document()->openFromCommandLine(path));
  }
  // The viewer frames the curve when first shown; the scene's camera comes
  // after.
  QTRY_VERIFY(CameraConversion::viewOf(*window.viewer()->camera()) == *lesson.camera);
  SceneChecks::compare(shownContents(window), lesson);
}

void LabSceneFilesTest::sceneWithoutCameraIsFramed() {
  QTemporaryDir folder;
  const QString path = scenePath(folder, "lesson.corvelin");
  ScratchFiles::write(path, BadSceneFiles::goodSceneWithoutCamera());
  ShownLab lab;
  // Far from any framed view. Had opening left the camera here, the fit below would move it a long
  // way and the two views would differ by much more than the tolerance.
  lab.viewer->camera()->setPosition(qglviewer::Vec(40.0, -30.0, 80.0));

  QVERIFY(lab.window->document()->openFromCommandLine(path));
  const CameraView opened = CameraConversion::viewOf(*lab.viewer->camera());
  // Framed again from the framed place: the same view, to rounding (a move
  // under the library's constraints adds the step to where it starts).
  lab.window->fitViewAction()->trigger();
  SceneChecks::compareNear(CameraConversion::viewOf(*lab.viewer->camera()), opened, 1e-9);
}

void LabSceneFilesTest::editAfterAnOpenedCameraKeepsTheCurveInView() {
  QTemporaryDir folder;
  const QString path = scenePath(folder, "lesson.corvelin");
  QCOMPARE(SceneFile::write(path, lessonContents()), QString());
  ShownLab lab;
  QVERIFY(lab.window->document()->openFromCommandLine(path));
  // The file's curve has to be drawn once before the edit; without that, the case of a sphere left
  // over from the last drawn curve would not arise.
  lab.renderFrame();
  // A reference, so the checks at the end read the camera as it is after the fit, while the centre
  // and radius below are copies from before it.
  const qglviewer::Camera &camera = *lab.viewer->camera();

  // The file's camera brings the file's sphere; once the file's curve has
  // been drawn, an edit puts the sphere, which the clipping planes follow,
  // around the new curve, not the one drawn last.
  lab.window->edits()->setCurve(CurveKind::Loop);
  const qglviewer::Vec centre = camera.sceneCenter();
  const double radius = camera.sceneRadius();
  // Fitting the view serves as the measure: it puts the sphere around the current curve. If the
  // edit has already done so, centre and radius stay exactly the same.
  lab.window->fitViewAction()->trigger();
  QCOMPARE(centre, camera.sceneCenter());
  QCOMPARE(radius, camera.sceneRadius());
}

void LabSceneFilesTest::programKeepsTheDefaultSceneOnABadFile_data() { BadSceneRow::addRows(); }

void LabSceneFilesTest::programKeepsTheDefaultSceneOnABadFile() {
  BadSceneRow row;
  const BadSceneFiles::Case &bad = row.bad();
  const QString &path = row.path();
  QVERIFY(row.isWatched());
  QTemporaryDir home;

  // Permissions do not keep root from reading a file, so for an unreadable one the program runs as
  // another user when the tests run as root. Any other user is refused without that help.
  RunningLab lab({path}, bad.unreadable && geteuid() == 0, home.path());
  QVERIFY2(lab.process.waitForStarted(5000), qPrintable(lab.process.errorString()));
  // Untitled: the default scene.
  const X11Window window = X11Window::find(QStringLiteral("Corvelin Lab"), lab.process.processId(), 30000);
  QVERIFY2(window.isValid(), "no window of the default scene appeared");
  // A short wait, so that a program which shows its window and then fails at once is caught here
  // and not taken for one that closed as asked.
  QTest::qWait(200);
  QCOMPARE(lab.process.state(), QProcess::Running);
  window.requestClose();
  QVERIFY2(lab.process.waitForFinished(10000), "the program did not end when its window was closed");
  QCOMPARE(lab.process.exitStatus(), QProcess::NormalExit);
  QCOMPARE(lab.process.exitCode(), 0);

  // Read after the program has ended, so the text is complete. Exactly one line is wanted: the
  // message must neither be repeated nor be split.
  const QStringList said = programLines(lab.process.readAllStandardError());
  QCOMPARE(said.size(), 1);
  SceneChecks::checkPrintable(said[0]);
  // A check that fails inside the helper returns from the helper alone, so the test has to ask
  // before it goes on.
  if (QTest::currentTestFailed())
    return;
  QVERIFY2(said[0].startsWith(QStringLiteral("corvelin-lab: Cannot open scene %1: ").arg(path)), qPrintable(said[0]));
  QVERIFY2(said[0].contains(bad.expected), qPrintable(said[0]));
  row.checkUntouched();
  // A file that could not be opened does not enter the recent scenes, where it would be offered
  // again.
  QCOMPARE(lab.recentScenes(), QStringList());
}

void LabSceneFilesTest::programOpensAGoodFileAsItWasSaved() {
  QTemporaryDir folder;
  const QString path = scenePath(folder, "lesson.corvelin");
  QCOMPARE(SceneFile::write(path, lessonContents()), QString());
  QFile file(path);
  QVERIFY(file.open(QIODevice::ReadOnly));
  // The bytes from before the program starts, kept to compare with what it saves. The file is
  // closed so that the same object can open the path again later.
  const QByteArray saved = file.readAll();
  file.close();
  struct stat status;
  QCOMPARE(stat(QFile::encodeName(path).constData(), &status), 0);
  const ino_t savedFile = status.st_ino;

  // One scene at a time: the first named.
  const QString second = scenePath(folder, "second.corvelin");
  ScratchFiles::write(second, BadSceneFiles::goodScene());
  RunningLab lab({path, second});
  QVERIFY2(lab.process.waitForStarted(5000), qPrintable(lab.process.errorString()));
  // Titled with the file, no unsaved changes.
  const X11Window window =
      X11Window::find(QStringLiteral("lesson.corvelin — Corvelin Lab"), lab.process.processId(), 30000);
  QVERIFY2(window.isValid(), "no window named after the scene appeared");

  // Saved again at once, the file comes back byte for byte: the program
  // holds every value of the file, its camera included. A save replaces
  // the file, so its inode tells when it happened.
  bool rewritten = false;
  // The window may exist before it takes keys, so Ctrl+S is sent again every 250 ms, up to 20
  // times or about 5 seconds. Saving twice does no harm, as the scene does not change in between.
  for (int attempt = 0; attempt < 20 && !rewritten; ++attempt) {
    window.sendKey(XK_s, ControlMask);
    QTest::qWait(250);
    rewritten = stat(QFile::encodeName(path).constData(), &status) == 0 && status.st_ino != savedFile;
  }
  QVERIFY2(rewritten, "Ctrl+S did not save the scene");
  // Opened anew by its path, which now leads to the file that replaced the first one.
  QVERIFY(file.open(QIODevice::ReadOnly));
  QCOMPARE(file.readAll(), saved);

  window.requestClose();
  QVERIFY2(lab.process.waitForFinished(10000), "the program did not end when its window was closed");
  QCOMPARE(lab.process.exitCode(), 0);
  // Compares the whole list, so the note about the second file must be the program's only message;
  // a complaint about the first file would fail here too.
  QCOMPARE(programLines(lab.process.readAllStandardError()),
           QStringList{QStringLiteral("corvelin-lab: opens one scene at a time; %1 is not opened").arg(second)});
  // Kept for the next run.
  QCOMPARE(lab.recentScenes(), QStringList{path});
}

QTEST_MAIN(LabSceneFilesTest)
#include "tst_labscenefiles.moc"
