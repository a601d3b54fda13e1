// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

// "StateFile.xml" is the one file the program reads: whatever is found under
// that name, the viewer starts, reports "Init" and writes nothing.
#include "tests/support/scratchfiles.h"
#include "tests/classic/shownwindow.h"

#include "points/selectablething.h"

#include <QDir>
#include <QFile>
#include <QGLViewer/manipulatedCameraFrame.h>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <unistd.h>

namespace {

using ScratchFiles::listing;
using ScratchFiles::write;

using Setup = std::function<void(const QString &path)>;

}  // namespace

// Lets the test table hold functions in a column. It has to stand at global scope and before the
// first use of Setup as a column type.
Q_DECLARE_METATYPE(Setup)

class StateFileTest : public QObject {
  Q_OBJECT

private Q_SLOTS:
  void hostileStateFileStillStarts_data();
  void hostileStateFileStillStarts();
  void aSavedStateIsRestored();
};

// Each row stores a function instead of a finished file, because the scratch directory exists only
// once the test body runs and passes the path in.
void StateFileTest::hostileStateFileStillStarts_data() {
  QTest::addColumn<Setup>("setup");
  QTest::newRow("missing") << Setup([](const QString &) {});
  QTest::newRow("empty") << Setup([](const QString &p) { write(p, {}); });
  QTest::newRow("garbage bytes") << Setup([](const QString &p) {
    QByteArray bytes(4096, '\0');
    // The fixed seed produces the same 4096 bytes in every run, so a failure can be repeated.
    QRandomGenerator random(7);
    for (char &b : bytes)
      b = static_cast<char>(random.bounded(256));
    write(p, bytes);
  });
  QTest::newRow("truncated XML") << Setup([](const QString &p) {
    write(p, "<!DOCTYPE QGLViewer>\n<QGLViewer version=\"2.8.0\">\n <Camera>\n  <Parameters fieldOfView=\"0.7");
  });
  QTest::newRow("directory") << Setup([](const QString &p) { QVERIFY(QDir().mkdir(p)); });
  QTest::newRow("unreadable file") << Setup([](const QString &p) {
    // Permissions do not stop root from reading, so the row would prove nothing there.
    if (geteuid() == 0)
      QSKIP("root reads every file");
    // The content goes in first, then the read permission is taken away, leaving a file that
    // exists but cannot be opened for reading.
    write(p, "<QGLViewer/>");
    QVERIFY(QFile::setPermissions(p, QFileDevice::WriteOwner));
  });
}

void StateFileTest::hostileStateFileStillStarts() {
  QFETCH(Setup, setup);
  QTemporaryDir dir;
  QVERIFY(dir.isValid());
  const QString previous = QDir::currentPath();
  // The state file is looked up in the current directory, so the switch must come before the
  // window is built.
  QVERIFY(QDir::setCurrent(dir.path()));
  setup(dir.filePath(QStringLiteral("StateFile.xml")));
  // Listed after the setup but before the viewer exists, so the row's own file counts as part of
  // the starting state.
  const QStringList before = listing(dir.path());
  {
    ShownWindow shown;
    QCOMPARE(shown.status(), QStringLiteral("Init"));
    QCOMPARE(shown.viewer->things[1]->position(), qglviewer::Vec(0, 0.6, 0));
    shown.renderFrame();
    // The window is closed and then destroyed at the end of this block, before the second listing,
    // so a file written at either moment would be noticed.
    shown.window->close();
  }
  QCOMPARE(listing(dir.path()), before);
  // Leaves the scratch directory before QTemporaryDir removes it, and gives the next row its usual
  // starting point.
  QVERIFY(QDir::setCurrent(previous));
}

// Two windows live one after the other in the same directory: the first moves its camera and
// saves, the second must start from that file.
void StateFileTest::aSavedStateIsRestored() {
  QTemporaryDir dir;
  const QString previous = QDir::currentPath();
  QVERIFY(QDir::setCurrent(dir.path()));
  const qglviewer::Vec where(0.25, -0.5, 3.0);
  {
    ShownWindow shown;
    shown.viewer->camera()->setPosition(where);
    shown.viewer->saveStateToFile();
  }
  QVERIFY(QFile::exists(dir.filePath(QStringLiteral("StateFile.xml"))));
  {
    ShownWindow shown;
    QCOMPARE(shown.status(), QStringLiteral("Init"));
    // The position has been through a text file, so a small tolerance replaces exact equality.
    QVERIFY((shown.viewer->camera()->position() - where).norm() < 1e-6);
    // The restore comes before the state defaults: the points are not moved.
    QCOMPARE(shown.viewer->things[0]->position(), qglviewer::Vec(0, 0, 0));
  }
  QVERIFY(QDir::setCurrent(previous));
}

QTEST_MAIN(StateFileTest)
#include "tst_statefile.moc"
