// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The real program on screens of the test's own: high resolutions, small
// screens, a panel, with and without a window manager. Its window must take
// the screen's scale, lie whole on the available area, keep its place over
// start-and-Escape cycles and come back in full screen when saved so.
#include "tests/classic/realprogram.h"
#include "tests/classic/virtualdisplay.h"
#include "tests/support/testprocesses.h"
#include "tests/support/x11window.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <X11/X.h>
#include <X11/keysym.h>

namespace {

// The window's place and size at the classic factor of 1.
const QSize classicSize(1274, 730);

// A screen of 15 x 10 inches: whole millimetres at every resolution used
// here, so that the program sees the resolution exactly.
QSize fifteenByTenInches(int dotsPerInch) { return QSize(15 * dotsPerInch, 10 * dotsPerInch); }

// The program started in a folder, on a display, with its main window found.
class Run {
public:
  Run(const VirtualDisplay &display, const QString &folder) {
    process.setWorkingDirectory(folder);
    process.setProcessEnvironment(display.environment());
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QStringList arguments = RealProgram::commandLine();
    const QString command = arguments.takeFirst();
    process.start(command, arguments);
    if (process.waitForStarted(5000))
      window = X11Window::find(QStringLiteral("QGLViewer interface"), process.processId(),
                               TestProcesses::patience(30000), display.connection());
  }
  ~Run() { TestProcesses::stop(process); }
  Run(const Run &) = delete;
  Run &operator=(const Run &) = delete;

  // The window's place once the window manager and the program have both
  // stopped moving it: the same for a while.
  QRect settledGeometry() const {
    QRect last = window.geometry();
    QDeadlineTimer still(TestProcesses::patience(700));
    QDeadlineTimer deadline(TestProcesses::patience(15000));
    while (!still.hasExpired() && !deadline.hasExpired()) {
      QTest::qWait(50);
      const QRect now = window.geometry();
      if (now != last) {
        last = now;
        still.setRemainingTime(TestProcesses::patience(700));
      }
    }
    return last;
  }

  bool waitForFullScreen(bool wanted, const QRect &screen) const {
    QDeadlineTimer deadline(TestProcesses::patience(10000));
    while (!deadline.hasExpired()) {
      if (window.isFullScreen() == wanted && (window.geometry() == screen) == wanted)
        return true;
      QTest::qWait(50);
    }
    return false;
  }

  // Escape: the viewer library saves its state and closes the window.
  bool escape() {
    window.sendKey(XK_Escape, 0);
    return process.waitForFinished(TestProcesses::patience(10000)) && process.exitStatus() == QProcess::NormalExit &&
           process.exitCode() == 0;
  }

  QProcess process;
  X11Window window;
};

QString describe(const QRect &r) {
  return QStringLiteral("%1 x %2 at (%3, %4)").arg(r.width()).arg(r.height()).arg(r.x()).arg(r.y());
}

// The window's frame lies whole on the area.
bool liesOn(const QRect &area, const X11Window &window, const QRect &geometry) {
  return area.contains(geometry.marginsAdded(window.frameMargins()));
}

void writeState(const QString &folder, const QByteArray &geometry) {
  QFile file(folder + QStringLiteral("/StateFile.xml"));
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.write("<!DOCTYPE QGLVIEWER>\n<QGLViewer version=\"2.8.0\">\n " + geometry + "\n</QGLViewer>\n");
}

// What becomes of a saved size: the whole available area, the size itself,
// or whatever the window's own limits make of it.
enum class SavedSize { FillsTheArea, Kept, Any };

}  // namespace

Q_DECLARE_METATYPE(SavedSize)

class ScreensTest : public QObject {
  Q_OBJECT

private Q_SLOTS:
  void initTestCase();
  void takesTheScreensScale_data();
  void takesTheScreensScale();
  void fitsASmallScreen_data();
  void fitsASmallScreen();
  void offScreenStateStartsOnTheScreen_data();
  void offScreenStateStartsOnTheScreen();
  void startAndEscapeKeepThePlace();
  void fullScreenSavedStartsInFullScreen();
};

void ScreensTest::initTestCase() {
  for (const char *tool : {"Xvfb", "openbox"})
    QVERIFY2(!QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty(),
             qPrintable(QStringLiteral("%1 is not installed (scripts/setup.sh installs it)").arg(tool)));
  QVERIFY(QFileInfo(RealProgram::binary()).isExecutable());
}

void ScreensTest::takesTheScreensScale_data() {
  QTest::addColumn<int>("dotsPerInch");
  for (const int dpi : {120, 144, 192})
    QTest::newRow(qPrintable(QStringLiteral("%1 dpi").arg(dpi))) << dpi;
}

// Every place of the window is a logical pixel: the window is the classic
// size times the screen's factor, unrounded, and draws its viewer.
void ScreensTest::takesTheScreensScale() {
  QFETCH(int, dotsPerInch);
  VirtualDisplay display(fifteenByTenInches(dotsPerInch), dotsPerInch, false);
  QVERIFY2(display.error().isEmpty(), qPrintable(display.error()));
  QTemporaryDir folder;
  Run run(display, folder.path());
  QVERIFY2(run.window.isValid(), "no main window appeared");
  const qreal factor = dotsPerInch / 96.0;
  const QSize scaled(qRound(classicSize.width() * factor), qRound(classicSize.height() * factor));
  QCOMPARE(run.settledGeometry().size(), scaled);
}

void ScreensTest::fitsASmallScreen_data() {
  QTest::addColumn<QSize>("screen");
  QTest::addColumn<bool>("windowManager");
  QTest::addColumn<int>("panel");
  QTest::newRow("1024x600") << QSize(1024, 600) << false << 0;
  QTest::newRow("1024x600, openbox") << QSize(1024, 600) << true << 0;
  // 1366 pixels make no whole millimetres at 96 dpi: 1440 stands in.
  QTest::newRow("1440x768, openbox, panel") << QSize(1440, 768) << true << 40;
  QTest::newRow("1440x960, openbox") << QSize(1440, 960) << true << 0;
}

// Where the available area holds the classic size with the frame, the
// window has exactly that size; where it does not, each side is as long as
// the area allows.
void ScreensTest::fitsASmallScreen() {
  QFETCH(QSize, screen);
  QFETCH(bool, windowManager);
  QFETCH(int, panel);
  VirtualDisplay display(screen, 96, windowManager);
  QVERIFY2(display.error().isEmpty(), qPrintable(display.error()));
  if (panel > 0)
    QVERIFY2(display.addBottomPanel(panel), qPrintable(describe(display.availableArea())));
  QTemporaryDir folder;
  Run run(display, folder.path());
  QVERIFY2(run.window.isValid(), "no main window appeared");
  const QRect geometry = run.settledGeometry();
  const QRect area = display.availableArea();
  const QRect frame = geometry.marginsAdded(run.window.frameMargins());
  QVERIFY2(area.contains(frame), qPrintable(describe(frame) + " on " + describe(area)));
  const QSize room = area.size().shrunkBy(run.window.frameMargins());
  QCOMPARE(geometry.width(), qMin(classicSize.width(), room.width()));
  QCOMPARE(geometry.height(), qMin(classicSize.height(), room.height()));
}

void ScreensTest::offScreenStateStartsOnTheScreen_data() {
  QTest::addColumn<bool>("windowManager");
  QTest::addColumn<QByteArray>("geometry");
  QTest::addColumn<SavedSize>("size");
  const QByteArray far = "<Geometry fullScreen=\"false\" posX=\"-3000\" posY=\"-2000\" width=\"5000\" height=\"4000\"/>";
  const QByteArray beyond =
      "<Geometry fullScreen=\"false\" posX=\"2000000000\" posY=\"-2000000000\" width=\"900\" height=\"600\"/>";
  const QByteArray tiny = "<Geometry fullScreen=\"false\" posX=\"1430\" posY=\"950\" width=\"1\" height=\"1\"/>";
  QTest::newRow("far off and huge") << false << far << SavedSize::FillsTheArea;
  QTest::newRow("far off and huge, openbox") << true << far << SavedSize::FillsTheArea;
  QTest::newRow("beyond two edges, openbox") << true << beyond << SavedSize::Kept;
  QTest::newRow("one pixel in the corner, openbox") << true << tiny << SavedSize::Any;
}

// A saved place and size that the screen cannot show give a window that
// lies whole on the available area, shrunk only as far as it must be.
void ScreensTest::offScreenStateStartsOnTheScreen() {
  QFETCH(bool, windowManager);
  QFETCH(QByteArray, geometry);
  QFETCH(SavedSize, size);
  VirtualDisplay display(fifteenByTenInches(96), 96, windowManager);
  QVERIFY2(display.error().isEmpty(), qPrintable(display.error()));
  QTemporaryDir folder;
  writeState(folder.path(), geometry);
  Run run(display, folder.path());
  QVERIFY2(run.window.isValid(), "no main window appeared");
  const QRect placed = run.settledGeometry();
  const QRect area = display.availableArea();
  QVERIFY2(liesOn(area, run.window, placed), qPrintable(describe(placed)));
  if (size == SavedSize::FillsTheArea)
    QCOMPARE(placed.marginsAdded(run.window.frameMargins()), area);
  else if (size == SavedSize::Kept)
    QCOMPARE(placed.size(), QSize(900, 600));
}

// Each start restores the place that Escape saved: the frame does not creep.
void ScreensTest::startAndEscapeKeepThePlace() {
  VirtualDisplay display(fifteenByTenInches(96), 96, true);
  QVERIFY2(display.error().isEmpty(), qPrintable(display.error()));
  QTemporaryDir folder;
  QRect first;
  for (int cycle = 0; cycle < 5; ++cycle) {
    Run run(display, folder.path());
    QVERIFY2(run.window.isValid(), "no main window appeared");
    const QRect placed = run.settledGeometry();
    if (cycle == 0)
      first = placed;
    QVERIFY2(placed == first, qPrintable(QStringLiteral("start %1: %2, first %3")
                                             .arg(cycle + 1)
                                             .arg(describe(placed), describe(first))));
    QVERIFY2(run.escape(), "Escape did not end the program");
    QVERIFY(QFile::exists(folder.filePath(QStringLiteral("StateFile.xml"))));
  }
}

// Leaving full screen gives the normal window back where it was, whole on
// the screen; a state saved in full screen starts in full screen, and
// leaving it then gives the same normal window.
void ScreensTest::fullScreenSavedStartsInFullScreen() {
  VirtualDisplay display(fifteenByTenInches(96), 96, true);
  QVERIFY2(display.error().isEmpty(), qPrintable(display.error()));
  QTemporaryDir folder;
  QRect normal;
  {
    Run run(display, folder.path());
    QVERIFY2(run.window.isValid(), "no main window appeared");
    normal = run.settledGeometry();
    // On and off again: the normal window comes back where it was.
    for (const bool fullScreen : {true, false, true}) {
      run.window.sendKey(XK_f, ControlMask);
      QVERIFY2(run.waitForFullScreen(fullScreen, display.screen()), qPrintable(describe(run.window.geometry())));
      if (!fullScreen)
        QCOMPARE(run.settledGeometry(), normal);
    }
    QVERIFY2(run.escape(), "Escape did not end the program");
  }
  QFile state(folder.filePath(QStringLiteral("StateFile.xml")));
  QVERIFY(state.open(QIODevice::ReadOnly));
  QVERIFY(state.readAll().contains("fullScreen=\"true\""));

  Run run(display, folder.path());
  QVERIFY2(run.window.isValid(), "no main window appeared");
  QVERIFY2(run.waitForFullScreen(true, display.screen()), qPrintable(describe(run.window.geometry())));
  run.window.sendKey(XK_f, ControlMask);
  QVERIFY2(run.waitForFullScreen(false, display.screen()), qPrintable(describe(run.window.geometry())));
  const QRect back = run.settledGeometry();
  QVERIFY2(liesOn(display.availableArea(), run.window, back), qPrintable(describe(back)));
  QCOMPARE(back, normal);
}

QTEST_GUILESS_MAIN(ScreensTest)
#include "tst_screens.moc"
