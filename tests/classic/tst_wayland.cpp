// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The real program on a desktop without X: a headless Weston compositor of
// the test's own, the program with no DISPLAY in its environment, chosen
// onto Wayland by the environment or by the toolkit's option. The
// compositor's own picture must show the viewer and its points.
#include "tests/classic/realprogram.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString socketName = QStringLiteral("corvelin-test");

}  // namespace

class WaylandTest : public QObject {
  Q_OBJECT

private Q_SLOTS:
  void initTestCase();
  void cleanupTestCase();
  void drawsItsPoints_data();
  void drawsItsPoints();

private:
  // Where no X display is named and the compositor's socket is.
  QProcessEnvironment waylandEnvironment() const;
  // Takes the compositor's pictures until one shows the viewer with its
  // points (or, with wanted false, one does not), until the time is up or
  // the program, if one is given, has ended.
  bool waitForPicture(bool wanted, int timeoutMs, const QProcess *program = nullptr);
  QImage screenshot();
  QString compositorLog() const;

  QTemporaryDir runtime;  // XDG_RUNTIME_DIR: private, as Wayland wants it
  QTemporaryDir shots;
  QProcess compositor;
};

QProcessEnvironment WaylandTest::waylandEnvironment() const {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  // ctest runs under a virtual X display: the program must not find it.
  environment.remove(QStringLiteral("DISPLAY"));
  environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
  environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
  environment.insert(QStringLiteral("WAYLAND_DISPLAY"), socketName);
  return environment;
}

QString WaylandTest::compositorLog() const {
  QFile log(runtime.filePath(QStringLiteral("weston.log")));
  return log.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(log.readAll().right(4000)) : QString();
}

void WaylandTest::initTestCase() {
  for (const char *tool : {"weston", "weston-screenshooter"})
    QVERIFY2(!QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty(),
             qPrintable(QStringLiteral("%1 is not installed (scripts/setup.sh installs it)").arg(tool)));
  QVERIFY(runtime.isValid() && shots.isValid());
  QVERIFY(QFile::setPermissions(runtime.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                    QFileDevice::ExeOwner));

  compositor.setProcessEnvironment(RealProgram::withoutSanitizers(waylandEnvironment()));
  compositor.setProcessChannelMode(QProcess::ForwardedChannels);
  // --debug lets weston-screenshooter read the compositor's picture.
  compositor.start(QStringLiteral("weston"),
                   {QStringLiteral("--backend=headless-backend.so"), QStringLiteral("--use-gl"),
                    QStringLiteral("--socket=") + socketName, QStringLiteral("--width=1600"),
                    QStringLiteral("--height=1000"), QStringLiteral("--debug"), QStringLiteral("--no-config"),
                    QStringLiteral("--idle-time=0"),
                    QStringLiteral("--log=") + runtime.filePath(QStringLiteral("weston.log"))});
  QVERIFY2(compositor.waitForStarted(5000), qPrintable(compositor.errorString()));
  QDeadlineTimer deadline(20000);
  while (!QFile::exists(runtime.filePath(socketName)) && compositor.state() == QProcess::Running &&
         !deadline.hasExpired())
    QTest::qWait(50);
  QVERIFY2(QFile::exists(runtime.filePath(socketName)),
           qPrintable(QStringLiteral("the compositor opened no socket:\n") + compositorLog()));
}

void WaylandTest::cleanupTestCase() { RealProgram::stop(compositor); }

QImage WaylandTest::screenshot() {
  QProcess shooter;
  shooter.setWorkingDirectory(shots.path());
  shooter.setProcessEnvironment(RealProgram::withoutSanitizers(waylandEnvironment()));
  shooter.setProcessChannelMode(QProcess::ForwardedChannels);
  shooter.start(QStringLiteral("weston-screenshooter"), QStringList());
  if (!shooter.waitForFinished(10000)) {
    RealProgram::stop(shooter);
    return {};
  }
  QImage picture;
  // It names its file after the time: take whatever it wrote.
  for (const QString &file : QDir(shots.path()).entryList({QStringLiteral("*.png")}, QDir::Files)) {
    picture.load(shots.filePath(file));
    QFile::remove(shots.filePath(file));
  }
  return shooter.exitStatus() == QProcess::NormalExit && shooter.exitCode() == 0 ? picture : QImage();
}

bool WaylandTest::waitForPicture(bool wanted, int timeoutMs, const QProcess *program) {
  QDeadlineTimer deadline(timeoutMs);
  do {
    const QImage picture = screenshot();
    if (!picture.isNull() && RealProgram::showsViewerWithPoints(picture) == wanted)
      return true;
    QTest::qWait(200);
  } while (!deadline.hasExpired() && !(program && program->state() == QProcess::NotRunning));
  return false;
}

void WaylandTest::drawsItsPoints_data() {
  QTest::addColumn<QString>("platformVariable");  // QT_QPA_PLATFORM, or empty
  QTest::addColumn<QStringList>("options");
  QTest::newRow("QT_QPA_PLATFORM=wayland") << QStringLiteral("wayland") << QStringList();
  QTest::newRow("-platform wayland") << QString() << QStringList{QStringLiteral("-platform"), QStringLiteral("wayland")};
}

void WaylandTest::drawsItsPoints() {
  QFETCH(QString, platformVariable);
  QFETCH(QStringList, options);
  // The desktop before the program starts: the check tells it apart.
  QVERIFY2(waitForPicture(false, 10000),
           qPrintable(QStringLiteral("no picture of the empty desktop:\n") + compositorLog()));

  QTemporaryDir dir;
  QVERIFY(dir.isValid());
  QProcess program;
  program.setWorkingDirectory(dir.path());
  program.setProcessChannelMode(QProcess::ForwardedChannels);
  QProcessEnvironment environment = waylandEnvironment();
  if (!platformVariable.isEmpty())
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), platformVariable);
  program.setProcessEnvironment(environment);
  QStringList arguments = RealProgram::commandLine(options);
  const QString command = arguments.takeFirst();
  program.start(command, arguments);
  QVERIFY(program.waitForStarted(5000));
  auto end = qScopeGuard([&] { RealProgram::stop(program); });

  QVERIFY2(waitForPicture(true, RealProgram::patience(30000), &program),
           qPrintable(program.state() == QProcess::Running
                          ? QStringLiteral("the compositor never showed the viewer with its points")
                          : QStringLiteral("the program ended with exit code %1").arg(program.exitCode())));
  // Drawn, and still running: nothing in it gave up for want of X.
  QTest::qWait(500);
  QCOMPARE(program.state(), QProcess::Running);
}

QTEST_GUILESS_MAIN(WaylandTest)
#include "tst_wayland.moc"
