// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

// File > Export samples… in the Lab's window: the file dialog offers a
// name after the scene, the file has the same bytes as the command line
// writes, and a failure is shown in the window and on standard error.
#include "lab/messagebar.h"
#include "lab/scenedocument.h"
#include "labmodel/sceneedits.h"
#include "tests/lab/model/capturedstandarderror.h"
#include "tests/lab/modalanswers.h"
#include "tests/support/scratchfiles.h"
#include "tests/lab/shownlab.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Gives null both when the window has no such menu and when the menu lacks the action: a menu not
// found becomes an empty list, so the loop does not run. The caller checks the result before it
// triggers anything.
QAction *exportAction(LabWindow *window) {
  auto *fileMenu = window->menuBar()->findChild<QMenu *>(QStringLiteral("fileMenu"));
  for (QAction *action : fileMenu ? fileMenu->actions() : QList<QAction *>())
    if (action->objectName() == QLatin1String("exportSamplesAction"))
      return action;
  return nullptr;
}

}  // namespace

class LabSampleExportTest : public QObject {
  Q_OBJECT

private Q_SLOTS:
  void menuWritesWhatTheCommandLineWrites();
  void failedExportIsShownAndSaid();
};

void LabSampleExportTest::menuWritesWhatTheCommandLineWrites() {
  QTemporaryDir folder;
  const QString scene = folder.filePath(QStringLiteral("week 3.corvelin"));
  ShownLab lab;
  // Set before the save, so the scene file already holds the spline when the command line reads
  // it. An edit after the save would let the two exports differ.
  lab.window->edits()->setCurve(CurveKind::Spline);
  QVERIFY(lab.window->document()->saveTo(scene));
  QAction *action = exportAction(lab.window);
  QVERIFY2(action, "no Export samples… in the File menu");

  const QString chosen = folder.filePath(QStringLiteral("from the window.csv"));
  QString offered;
  // Has to exist before the action is triggered, because a modal dialog holds up that call until
  // it is answered. The offered name is noted first, since choosing a file replaces the selection.
  ModalAnswers modal({[&offered, chosen](QWidget *dialog) {
    auto *files = qobject_cast<QFileDialog *>(dialog);
    QVERIFY2(files, "expected a file dialog");
    offered = files->selectedFiles().value(0);
    ModalAnswers::choose(chosen)(dialog);
  }});
  action->trigger();
  QCOMPARE(modal.dialogsSeen(), 1);
  // For "week 3.corvelin" the offer is "week 3.csv" in the scene's own folder: the scene's suffix
  // is replaced, not added to.
  QCOMPARE(offered, QDir(QDir(folder.path()).absolutePath()).filePath(QStringLiteral("week 3.csv")));
  QVERIFY2(lab.window->statusBar()->currentMessage().contains(QStringLiteral("from the window.csv")),
           qPrintable(lab.window->statusBar()->currentMessage()));

  const QString fromCommandLine = folder.filePath(QStringLiteral("from the command line.csv"));
  QProcess program;
  program.start(QStringLiteral(CORVELIN_LAB_BINARY), {QStringLiteral("--export-csv"), fromCommandLine, scene});
  QVERIFY(program.waitForFinished(30000));
  QCOMPARE(program.exitCode(), 0);
  const QByteArray written = ScratchFiles::read(chosen);
  // Checked apart from the comparison below, which two empty files would also pass.
  QVERIFY(written.startsWith("parameterization,u,t,"));
  QCOMPARE(written, ScratchFiles::read(fromCommandLine));
}

void LabSampleExportTest::failedExportIsShownAndSaid() {
  QTemporaryDir folder;
  // The folder "gone" is not created, so no file can be written there, whoever runs the test.
  const QString path = folder.filePath(QStringLiteral("gone/samples.csv"));
  ShownLab lab;
  CapturedStandardError standardError;
  QVERIFY(!lab.window->document()->exportSamplesTo(path));
  const QByteArray said = standardError.text();
  // The start and the single line end together demand that this one message is all that was
  // captured.
  QVERIFY2(said.startsWith("corvelin-lab: Cannot export samples " + path.toUtf8() + ": ") && said.count('\n') == 1,
           said.constData());
  QVERIFY2(lab.window->messageBar()->text().startsWith(QStringLiteral("Cannot export samples ")),
           qPrintable(lab.window->messageBar()->text()));
  QVERIFY(!QFile::exists(path));
}

QTEST_MAIN(LabSampleExportTest)
#include "tst_labsampleexport.moc"
