// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The real program on a desktop without X: a headless Weston compositor of
// the test's own, the program with no DISPLAY in its environment, chosen
// onto Wayland by the environment or by the toolkit's option. The
// compositor's own picture must show the viewer and its points.
#include "tests/classic/realprogram.h"
#include "tests/support/testprocesses.h"
#include "tests/support/westoncompositor.h"

#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

class WaylandTest : public QObject {
  Q_OBJECT

private Q_SLOTS:
  void initTestCase();
  void drawsItsPoints_data();
  void drawsItsPoints();

private:
  WestonCompositor compositor;
};

void WaylandTest::initTestCase() {
  const QString failure = compositor.start();
  QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

void WaylandTest::drawsItsPoints_data() { WestonCompositor::addPlatformChoices(); }

void WaylandTest::drawsItsPoints() {
  QFETCH(QString, platformVariable);
  QFETCH(QStringList, options);
  // The desktop before the program starts: the check tells it apart.
  QVERIFY2(compositor.waitForPicture(RealProgram::showsViewerWithPoints, false, 10000),
           qPrintable(QStringLiteral("no picture of the empty desktop:\n") + compositor.log()));

  QTemporaryDir dir;
  QVERIFY(dir.isValid());
  QProcess program;
  program.setWorkingDirectory(dir.path());
  program.setProcessChannelMode(QProcess::ForwardedChannels);
  program.setProcessEnvironment(compositor.programEnvironment(platformVariable));
  QVERIFY(TestProcesses::start(program, RealProgram::commandLine(options)));
  auto end = qScopeGuard([&] { TestProcesses::stop(program); });

  QVERIFY2(compositor.waitForPicture(RealProgram::showsViewerWithPoints, true, TestProcesses::patience(30000),
                                     &program),
           qPrintable(program.state() == QProcess::Running
                          ? QStringLiteral("the compositor never showed the viewer with its points")
                          : QStringLiteral("the program ended with exit code %1").arg(program.exitCode())));
  // Drawn, and still running: nothing in it gave up for want of X.
  QTest::qWait(500);
  QCOMPARE(program.state(), QProcess::Running);
}

QTEST_GUILESS_MAIN(WaylandTest)
#include "tst_wayland.moc"
