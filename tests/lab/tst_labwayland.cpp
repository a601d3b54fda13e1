// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The real corvelin-lab on a desktop without X: a headless Weston
// compositor of the test's own, the program with no DISPLAY and settings
// of its own, chosen onto Wayland by the environment or by the toolkit's
// option. The compositor's own picture must show the 3D view drawn: its
// background with the new scene's line, markers and control points on it,
// not a black or empty hole in the window.
#include "lab/scenerenderer.h"
#include "labmodel/parameterizations.h"
#include "tests/support/colourruns.h"
#include "tests/support/testprocesses.h"
#include "tests/support/westoncompositor.h"

#include <QColor>
#include <QDir>
#include <QProcess>
#include <QRect>
#include <QScopeGuard>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

namespace {

// Lighting and smoothing change a colour's brightness and saturation, and
// blend its edges with the background, but keep its hue.
bool isShadeOf(const QColor &pixel, const QColor &colour) {
  if (pixel.hsvSaturation() < 80 || pixel.value() < 40)
    return false;
  const int apart = std::abs(pixel.hsvHue() - colour.hsvHue());
  return std::min(apart, 360 - apart) <= 12;
}

// What a new scene draws in colour: the strips, dots and markers of the
// parameterizations shown at first, and the control points (red, as the
// points draw themselves when not selected).
std::vector<std::pair<QString, QColor>> newSceneColours() {
  std::vector<std::pair<QString, QColor>> colours{{QStringLiteral("control points"), QColor::fromRgbF(0.8, 0.2, 0.2)}};
  for (int i = 0; i < parameterizationCount; ++i) {
    const Parameterization p = Parameterizations::at(i);
    if (Parameterizations::row(p).enabledAtFirst)
      colours.emplace_back(Parameterizations::name(p), Parameterizations::colour(p));
  }
  return colours;
}

// What the picture lacks of the view drawn, or nothing when it shows it:
// a block of hundreds of pixels both ways of exactly the view's
// background, with the new scene's colours on it. The side panel and the
// plots are grey and white; a short run of the background's colour in the
// side panel is no part of the view, nor are its colour swatches.
QString whatTheViewLacks(const QImage &picture) {
  const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
  const QRect area = largestBlock(colourRuns(rgb, SceneRenderer::background, 300));
  // The view takes hundreds of pixels both ways of a window of 1280 x 800.
  constexpr int leastWidth = 400, leastHeight = 300;
  if (area.width() < leastWidth || area.height() < leastHeight)
    return QStringLiteral("no block of the view's background %1 x %2 pixels or more (the largest: %3 x %4)")
        .arg(leastWidth)
        .arg(leastHeight)
        .arg(area.width())
        .arg(area.height());
  QStringList missing;
  for (const auto &[what, colour] : newSceneColours()) {
    int shades = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
      for (int x = area.left(); x <= area.right(); ++x)
        shades += isShadeOf(QColor(rgb.pixel(x, y)), colour) ? 1 : 0;
    // A marker alone covers far more.
    if (shades < 20)
      missing << QStringLiteral("%1 (%2 pixels)").arg(what).arg(shades);
  }
  return missing.isEmpty() ? QString() : QStringLiteral("on the view's background, too little of: ") + missing.join(QStringLiteral(", "));
}

bool showsDrawnView(const QImage &picture) { return whatTheViewLacks(picture).isEmpty(); }

}  // namespace

class LabWaylandTest : public QObject {
  Q_OBJECT

private Q_SLOTS:
  void initTestCase();
  void drawsItsView_data();
  void drawsItsView();

private:
  WestonCompositor compositor;
};

void LabWaylandTest::initTestCase() {
  const QString failure = compositor.start();
  QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

void LabWaylandTest::drawsItsView_data() { WestonCompositor::addPlatformChoices(); }

void LabWaylandTest::drawsItsView() {
  QFETCH(QString, platformVariable);
  QFETCH(QStringList, options);
  // The desktop before the program starts: the check tells it apart.
  QVERIFY2(compositor.waitForPicture(showsDrawnView, false, 10000),
           qPrintable(QStringLiteral("no picture of the empty desktop:\n") + compositor.log()));

  // Its settings, and anything else it writes, in a folder of its own.
  QTemporaryDir home;
  QVERIFY(home.isValid());
  QProcess program;
  program.setWorkingDirectory(home.path());
  program.setProcessChannelMode(QProcess::ForwardedChannels);
  QProcessEnvironment environment = compositor.programEnvironment(platformVariable);
  environment.insert(QStringLiteral("HOME"), home.path());
  environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
  program.setProcessEnvironment(environment);
  QVERIFY(TestProcesses::start(program, TestProcesses::commandLine(QStringLiteral(CORVELIN_LAB_BINARY), options)));
  auto end = qScopeGuard([&] { TestProcesses::stop(program); });

  if (!compositor.waitForPicture(showsDrawnView, true, TestProcesses::patience(30000), &program)) {
    if (program.state() != QProcess::Running)
      QFAIL(qPrintable(QStringLiteral("the program ended with exit code %1").arg(program.exitCode())));
    // Kept in the test's scratch folder, to be looked at.
    const QString kept = QDir::current().filePath(QStringLiteral("labwayland-%1.png").arg(QTest::currentDataTag())
                                                      .replace(QLatin1Char(' '), QLatin1Char('_')));
    compositor.lastPicture().save(kept);
    QFAIL(qPrintable(QStringLiteral("the compositor never showed the Lab's view drawn: %1; its last picture: %2")
                         .arg(whatTheViewLacks(compositor.lastPicture()), kept)));
  }
  // Drawn, and still running: nothing in it gave up for want of X.
  QTest::qWait(500);
  QCOMPARE(program.state(), QProcess::Running);
}

QTEST_GUILESS_MAIN(LabWaylandTest)
#include "tst_labwayland.moc"
