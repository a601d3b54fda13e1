// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The real program, started as a user would in a folder of its own, with
// whatever lies there under the state file's name, or on a display named
// by the toolkit's options: it must start, show "Init", draw, hold one
// connection to the display, close cleanly when its window is closed, and
// write nothing.
#include "tests/classic/realprogram.h"
#include "tests/support/scratchfiles.h"
#include "tests/support/testprocesses.h"
#include "tests/classic/shownwindow.h"
#include "tests/support/x11window.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using ScratchFiles::listing;
using ScratchFiles::write;

using Setup = std::function<void(const QString &path)>;

// Kills the process, if it still runs, when the guard goes: a test that
// fails leaves no program behind.
auto killedAtTheEnd(QProcess &process) {
  return qScopeGuard([&process] {
    if (process.state() != QProcess::NotRunning) {
      process.kill();
      process.waitForFinished(5000);
    }
  });
}

// A state file as the viewer library writes it, with every number of the
// camera and frame fields replaced.
QByteArray stateWithNumbers(const char *number) {
  QByteArray xml =
      "<!DOCTYPE QGLVIEWER>\n<QGLViewer version=\"2.8.0\">\n"
      " <State stereo=\"false\"><foregroundColor blue=\"180\" red=\"180\" green=\"180\"/>"
      "<backgroundColor blue=\"210\" red=\"210\" green=\"210\"/></State>\n"
      " <Display axisIsDrawn=\"false\" FPSIsDisplayed=\"false\" cameraIsEdited=\"false\" gridIsDrawn=\"false\"/>\n"
      " <Camera>\n"
      "  <Parameters Type=\"PERSPECTIVE\" orthoCoef=\"N\" zNearCoefficient=\"N\" fieldOfView=\"N\" zClippingCoefficient=\"N\" sceneRadius=\"N\">"
      "<SceneCenter y=\"N\" z=\"N\" x=\"N\"/></Parameters>\n"
      "  <Stereo IODist=\"N\" physScreenWidth=\"N\" focusDistance=\"N\"/>\n"
      "  <ManipulatedCameraFrame><position y=\"N\" z=\"N\" x=\"N\"/><orientation q3=\"N\" q0=\"N\" q1=\"N\" q2=\"N\"/>"
      "<ManipulatedParameters rotSens=\"N\" spinSens=\"N\" wheelSens=\"N\" transSens=\"N\" zoomSens=\"N\"/>"
      "<ManipulatedCameraParameters rotatesAroundUpVector=\"false\" flySpeed=\"N\" zoomsOnPivotPoint=\"false\">"
      "<sceneUpVector y=\"N\" z=\"N\" x=\"N\"/></ManipulatedCameraParameters></ManipulatedCameraFrame>\n"
      " </Camera>\n"
      " <ManipulatedFrame><position y=\"N\" z=\"N\" x=\"N\"/><orientation q3=\"N\" q0=\"N\" q1=\"N\" q2=\"N\"/>"
      "<ManipulatedParameters rotSens=\"N\" spinSens=\"N\" wheelSens=\"N\" transSens=\"N\" zoomSens=\"N\"/></ManipulatedFrame>\n"
      "</QGLViewer>\n";
  return xml.replace("\"N\"", QByteArray("\"") + number + "\"");
}

// Where the status label sits in the main window.
QRect statusLabelIn(const ViewerInterface &window) {
  return QRect(window.TextLabel1->mapTo(&window, QPoint(0, 0)), window.TextLabel1->size());
}

}  // namespace

Q_DECLARE_METATYPE(Setup)

class RealProgramTest : public QObject {
  Q_OBJECT

private Q_SLOTS:
  void initTestCase();
  void startsShowsInitDrawsAndCloses_data();
  void startsShowsInitDrawsAndCloses();
  void runsOnTheDisplayItIsGiven_data();
  void runsOnTheDisplayItIsGiven();

private:
  // Once the process has started: its main window shows "Init" and the
  // viewer's background (with the points, in the default view), it has one
  // display connection, and closing the window ends it with exit code 0.
  void showsInitDrawsAndCloses(QProcess &process, bool defaultView = true);

  QImage initLabel;  // how "Init" looks in the status label here
  QRect labelPlace;
};

void RealProgramTest::initTestCase() {
  QVERIFY2(QFileInfo(RealProgram::binary()).isExecutable(), qPrintable(RealProgram::binary()));
  QTemporaryDir empty;
  QVERIFY(QDir::setCurrent(empty.path()));
  ShownWindow reference;
  QCOMPARE(reference.status(), QStringLiteral("Init"));
  labelPlace = statusLabelIn(*reference.window);
  initLabel = reference.window->grab().toImage().convertToFormat(QImage::Format_RGB32).copy(labelPlace);
}

void RealProgramTest::startsShowsInitDrawsAndCloses_data() {
  QTest::addColumn<Setup>("setup");
  // A state file whose camera numbers are read may turn the camera away
  // from the points (or give it no sensible place at all): then only the
  // viewer's background is sure to be drawn.
  QTest::addColumn<bool>("defaultView");
  auto row = [](const char *name, Setup setup, bool defaultView = true) {
    QTest::newRow(name) << setup << defaultView;
  };
  row("missing", [](const QString &) {});
  row("empty", [](const QString &p) { write(p, {}); });
  row("random bytes", [](const QString &p) {
    QByteArray bytes(64 * 1024, '\0');
    QRandomGenerator random(20261222);
    for (char &b : bytes)
      b = static_cast<char>(random.bounded(256));
    write(p, bytes);
  });
  row("truncated XML", [](const QString &p) { write(p, stateWithNumbers("1").left(700)); }, false);
  row("nested 20000 deep", [](const QString &p) {
    write(p, "<!DOCTYPE QGLVIEWER>\n<QGLViewer version=\"2.8.0\">" + QByteArray("<Camera>").repeated(20000) +
                 QByteArray("</Camera>").repeated(20000) + "</QGLViewer>\n");
  });
  row("billion laughs", [](const QString &p) {
    QByteArray xml = "<?xml version=\"1.0\"?>\n<!DOCTYPE QGLVIEWER [\n <!ENTITY lol \"lol\">\n";
    for (int i = 1; i <= 9; ++i)
      xml += QStringLiteral(" <!ENTITY lol%1 \"%2\">\n")
                 .arg(i)
                 .arg(QStringLiteral("&lol%1;").arg(i == 1 ? QString() : QString::number(i - 1)).repeated(10))
                 .toLatin1();
    xml += "]>\n<QGLViewer version=\"2.8.0\"><Camera><Parameters Type=\"&lol9;\"/></Camera></QGLViewer>\n";
    write(p, xml);
  });
  row("50 MB", [](const QString &p) {
    QByteArray xml = stateWithNumbers("1");
    xml.insert(xml.indexOf("</QGLViewer>"), QByteArray("<Padding text=\"") + QByteArray(50 * 1024 * 1024, 'x') + "\"/>");
    write(p, xml);
  }, false);
  row("NaN numbers", [](const QString &p) { write(p, stateWithNumbers("nan")); }, false);
  row("infinite numbers", [](const QString &p) { write(p, stateWithNumbers("inf")); }, false);
  row("huge numbers", [](const QString &p) { write(p, stateWithNumbers("1e308")); }, false);
  row("negative huge numbers", [](const QString &p) { write(p, stateWithNumbers("-1e308")); }, false);
  row("directory", [](const QString &p) { QVERIFY(QDir().mkdir(p)); });
  row("FIFO", [](const QString &p) { QCOMPARE(mkfifo(QFile::encodeName(p).constData(), 0600), 0); });
  row("link to a device", [](const QString &p) { QVERIFY(QFile::link(QStringLiteral("/dev/zero"), p)); });
  row("dangling link", [](const QString &p) { QVERIFY(QFile::link(p + QStringLiteral(".gone"), p)); });
  row("unreadable file", [](const QString &p) {
    write(p, stateWithNumbers("1"));
    QVERIFY(QFile::setPermissions(p, QFileDevice::WriteOwner));
  });
}

void RealProgramTest::startsShowsInitDrawsAndCloses() {
  QFETCH(Setup, setup);
  QFETCH(bool, defaultView);
  QTemporaryDir dir;
  QVERIFY(dir.isValid());
  setup(dir.filePath(QStringLiteral("StateFile.xml")));
  const QStringList before = listing(dir.path());

  QProcess process;
  process.setWorkingDirectory(dir.path());
  process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  QStringList arguments = RealProgram::commandLine();
  QString command = arguments.takeFirst();
  QTemporaryDir cookie;
  if (QByteArray(QTest::currentDataTag()) == "unreadable file" && geteuid() == 0) {
    // Root reads every file: run the program as an unprivileged user, with
    // a copy of the display's cookie that it may read.
    QVERIFY(QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                  QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                                  QFileDevice::ExeOther));
    QVERIFY(QFile::setPermissions(cookie.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                     QFileDevice::ExeOwner | QFileDevice::ExeOther));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    const QString authority = environment.value(QStringLiteral("XAUTHORITY"));
    if (!authority.isEmpty()) {
      const QString copy = cookie.filePath(QStringLiteral("Xauthority"));
      QVERIFY(QFile::copy(authority, copy));
      QVERIFY(QFile::setPermissions(copy, QFileDevice::ReadOwner | QFileDevice::ReadOther));
      environment.insert(QStringLiteral("XAUTHORITY"), copy);
    }
    environment.insert(QStringLiteral("HOME"), dir.path());
    environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    process.setProcessEnvironment(environment);
    arguments = QStringList{QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
                            QStringLiteral("--clear-groups"), QStringLiteral("--"), command} + arguments;
    command = QStringLiteral("setpriv");
  }
  process.start(command, arguments);
  QVERIFY(process.waitForStarted(5000));
  const auto stop = killedAtTheEnd(process);

  showsInitDrawsAndCloses(process, defaultView);
  if (QTest::currentTestFailed())
    return;
  QCOMPARE(listing(dir.path()), before);
}

void RealProgramTest::showsInitDrawsAndCloses(QProcess &process, bool defaultView) {
  using TestProcesses::patience;
  const X11Window window = X11Window::find(QStringLiteral("QGLViewer interface"), process.processId(), patience(30000));
  QVERIFY2(window.isValid(), "no main window appeared");
  QCOMPARE(window.geometry().size(), QSize(1274, 730));

  // Wait for the first picture and the "Init" text.
  bool showsInit = false, drawn = false;
  QDeadlineTimer deadline(patience(20000));
  while (!deadline.hasExpired() && !(showsInit && drawn)) {
    QTest::qWait(100);
    const QImage shot =
        QGuiApplication::primaryScreen()->grabWindow(window.id()).toImage().convertToFormat(QImage::Format_RGB32);
    showsInit = shot.copy(labelPlace) == initLabel;
    drawn = defaultView ? RealProgram::showsViewerWithPoints(shot) : RealProgram::showsViewer(shot);
  }
  QVERIFY2(showsInit, "the status label does not read \"Init\"");
  QVERIFY2(drawn, defaultView ? "the viewer did not draw its background and points"
                              : "the viewer did not draw its background");
  // The toolkit's connection is the only one: nothing else in the program
  // opens the display on its own.
  QCOMPARE(displayConnectionsOf(process.processId()), 1);

  window.requestClose();
  QVERIFY2(process.waitForFinished(patience(10000)), "the program did not end when its window was closed");
  QCOMPARE(process.exitStatus(), QProcess::NormalExit);
  QCOMPARE(process.exitCode(), 0);
}

void RealProgramTest::runsOnTheDisplayItIsGiven_data() {
  QTest::addColumn<QStringList>("options");
  const QString display = QString::fromLocal8Bit(qgetenv("DISPLAY"));
  QTest::newRow("-display") << QStringList{QStringLiteral("-display"), display};
  QTest::newRow("-platform xcb -display")
      << QStringList{QStringLiteral("-platform"), QStringLiteral("xcb"), QStringLiteral("-display"), display};
}

// With no DISPLAY in its environment, the program finds the display only
// through the toolkit's options.
void RealProgramTest::runsOnTheDisplayItIsGiven() {
  QFETCH(QStringList, options);
  QVERIFY2(!options.contains(QString()), "the test runs without a display of its own");
  QTemporaryDir dir;
  QVERIFY(dir.isValid());
  QProcess process;
  process.setWorkingDirectory(dir.path());
  process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.remove(QStringLiteral("DISPLAY"));
  environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
  environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
  process.setProcessEnvironment(environment);
  QStringList arguments = RealProgram::commandLine(options);
  const QString command = arguments.takeFirst();
  process.start(command, arguments);
  QVERIFY(process.waitForStarted(5000));
  const auto stop = killedAtTheEnd(process);
  showsInitDrawsAndCloses(process);
  if (QTest::currentTestFailed())
    return;
  QCOMPARE(listing(dir.path()), QStringList());
}

QTEST_MAIN(RealProgramTest)
#include "tst_realprogram.moc"
