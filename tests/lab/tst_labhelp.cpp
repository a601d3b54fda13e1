// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The Lab's help page: F1 opens it wherever the focus is, in the Lab's own
// window rather than the viewer library's; the page has its sections in
// order, its table of keys names every key the window has, and every
// number it states is the program's own.
#include "tests/lab/shownlab.h"

#include "curves/catmullromspline.h"
#include "curves/copygrid.h"
#include "curves/cubicbeziereasing.h"
#include "curves/curvegeometry.h"
#include "curves/easing.h"
#include "lab/exercisepointer.h"
#include "lab/figureexport.h"
#include "lab/labhelp.h"
#include "lab/parameterizationplot.h"
#include "lab/scenerenderer.h"
#include "labmodel/exercisegenerator.h"
#include "labmodel/exercisescore.h"
#include "labmodel/scenegeometry.h"
#include "lab/sidepanel.h"
#include "lab/transportbar.h"
#include "labexport/animationformat.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSlider>
#include <QTabWidget>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QToolButton>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

const QStringList sections = {
    QStringLiteral("What a parameterization is"),
    QStringLiteral("What each formula does to the speed"),
    QStringLiteral("Easings you know from the web and from games"),
    QStringLiteral("Equal steps of u and equal distances: the Loop and the Helix"),
    QStringLiteral("Reading the view, the readouts and the plots"),
    QStringLiteral("Seeing the motion: arrows, frame and circle"),
    QStringLiteral("Curves you shape: the Bézier and the spline"),
    QStringLiteral("Exercises: predict where u lands, then see it"),
    QStringLiteral("The controls"),
    QStringLiteral("Animations and figures for slides"),
    QStringLiteral("The mouse"),
    QStringLiteral("The keys"),
};

LabHelp *shownHelp(const LabWindow &window) {
  LabHelp *help = window.findChild<LabHelp *>();
  return help != nullptr && help->isVisible() ? help : nullptr;
}

// The viewer library's help window is a top-level tab widget of its own.
bool libraryHelpIsOpen() {
  for (QWidget *w : QApplication::topLevelWidgets())
    if (qobject_cast<QTabWidget *>(w) != nullptr && w->isVisible())
      return true;
  return false;
}

// The headings of the page, in order, with the text under each.
QList<QPair<QString, QString>> headedSections(const QTextDocument *page) {
  QList<QPair<QString, QString>> result;
  for (QTextBlock block = page->begin(); block.isValid(); block = block.next()) {
    if (block.blockFormat().headingLevel() == 2)
      result.append({block.text().trimmed(), QString()});
    else if (!result.isEmpty())
      result.last().second += block.text() + QLatin1Char('\n');
  }
  return result;
}

// The page as a student reads it, on one line, no-break spaces as spaces.
QString pageText(const LabHelp &help) { return help.browser()->toPlainText().simplified(); }

// To nine significant digits: exact values come out whole, the table's
// measured ones lose only their rounding.
QString decimal(double value) { return QString::number(value, 'g', 9); }

// Up to the next value with one significant digit: 0.00011 gives 0.0002.
double roundedUpToOneDigit(double value) {
  const double unit = std::pow(10.0, std::floor(std::log10(value)));
  return std::ceil(value / unit - 1e-9) * unit;
}

// The whole number a value is (a count of turns), or NaN if it is not one.
double wholeNumber(double value) {
  const double whole = std::round(value);
  return std::fabs(value - whole) < 1e-9 ? whole : std::nan("");
}

// The lowest and highest speed of uniform relative to constant speed, t
// sampled far more finely than the helix's turns.
QPair<double, double> uniformSpeedRange(const SceneGeometry &geometry) {
  double low = HUGE_VAL, high = 0.0;
  for (int k = 0; k <= 20000; ++k) {
    const double v = geometry.speedAt(Parameterization::Uniform, k / 20000.0);
    low = std::min(low, v);
    high = std::max(high, v);
  }
  return {low, high};
}

}  // namespace

class LabHelpTest : public QObject {
  Q_OBJECT

private Q_SLOTS:
  void init();
  void cleanup();

  void f1OpensTheHelpWhereverTheFocusIs_data();
  void f1OpensTheHelpWhereverTheFocusIs();
  void helpMenuAndButtonOpenTheSamePage();
  void pageHasItsSectionsInOrder();
  void keysSectionNamesEveryKeyOfTheWindow();
  void controlsSectionNamesEveryButtonAndPlaybackSetting();
  void everyNumberOnThePageIsTheProgramsOwn();
  void samePlaceLeavesOnlyTheLineWithoutLength();
  void fitViewFramesTheCurveWithoutTurningIt();

private:
  std::unique_ptr<ShownLab> shown;
  LabWindow *window = nullptr;
};

void LabHelpTest::init() {
  shown = std::make_unique<ShownLab>();
  window = shown->window;
  window->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(window));
}

void LabHelpTest::cleanup() {
  shown.reset();
  window = nullptr;
}

void LabHelpTest::f1OpensTheHelpWhereverTheFocusIs_data() {
  QTest::addColumn<QString>("focus");
  QTest::newRow("check box") << QStringLiteral("check box");
  QTest::newRow("slider") << QStringLiteral("slider");
  QTest::newRow("viewer") << QStringLiteral("viewer");
  QTest::newRow("spin box") << QStringLiteral("spin box");
}

void LabHelpTest::f1OpensTheHelpWhereverTheFocusIs() {
  QFETCH(QString, focus);
  QWidget *target = nullptr;
  if (focus == QLatin1String("check box"))
    target = window->findChild<QCheckBox *>();
  else if (focus == QLatin1String("slider"))
    target = window->findChild<QSlider *>();
  else if (focus == QLatin1String("viewer"))
    target = window->viewer();
  else
    target = window->findChild<QAbstractSpinBox *>();
  QVERIFY(target != nullptr && target->isVisible());
  target->setFocus(Qt::OtherFocusReason);
  QTRY_COMPARE(QApplication::focusWidget(), target);
  QVERIFY(shownHelp(*window) == nullptr);

  QTest::keyClick(target, Qt::Key_F1);
  LabHelp *help = shownHelp(*window);
  QVERIFY2(help != nullptr, qPrintable(focus));
  QVERIFY(!libraryHelpIsOpen());
  QVERIFY(!help->browser()->toPlainText().isEmpty());

  // Pressed again, F1 brings the one page forward rather than a second.
  help->close();
  target->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(window));
  target->setFocus(Qt::OtherFocusReason);
  QTest::keyClick(target, Qt::Key_F1);
  QTest::keyClick(target, Qt::Key_F1);
  QCOMPARE(window->findChildren<LabHelp *>().size(), 1);
  QVERIFY(shownHelp(*window) != nullptr);
}

void LabHelpTest::helpMenuAndButtonOpenTheSamePage() {
  auto *helpMenu = window->findChild<QMenu *>(QStringLiteral("helpMenu"));
  QVERIFY(helpMenu != nullptr);
  QAction *helpAction = nullptr;
  for (QAction *action : helpMenu->actions())
    if (action->shortcut() == QKeySequence(Qt::Key_F1))
      helpAction = action;
  QVERIFY(helpAction != nullptr);
  helpAction->trigger();
  LabHelp *help = shownHelp(*window);
  QVERIFY(help != nullptr);
  QVERIFY(!libraryHelpIsOpen());

  help->close();
  QPushButton *button = window->sidePanel()->helpButton();
  QVERIFY(button->isVisible());
  QTest::mouseClick(button, Qt::LeftButton);
  QCOMPARE(shownHelp(*window), help);
  QVERIFY(!libraryHelpIsOpen());
}

void LabHelpTest::pageHasItsSectionsInOrder() {
  LabHelp help;
  const auto found = headedSections(help.browser()->document());
  QStringList headings;
  for (const auto &section : found)
    headings << section.first;
  QCOMPARE(headings, sections);
  for (const auto &section : found)
    QVERIFY2(section.second.simplified().size() > 40, qPrintable(section.first));
  // Where the view and its plots are read, each thing seen has its words.
  const QString reading = found[int(sections.indexOf(QStringLiteral("Reading the view, the readouts and the plots")))].second;
  for (const char *thing : {"Strips", "grey", "Markers", "Dots", "Readouts", "Plots"})
    QVERIFY2(reading.contains(QLatin1String(thing)), thing);
}

// Every key the window binds appears in the page's table of keys, so that
// the page cannot fall behind the window.
void LabHelpTest::keysSectionNamesEveryKeyOfTheWindow() {
  LabHelp help;
  const auto found = headedSections(help.browser()->document());
  QCOMPARE(found.last().first, sections.last());
  const QString keys = found.last().second;
  int bound = 0;
  for (const QAction *action : window->findChildren<QAction *>()) {
    for (const QKeySequence &shortcut : action->shortcuts()) {
      ++bound;
      const QString text = shortcut.toString(QKeySequence::NativeText);
      QVERIFY2(keys.contains(text), qPrintable(text + QStringLiteral(" (") + action->text() +
                                               QStringLiteral(") is not in the page")));
    }
  }
  QVERIFY2(bound > 0, "the window binds keys");
}

// The side panel's buttons, the transport bar's labelled fields and its
// playback modes are each explained under the names the window gives them.
void LabHelpTest::controlsSectionNamesEveryButtonAndPlaybackSetting() {
  LabHelp help;
  const auto found = headedSections(help.browser()->document());
  const int at = sections.indexOf(QStringLiteral("The controls"));
  QCOMPARE(found.value(at).first, sections.value(at));
  const QString controls = found.value(at).second;
  QStringList names;
  for (const QPushButton *button : window->sidePanel()->findChildren<QPushButton *>())
    names << button->text();
  TransportBar *bar = window->transportBar();
  names << bar->playButton()->text();
  for (const QLabel *label : bar->findChildren<QLabel *>())
    names << label->text();
  for (int k = 0; k < bar->playbackMode()->count(); ++k)
    names << bar->playbackMode()->itemText(k);
  for (CurveKind curve : {CurveKind::Line, CurveKind::Loop, CurveKind::Helix})
    names << window->sidePanel()->curveButton(curve)->text();
  QVERIFY(names.contains(QStringLiteral("Fit view")));
  for (QString name : names) {
    name.remove(QLatin1Char('&'));
    QVERIFY2(controls.contains(name), qPrintable(name + QStringLiteral(" is not in the page")));
  }
}

// Each number the page states, worked out here from the window's own
// geometry, settings and keys, must stand in its phrase on the page; and no
// other number may stand on it unchecked, but for 0 and 1, the ends of u
// and t and the exponent that leaves ease-in and ease-out uniform.
void LabHelpTest::everyNumberOnThePageIsTheProgramsOwn() {
  LabScene *scene = window->scene();
  const SceneGeometry &geometry = *window->sceneGeometry();
  scene->setState(SceneState{});  // the points where they start
  QStringList phrases;

  const double loopTurns = CurveGeometry::loopAngleFactor / (2.0 * M_PI);
  const double helixTurns = CurveGeometry::helixAngleFactor / (2.0 * M_PI);
  phrases << QStringLiteral("Loop is that line with %1 turns of a circle of radius %2 added")
                 .arg(decimal(wholeNumber(loopTurns)), decimal(CurveGeometry::loopRadius))
          << QStringLiteral("Helix winds %1 small turns of radius %2 around the loop")
                 .arg(decimal(wholeNumber(helixTurns)), decimal(CurveGeometry::helixRadius))
          << QStringLiteral("the Helix a coil of %1 turns around that circle")
                 .arg(decimal(wholeNumber(helixTurns / loopTurns)));

  phrases << QStringLiteral("with %1 short straight pieces").arg(ArcLengthTable::defaultSamples);
  scene->setCurve(CurveKind::Line);
  const double easeInOutSlope = Easing::easeInOutSlope(0.5);
  phrases << QStringLiteral("At u = 0.5 its t runs %1 times as fast as u, so there it covers "
                            "%1 times the distance uniform covers")
                 .arg(decimal(easeInOutSlope))
          << QStringLiteral("on the Line that is %1 on the speed plot")
                 .arg(decimal(geometry.speedAt(Parameterization::EaseInOut, 0.5)));

  scene->setCurve(CurveKind::Loop);
  const auto loopSpeeds = uniformSpeedRange(geometry);
  phrases << QStringLiteral("uniform is about %1 times as fast at its fastest place as at its "
                            "slowest")
                 .arg(loopSpeeds.second / loopSpeeds.first, 0, 'f', 1)
          << QStringLiteral("constant speed itself is the flat line at %1")
                 .arg(decimal(geometry.speedAt(Parameterization::ConstantSpeed, 0.37)));

  scene->setCurve(CurveKind::Helix);
  const auto helixSpeeds = uniformSpeedRange(geometry);
  const double speedSpread =
      std::max(helixSpeeds.second - 1.0, 1.0 - helixSpeeds.first) * 100.0;
  double fractionSpread = 0.0;
  for (int k = 0; k <= 10; ++k) {
    const double u = k / 10.0;
    const double fraction = geometry.fractionAt(Parameterization::Uniform, u);
    fractionSpread = std::max(fractionSpread, std::fabs(fraction - u));
    // What the readouts of uniform and constant speed show.
    QCOMPARE(QString::number(fraction, 'f', 3),
             QString::number(geometry.fractionAt(Parameterization::ConstantSpeed, u), 'f', 3));
  }
  phrases << QStringLiteral("its speed stays within about %1 % of constant speed")
                 .arg(std::ceil(speedSpread))
          << QStringLiteral("differs from u by less than %1")
                 .arg(decimal(roundedUpToOneDigit(fractionSpread)));

  phrases << QStringLiteral("between %1 and %2")
                 .arg(decimal(LabScene::minExponent), decimal(LabScene::maxExponent))
          << QStringLiteral("number N in the side panel, from %1 to %2")
                 .arg(LabScene::minSampleCount)
                 .arg(LabScene::maxSampleCount)
          << QStringLiteral("from %1 to %2 seconds")
                 .arg(decimal(LabScene::minPassSeconds), decimal(LabScene::maxPassSeconds))
          << QStringLiteral("its y may go from %1 to %2")
                 .arg(decimal(CubicBezierEasing::lowestY).replace(QLatin1Char('-'), QChar(0x2212)),
                      decimal(CubicBezierEasing::highestY))
          << QStringLiteral("or runs higher than %1, the lower plot's axis stops at %1")
                 .arg(decimal(ParameterizationPlot::speedAxisLimit))
          << QStringLiteral("A spline has up to %1 inner points")
                 .arg(CatmullRomSpline::maxInnerPoints)
          << QStringLiteral("Choose the size (%1 %2 %3 at first")
                 .arg(AnimationLimits::defaultSize.width())
                 .arg(QChar(0x00D7))
                 .arg(AnimationLimits::defaultSize.height())
          << QStringLiteral("frames per second (%1 at first; at most %2 for a GIF)")
                 .arg(AnimationLimits::defaultRate)
                 .arg(AnimationLimits::maxGifRate)
          << QStringLiteral("one PNG picture for a slide (%1 %2 %3)")
                 .arg(FigureExport::defaultSize.width())
                 .arg(QChar(0x00D7))
                 .arg(FigureExport::defaultSize.height())
          << QStringLiteral("in the last %1 frames").arg(SceneRenderer::trailLength);
  // The most copies of the curve that still lie in one row.
  int inARow = 1;
  while (CopyGrid::columns(inARow + 1) == inARow + 1)
    ++inARow;
  phrases << QStringLiteral("up to %1 in a row").arg(inARow);

  // The steps of the arrow keys, as the window takes them.
  for (const auto &key : {qMakePair(Qt::Key_Left, QStringLiteral("steps u back by %1")),
                          qMakePair(Qt::Key_Right, QStringLiteral("steps u on by %1"))}) {
    scene->setU(0.5);
    for (QAction *action : window->findChildren<QAction *>())
      if (action->shortcut() == QKeySequence(key.first))
        action->trigger();
    phrases << key.second.arg(decimal(std::round(std::fabs(scene->u() - 0.5) * 1e9) / 1e9));
  }

  // The exercises' counts, reach and score.
  phrases << QStringLiteral("starts a round of %1 questions").arg(ExerciseGenerator::defaultQuestions)
          << QStringLiteral("follows it within %1 pixels").arg(decimal(ExercisePointer::reach))
          << QStringLiteral("%1 points when you hit it").arg(ExerciseScore::points(0.5, 0.5))
          << QStringLiteral("you are %1 % of the length or more away").arg(decimal(ExerciseScore::noPointsPercent))
          << QStringLiteral("The strips of %1 to %2 parameterizations")
                 .arg(ExerciseQuestion::fewestWhichIsWhich)
                 .arg(ExerciseQuestion::mostWhichIsWhich)
          << QStringLiteral("its share of %1 points").arg(ExerciseScore::points(1, 1))
          << QStringLiteral("A set of up to %1 questions").arg(ExerciseSet::mostQuestions)
          << QStringLiteral("--seed 7");

  // The keys with a digit (the views'), as the window binds them.
  for (QAction *action : window->findChildren<QAction *>())
    for (const QKeySequence &shortcut : action->shortcuts()) {
      const QString key = shortcut.toString(QKeySequence::NativeText);
      if (key.startsWith(QLatin1String("Ctrl+")) && key.contains(QRegularExpression(QStringLiteral("\\d"))))
        phrases << key;
    }

  const QString text = pageText(LabHelp());
  QString unchecked = text;
  for (const QString &phrase : phrases) {
    QVERIFY2(text.contains(phrase), qPrintable(QStringLiteral("not on the page: ") + phrase));
    unchecked.remove(phrase);
  }
  const QRegularExpression number(QStringLiteral("(?<![\\w.])\\d+(?:\\.\\d+)?(?!\\w)"));
  QStringList left;
  for (auto match = number.globalMatch(unchecked); match.hasNext();) {
    const QString found = match.next().captured();
    if (found != QLatin1String("0") && found != QLatin1String("1"))
      left << found;
  }
  QVERIFY2(left.isEmpty(), qPrintable(QStringLiteral("numbers on the page that nothing checks: ") +
                                      left.join(QStringLiteral(", "))));
}

// The page says what two points at one place leave of each curve: the Line
// no length (constant speed falls back to t = u), the Loop and the Helix a
// length, each run twice over, so that t and t + 0.5 are one place.
void LabHelpTest::samePlaceLeavesOnlyTheLineWithoutLength() {
  const QString text = pageText(LabHelp());
  QVERIFY(text.contains(QStringLiteral("the Line has no length: constant speed then falls back "
                                       "to t = u")));
  QVERIFY(text.contains(QStringLiteral("The Loop then is its circle alone, run twice, and the "
                                       "Helix a coil")));
  QVERIFY(text.contains(QStringLiteral("also run twice: both still have a length")));

  LabScene *scene = window->scene();
  const SceneGeometry &geometry = *window->sceneGeometry();
  const Vec3f place(0.2f, -0.3f, 0.1f);
  scene->setPoints(place, place);
  scene->setCurve(CurveKind::Line);
  QVERIFY(geometry.arcLengthTable().isDegenerate());
  QCOMPARE(geometry.parameterAt(Parameterization::ConstantSpeed, 0.3), 0.3);
  for (CurveKind curve : {CurveKind::Loop, CurveKind::Helix}) {
    scene->setCurve(curve);
    QVERIFY(!geometry.arcLengthTable().isDegenerate());
    for (int k = 0; k <= 50; ++k) {
      const double t = k / 100.0;
      QVERIFY((geometry.curve().at(t) - geometry.curve().at(t + 0.5)).norm() < 1e-6f);
    }
  }
}

// Fit view frames the curve from the side it is seen from, as the page says.
void LabHelpTest::fitViewFramesTheCurveWithoutTurningIt() {
  QVERIFY(pageText(LabHelp()).contains(
      QStringLiteral("Fit view moves and zooms the view so that the whole curve is in it, still "
                     "seen from the same side: it does not turn the view")));
  window->scene()->setCurve(CurveKind::Helix);
  qglviewer::Camera *camera = window->viewer()->camera();
  const qglviewer::Quaternion turned(qglviewer::Vec(1.0, 2.0, 0.5), 0.7);
  camera->setOrientation(turned);
  camera->setPosition(qglviewer::Vec(5.0, -4.0, 9.0));
  window->sidePanel()->fitViewButton()->click();
  const qglviewer::Vec seenAlong = camera->viewDirection();
  const qglviewer::Vec turnedAlong = turned.rotate(qglviewer::Vec(0.0, 0.0, -1.0));
  QVERIFY((seenAlong - turnedAlong).norm() < 1e-9);
  // Framed: the curve's far end is in sight from where the camera went.
  const qglviewer::Vec start = camera->projectedCoordinatesOf(qglviewer::Vec(0.0, 0.6, 0.0));
  QVERIFY(start.x >= 0.0 && start.x <= camera->screenWidth());
  QVERIFY(start.y >= 0.0 && start.y <= camera->screenHeight());
}

QTEST_MAIN(LabHelpTest)
#include "tst_labhelp.moc"
