// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tests/support/westoncompositor.h"

#include "tests/support/testprocesses.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QStringList>
#include <QTest>

namespace {

// Runs Weston headless as a child process and reads its output back as images. start() has it put
// its log and socket into the private runtime folder, and programEnvironment() points clients, the
// screenshooter among them, at that folder and socket name. waitForPicture() polls screenshot(),
// so both need a start() that succeeded. The socket name can be the same for each instance because
// the folder differs.
const QString socketName = QStringLiteral("corvelin-test");

}  // namespace

WestonCompositor::WestonCompositor() = default;

// The body runs before the members are destroyed, so stop() is called while the runtime folder
// still exists.
WestonCompositor::~WestonCompositor() { stop(); }

QString WestonCompositor::start() {
  for (const char *tool : {"weston", "weston-screenshooter"})
    if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
      return QStringLiteral("%1 is not installed (scripts/setup.sh installs it)").arg(QString::fromLatin1(tool));
  if (!runtime_.isValid() || !shots_.isValid() ||
      !QFile::setPermissions(runtime_.path(),
                             QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner))
    return QStringLiteral("no private runtime folder for the compositor");
  // XDG_RUNTIME_DIR in this environment tells weston where to create the socket that the loop
  // below waits for.
  compositor_.setProcessEnvironment(TestProcesses::withoutSanitizers(programEnvironment()));
  compositor_.setProcessChannelMode(QProcess::ForwardedChannels);
  // --debug lets weston-screenshooter read the compositor's picture.
  compositor_.start(QStringLiteral("weston"),
                    {QStringLiteral("--backend=headless-backend.so"), QStringLiteral("--use-gl"),
                     QStringLiteral("--socket=") + socketName, QStringLiteral("--width=1600"),
                     QStringLiteral("--height=1000"), QStringLiteral("--debug"), QStringLiteral("--no-config"),
                     QStringLiteral("--idle-time=0"),
                     QStringLiteral("--log=") + runtime_.filePath(QStringLiteral("weston.log"))});
  if (!compositor_.waitForStarted(5000))
    return QStringLiteral("weston did not start: ") + compositor_.errorString();
  QDeadlineTimer deadline(TestProcesses::patience(20000));
  // A started process need not be listening yet, so the socket file is the sign of readiness. The
  // loop also gives up when weston exits or time runs out.
  while (!QFile::exists(runtime_.filePath(socketName)) && compositor_.state() == QProcess::Running &&
         !deadline.hasExpired())
    QTest::qWait(50);
  return QFile::exists(runtime_.filePath(socketName)) ? QString()
                                                      : QStringLiteral("the compositor opened no socket:\n") + log();
}

void WestonCompositor::stop() { TestProcesses::stop(compositor_); }

QString WestonCompositor::log() const {
  QFile log(runtime_.filePath(QStringLiteral("weston.log")));
  return log.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(log.readAll().right(4000)) : QString();
}

QProcessEnvironment WestonCompositor::programEnvironment(const QString &platformVariable) const {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.remove(QStringLiteral("DISPLAY"));
  // Removed first, so that an inherited value does not reach the program when platformVariable is
  // empty.
  environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
  if (!platformVariable.isEmpty())
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), platformVariable);
  environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime_.path());
  environment.insert(QStringLiteral("WAYLAND_DISPLAY"), socketName);
  return environment;
}

QImage WestonCompositor::screenshot() {
  QProcess shooter;
  shooter.setWorkingDirectory(shots_.path());
  shooter.setProcessEnvironment(TestProcesses::withoutSanitizers(programEnvironment()));
  shooter.setProcessChannelMode(QProcess::ForwardedChannels);
  shooter.start(QStringLiteral("weston-screenshooter"), QStringList());
  // False after ten seconds, but also when the tool could not be started.
  if (!shooter.waitForFinished(10000)) {
    TestProcesses::stop(shooter);
    return {};
  }
  QImage picture;
  // It names its file after the time: take whatever it wrote.
  for (const QString &file : QDir(shots_.path()).entryList({QStringLiteral("*.png")}, QDir::Files)) {
    picture.load(shots_.filePath(file));
    // Deleting each file after loading keeps an old picture out of the next call; if there are
    // several, the last one listed is the result.
    QFile::remove(shots_.filePath(file));
  }
  return shooter.exitStatus() == QProcess::NormalExit && shooter.exitCode() == 0 ? picture : QImage();
}

bool WestonCompositor::waitForPicture(const PictureCheck &shows, bool wanted, int timeoutMs,
                                      const QProcess *program) {
  QDeadlineTimer deadline(timeoutMs);
  // At least one picture is tried, even with a timeout of 0. The deadline is looked at only
  // between rounds, so a slow screenshot can overrun it.
  do {
    const QImage picture = screenshot();
    // A failed capture counts neither way: it does not satisfy wanted == false, and lastPicture_
    // keeps the previous image.
    if (!picture.isNull()) {
      lastPicture_ = picture;
      if (shows(picture) == wanted)
        return true;
    }
    QTest::qWait(200);
  } while (!deadline.hasExpired() && !(program && program->state() == QProcess::NotRunning));
  return false;
}

void WestonCompositor::addPlatformChoices() {
  QTest::addColumn<QString>("platformVariable");
  QTest::addColumn<QStringList>("options");
  QTest::newRow("QT_QPA_PLATFORM=wayland") << QStringLiteral("wayland") << QStringList();
  // The empty variable leaves QT_QPA_PLATFORM unset, so the option alone makes the choice.
  QTest::newRow("-platform wayland") << QString() << QStringList{QStringLiteral("-platform"), QStringLiteral("wayland")};
}
