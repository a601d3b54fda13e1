// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Exercises in the Lab's window: what a question hides, read back from
// what the viewer draws; clicks on the drawn curve scored; names given in
// "which is which" scored; the round's answers saved as CSV; a bad set
// refused with the window left as it was.
#include "lab/cameraconversion.h"
#include "lab/exercisepanel.h"
#include "lab/messagebar.h"
#include "lab/sidepanel.h"
#include "lab/transportbar.h"
#include "labmodel/exerciseround.h"
#include "labmodel/exercisesetfile.h"
#include "labmodel/scenegeometry.h"
#include "points/vecconversion.h"
#include "tests/lab/modalanswers.h"
#include "tests/lab/shownlab.h"
#include "tests/support/glrecorder.h"
#include "tests/support/scratchfiles.h"

#include <QAction>
#include <QComboBox>
#include <QDockWidget>
#include <QFile>
#include <QFileDialog>
#include <QFormLayout>
#include <QGLViewer/camera.h>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <set>
#include <tuple>

namespace {

using P = Parameterization;

// Builds one question by hand. The curve's two ends are fixed, and shown is used twice: as
// switches in scene.enabled, which lose its order, and as q.shown, which keeps it. The tests rely
// on that order, since strip k stands for shown[k].
ExerciseQuestion questionOf(CurveKind curve, const std::vector<Parameterization> &shown, double u) {
  ExerciseQuestion q;
  q.scene.curve = curve;
  q.scene.start = Vec3f(-0.6f, -0.2f, 0.0f);
  q.scene.end = Vec3f(0.6f, 0.3f, 0.0f);
  // Cleared first because a new scene comes with parameterizations switched on; left on, they
  // would belong to the question's scene without being in shown.
  q.scene.enabled.fill(false);
  for (const Parameterization p : shown)
    q.scene.enabled[Parameterizations::indexOf(p)] = true;
  // Set whether or not ease-in is among those shown.
  q.scene.exponents[Parameterizations::indexOf(P::EaseIn)] = 2.4;
  q.scene.u = u;
  q.shown = shown;
  return q;
}

// A set made in memory, so a round can start without a file being read.
ExerciseSet setOf(const std::vector<ExerciseQuestion> &questions) {
  ExerciseSet set;
  set.questions = questions;
  return set;
}

// Grey means the three channels agree within 1e-6, so black and white count too: (0.4, 0.4, 0.4)
// is grey, (0.4, 0.4, 0.5) is not.
bool isGrey(const GlRecorder::Vertex &v) { return std::abs(v.r - v.g) < 1e-6f && std::abs(v.g - v.b) < 1e-6f; }

// What a frame draws: its spheres (markers, points, the guess), dots, and
// lines, with the colours they came in.
struct Drawn {
  // Counts recorded strips rather than whole spheres: a sphere drawn in several strips adds
  // several. The tests therefore compare it with 0 and nothing else.
  int spheres = 0;
  int dots = 0;
  int colouredLines = 0;
  int greyLines = 0;
  int startMarks = 0;
  // Compares 8-bit colours. Recorded floats and a QColor thus meet after the same rounding, where
  // comparing the floats themselves could miss by a hair.
  bool has(const QColor &c, bool sphere) const { return sphere ? colouredSpheres.contains(c.rgb()) : lineColours.contains(c.rgb()); }
  QSet<QRgb> colouredSpheres;
  QSet<QRgb> lineColours;
  // The largest sphere of each colour, and the palest, thinnest grey line.
  QHash<QRgb, float> sphereRadius;
  // These two start at the far ends, so the first grey line replaces both. With no grey line they
  // stay 0 and 1000, values that would pass the legibility checks; the count of grey lines has to
  // be checked before them.
  float palestGrey = 0.0f;
  float thinnestGrey = 1000.0f;
};

// Sorts the strips of one frame by how they were drawn: GL_POINTS are dots, GL_LINES in the start
// mark's colour are start marks, other lines are split into grey and coloured, and whatever mode
// is left counts as a sphere. A new kind of drawing in another mode would therefore turn up among
// the spheres.
Drawn drawnIn(const GlRecorder::Recording &frame) {
  Drawn drawn;
  for (const GlRecorder::Strip &s : frame.strips) {
    if (s.vertices.empty())
      continue;
    // The first vertex gives the colour a strip is filed under, even if later vertices differ.
    const GlRecorder::Vertex &v = s.vertices.front();
    const QRgb rgb = QColor::fromRgbF(double(v.r), double(v.g), double(v.b)).rgb();
    if (s.mode == GL_POINTS) {
      ++drawn.dots;
    } else if (s.mode == GL_LINES && rgb == SceneRenderer::startMarkColour().rgb()) {
      // Tested ahead of the general line case, so the start mark does not also raise the grey or
      // coloured line count, which the tests compare exactly.
      ++drawn.startMarks;
    } else if (s.mode == GL_LINE_STRIP || s.mode == GL_LINES) {
      // Every vertex has to be grey: a single coloured one makes the line coloured, so a hint of
      // colour along a strip is not missed.
      const bool grey = std::all_of(s.vertices.begin(), s.vertices.end(), isGrey);
      // The conditional yields the chosen counter itself, not a copy, so the increment lands in
      // drawn.
      ++(grey ? drawn.greyLines : drawn.colouredLines);
      if (grey) {
        // The red channel is enough, as the three are equal in a grey line.
        drawn.palestGrey = std::max(drawn.palestGrey, v.r);
        drawn.thinnestGrey = std::min(drawn.thinnestGrey, s.lineWidth);
      }
      // Grey lines enter this set as well; it is looked up by a parameterization's own colour.
      drawn.lineColours.insert(rgb);
    } else {
      ++drawn.spheres;
      drawn.colouredSpheres.insert(rgb);
      // The radius is the greatest distance of a corner from the origin of the recorded
      // coordinates, which fits a sphere recorded around its own centre. A colour not met before
      // starts from 0.
      for (const GlRecorder::Vertex &corner : s.vertices)
        drawn.sphereRadius[rgb] = std::max(drawn.sphereRadius.value(rgb),
                                           std::sqrt(corner.x * corner.x + corner.y * corner.y + corner.z * corner.z));
    }
  }
  return drawn;
}

}  // namespace

// Lets a question travel through a data table: addColumn and QFETCH need the type known to Qt's
// meta-type system. It has to stand outside any namespace and before the first such use.
Q_DECLARE_METATYPE(ExerciseQuestion)

class TestLabExercises : public QObject {
  Q_OBJECT

private Q_SLOTS:
  // Qt Test runs init and cleanup around each test function and each row of its data, and a slot
  // ending in _data supplies the rows for the slot of the same name.
  void init();
  void cleanup();
  void aQuestionHidesTheAnswer_data();
  void aQuestionHidesTheAnswer();
  void aClickOnTheCurveIsScored_data();
  void aClickOnTheCurveIsScored();
  void aClickOffTheCurvePicksNothing();
  void whichIsWhichScoresTheNamesGiven_data();
  void whichIsWhichScoresTheNamesGiven();
  void theStripsPlacesGiveNoNameAway();
  void theRoundsCsvHoldsEachAnswer();
  void theRoundsTableReadsWhole();
  void fiveStripsKeepTheirLabels();
  void thePanelKeepsItsPlace();
  void nextLeavesTheKeysWithTheQuestion();
  void leavingARoundHalfDoneAsksFirst();
  void theAnswersAreSavedUnderTheSetsName();
  void theHintStaysWhileQuestionsAreOpen();
  void aBadSetChangesNothing();
  void leavingBringsTheSceneBack();

private:
  // The helpers stay out of the slots section, or Qt Test would take those without parameters for
  // tests and run them by themselves.
  GlRecorder::Recording recordFrame();
  void click(const QPoint &at);
  QPoint screenPointAtU(Parameterization p);
  void checkEndLabels();

  // Owned here: made in init and deleted in cleanup.
  ShownLab *shown = nullptr;
  // Fetched from the window in init and not deleted here; use it between init and cleanup.
  ExercisePanel *panel = nullptr;
};

// Each test, and each data row, starts with a window of its own, so no round, camera or scene
// carries over from the one before.
void TestLabExercises::init() {
  shown = new ShownLab;
  panel = shown->window->exercises();
}

void TestLabExercises::cleanup() {
  delete shown;
  shown = nullptr;
}

// The recorder is on for a single renderFrame, so the counts taken from the recording are those of
// one frame.
GlRecorder::Recording TestLabExercises::recordFrame() {
  GlRecorder::start();
  shown->renderFrame();
  return GlRecorder::stop();
}

// Sends the press and the release straight to the viewer and renders afterwards, so that what a
// test reads or records next already reflects the click. The buttons given are those held after
// each event: the left one on the press, none on the release.
void TestLabExercises::click(const QPoint &at) {
  LabViewer *viewer = shown->viewer;
  for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
    QMouseEvent event(type, at, viewer->mapToGlobal(at), Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(viewer, &event);
  }
  shown->renderFrame();
}

// Where the true marker of p is drawn now.
QPoint TestLabExercises::screenPointAtU(Parameterization p) {
  // Reads the scene's present u and geometry, so a round has to be started first: starting it puts
  // the question's scene in place, and the same call before that would give a point on another
  // curve.
  const SceneGeometry *geometry = shown->window->sceneGeometry();
  const double t = geometry->heldParameterAt(p, shown->window->scene()->u());
  return shown->screenPointOf(toVec(geometry->curve().at(t)));
}

// Both kinds of question: one parameterization asks where u lands, several ask which is which.
void TestLabExercises::aQuestionHidesTheAnswer_data() {
  QTest::addColumn<ExerciseQuestion>("question");
  QTest::newRow("where u lands, loop") << questionOf(CurveKind::Loop, {P::EaseIn}, 0.35);
  QTest::newRow("where u lands, Bézier") << questionOf(CurveKind::Bezier, {P::ConstantSpeed}, 0.6);
  QTest::newRow("which is which, helix") << questionOf(CurveKind::Helix, {P::EaseOut, P::Uniform, P::EaseIn}, 0.6);
}

void TestLabExercises::aQuestionHidesTheAnswer() {
  QFETCH(ExerciseQuestion, question);
  LabWindow *window = shown->window;
  // Switched on beforehand so that the question has something to hide: without them, finding no
  // coloured line would say nothing about the arrows.
  window->viewer()->setVelocityShown(true);
  window->viewer()->setFrameShown(true);
  panel->startRound(setOf({question}));
  QVERIFY(panel->isVisible());
  QVERIFY(!window->sidePanel()->isVisible());  // its readouts too
  QVERIFY(!window->transportBar()->isVisible());
  QVERIFY(!window->findChild<QDockWidget *>(QStringLiteral("plotDock"))->isVisible());

  // The frame before any answer, when nothing in it may tell the answer.
  const Drawn before = drawnIn(recordFrame());
  QCOMPARE(before.spheres, 0);  // no marker, no control point
  QCOMPARE(before.dots, 0);
  QCOMPARE(before.colouredLines, 0);  // no strip in its colour, no arrow
  const bool which = question.isWhichIsWhich();
  // The thin curve alone, or with it one grey strip per parameterization.
  QCOMPARE(before.greyLines, which ? 1 + int(question.shown.size()) : 1);
  // The added "&& which" skips the loop for a question of where u lands. The labels count from 1,
  // the strips from 0.
  for (std::size_t k = 0; k < question.shown.size() && which; ++k)
    QVERIFY(shown->viewer->findChild<QLabel *>(QStringLiteral("exerciseStripNumber%1").arg(k + 1)));
  QCOMPARE(before.startMarks, 1);
  // The thin curve, the one thing to click, reads on a projector: dark
  // and at least 2 px wide.
  QVERIFY2(before.palestGrey <= 0.45f, qPrintable(QString::number(double(before.palestGrey))));
  QVERIFY2(before.thinnestGrey >= 2.0f, qPrintable(QString::number(double(before.thinnestGrey))));
  checkEndLabels();

  // Answered, the truth shows in its colours.
  if (which)
    panel->checkNames();
  else
    click(screenPointAtU(question.shown.front()));
  // In "which is which" no name was chosen before the check, and the question still counts as
  // answered: the truth is shown whatever the names given.
  QVERIFY(panel->round()->isAnswered());
  const Drawn after = drawnIn(recordFrame());
  // Each one needs both its marker, a sphere, and its strip, a line, in its own colour.
  for (const Parameterization p : question.shown) {
    QVERIFY(after.has(Parameterizations::colour(p), true));
    QVERIFY(after.has(Parameterizations::colour(p), false));
  }
  // There is a guess to draw just where a place was clicked; names leave none.
  QCOMPARE(after.has(SceneRenderer::guessColour(), true), !which);
  // The guess as large as the marker it is measured against.
  if (!which)
    QVERIFY(after.sphereRadius.value(SceneRenderer::guessColour().rgb()) >=
            after.sphereRadius.value(Parameterizations::colour(question.shown.front()).rgb()) - 1e-6f);
  // The answer brings back the markers and strips but not the dots.
  QCOMPARE(after.dots, 0);
  QCOMPARE(after.startMarks, 1);
  checkEndLabels();
}

// With the control points hidden, the ends say which is u = 0: each
// label shown beside its end of the curve.
void TestLabExercises::checkEndLabels() {
  // A failed check in here returns from this helper, not from the test that called it; the failure
  // is still recorded against that test.
  const LabCurve &curve = shown->window->sceneGeometry()->curve();
  for (const auto &[name, text, t] : {std::tuple{"exerciseStartLabel", "u = 0", 0.0},
                                      std::tuple{"exerciseEndLabel", "u = 1", 1.0}}) {
    auto *label = shown->viewer->findChild<QLabel *>(QLatin1String(name));
    QVERIFY(label && label->isVisible());
    QCOMPARE(label->text(), QString::fromUtf8(text));
    const QPoint end = shown->screenPointOf(toVec(curve.at(t)));
    // The end may lie up to 12 px outside the label's box. A label 40 px wide at x = 100 covers
    // 100 to 139, so an end from x = 88 to 151 passes. The box is in its parent's coordinates and
    // the point in the viewer's, so the label has to lie directly on the viewer.
    const QRect near = label->geometry().adjusted(-12, -12, 12, 12);
    QVERIFY2(near.contains(end), qPrintable(QStringLiteral("%1 at %2,%3, its end at %4,%5")
                                                .arg(QLatin1String(name)).arg(label->x()).arg(label->y())
                                                .arg(end.x()).arg(end.y())));
  }
}

void TestLabExercises::aClickOnTheCurveIsScored_data() {
  QTest::addColumn<ExerciseQuestion>("question");
  QTest::addColumn<bool>("atTheTrueU");
  QTest::addColumn<int>("points");
  QTest::newRow("the true u, loop") << questionOf(CurveKind::Loop, {P::EaseIn}, 0.35) << true << 100;
  QTest::newRow("the true u, spline") << questionOf(CurveKind::Helix, {P::EaseOut}, 0.7) << true << 100;
  // On a straight line uniform reaches a fraction u of the length, so u = 0.05 lies 0.95 of the
  // length away from the end that is clicked.
  QTest::newRow("the far end of a line") << questionOf(CurveKind::Line, {P::Uniform}, 0.05) << false << 0;
}

void TestLabExercises::aClickOnTheCurveIsScored() {
  QFETCH(ExerciseQuestion, question);
  QFETCH(bool, atTheTrueU);
  QFETCH(int, points);
  panel->startRound(setOf({question}));
  shown->renderFrame();
  // Taken after startRound and a render, so both places belong to the question's scene as it is
  // drawn.
  const QPoint at = atTheTrueU ? screenPointAtU(question.shown.front()) : shown->screenPointOf(toVec(question.scene.end));
  // The mark follows the pointer on the curve.
  QMouseEvent move(QEvent::MouseMove, at, shown->viewer->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  // No button is held: the mark has to show before any press. sendEvent returns once the event has
  // been handled, so the hover can be read at once.
  QApplication::sendEvent(shown->viewer, &move);
  QVERIFY(shown->viewer->renderer().exercise().hover.has_value());
  click(at);
  QVERIFY(panel->round()->isAnswered());
  QCOMPARE(panel->round()->points(0), points);
  // A second click changes nothing.
  click(shown->screenPointOf(toVec(question.scene.start)));
  QCOMPARE(panel->round()->points(0), points);
}

void TestLabExercises::aClickOffTheCurvePicksNothing() {
  const ExerciseQuestion question = questionOf(CurveKind::Line, {P::Uniform}, 0.5);
  panel->startRound(setOf({question}));
  shown->renderFrame();
  const QPoint onTheLine = screenPointAtU(P::Uniform);
  // The line runs up and to the right: 9 px right and down is further
  // than the reach from it; 3 px down is within.
  click(onTheLine + QPoint(9, 9));
  // Seen face on, the line climbs 0.5 for every 1.2 across, so the click 9 px right and 9 px down
  // is about 11.8 px from it.
  QVERIFY(!panel->round()->isAnswered());
  // Three px straight down is about 2.8 px from that line, and its nearest point on the line is
  // about 1 px back towards the start.
  click(onTheLine + QPoint(0, 3));
  QVERIFY(panel->round()->isAnswered());
  const int points = panel->round()->points(0);
  // That small slide along the line has to cost something, hence below 100, but no more than 5
  // points.
  QVERIFY2(points >= 95 && points < 100, qPrintable(QString::number(points)));
}

void TestLabExercises::whichIsWhichScoresTheNamesGiven_data() {
  QTest::addColumn<std::vector<int>>("order");  // the box k gets the name of shown[order[k]]
  QTest::addColumn<int>("points");
  // The points are the share of strips named right, rounded: of three strips, one right gives 33
  // and two give 67. Swapping two leaves one right, while moving all three round by one leaves
  // none.
  QTest::newRow("all right") << std::vector<int>{0, 1, 2} << 100;
  QTest::newRow("two swapped") << std::vector<int>{1, 0, 2} << 33;
  QTest::newRow("all wrong") << std::vector<int>{1, 2, 0} << 0;
  QTest::newRow("one left unnamed") << std::vector<int>{0, 1, -1} << 67;
}

void TestLabExercises::whichIsWhichScoresTheNamesGiven() {
  QFETCH(std::vector<int>, order);
  QFETCH(int, points);
  const ExerciseQuestion question = questionOf(CurveKind::Loop, {P::ConstantSpeed, P::EaseIn, P::Uniform}, 0.6);
  panel->startRound(setOf({question}));
  // Checked before the loop below, which takes a box for each entry of order.
  QCOMPARE(int(panel->nameBoxes().size()), 3);
  for (std::size_t k = 0; k < order.size(); ++k) {
    QComboBox *box = panel->nameBoxes()[k];
    // Each name's item carries the parameterization's index as its data, so it is found by that
    // rather than by its place in the list. Item 0 is the one without a name, used for -1.
    const int wanted = order[k] < 0 ? -1 : Parameterizations::indexOf(question.shown[std::size_t(order[k])]);
    box->setCurrentIndex(wanted < 0 ? 0 : box->findData(wanted));
  }
  // Through the button itself, so its connection to the scoring is tested too.
  QTest::mouseClick(panel->findChild<QPushButton *>(QStringLiteral("exerciseCheckButton")), Qt::LeftButton);
  QVERIFY(panel->round()->isAnswered());
  QCOMPARE(panel->round()->points(0), points);
}

// The strips as they lie across the curve, first to last.
std::vector<Parameterization> sidewaysDrawn(ShownLab *shown, const std::vector<Parameterization> &strips) {
  // The frame at the curve's start gives the direction across it. Each strip's offset from the
  // curve there, projected on that direction, is a signed distance, and sorting by it lists the
  // strips from one side to the other.
  const LabCurve::Frame frame = shown->window->sceneGeometry()->curve().frameAt(0.0);
  std::vector<std::pair<float, Parameterization>> offsets;
  for (const Parameterization p : strips) {
    const Vec3f across = shown->viewer->stripCache().stripAt(p, 0.0) - frame.point;
    offsets.emplace_back(across.x * frame.across.x + across.y * frame.across.y + across.z * frame.across.z, p);
  }
  std::sort(offsets.begin(), offsets.end());
  std::vector<Parameterization> order;
  for (const auto &offset : offsets)
    order.push_back(offset.second);
  return order;
}

void TestLabExercises::theStripsPlacesGiveNoNameAway() {
  // Listed in the order the names are offered in: drawn in that order
  // too, the strips would say which is which.
  const std::vector<Parameterization> listed{P::Uniform, P::EaseIn, P::EaseOut, P::EaseInOut, P::ConstantSpeed};
  // The questions differ in u alone, so any change of order from one to the next comes from the
  // question itself and not from a different list of strips.
  std::vector<ExerciseQuestion> questions;
  for (const double u : {0.3, 0.4, 0.5, 0.6, 0.7, 0.8})
    questions.push_back(questionOf(CurveKind::Loop, listed, u));
  panel->startRound(setOf(questions));
  std::set<std::vector<Parameterization>> orders;
  for (const ExerciseQuestion &q : questions) {
    // Gathered from item 1 on, since item 0 stands for no name.
    std::vector<Parameterization> offered;
    QComboBox *box = panel->nameBoxes().front();
    for (int item = 1; item < box->count(); ++item)
      offered.push_back(Parameterizations::at(box->itemData(item).toInt()));
    QCOMPARE(offered, listed);
    const std::vector<Parameterization> drawn = sidewaysDrawn(shown, listed);
    // The same question lies the same way each time it is asked.
    QCOMPARE(drawn, ExerciseRound::sidewaysOrder(q));
    panel->checkNames();
    // If the strips changed places at the reveal, the numbers the names were given to would no
    // longer match.
    QCOMPARE(sidewaysDrawn(shown, listed), drawn);  // and so at the reveal
    orders.insert(drawn);
    panel->next();
  }
  // One order shared by all six questions, however mixed, could be learnt once and reused; two
  // different ones are enough here.
  QVERIFY(orders.size() > 1);
}

void TestLabExercises::theRoundsCsvHoldsEachAnswer() {
  panel->startRound(setOf({questionOf(CurveKind::Line, {P::Uniform}, 0.25),
                           questionOf(CurveKind::Loop, {P::EaseIn, P::Uniform}, 0.5)}));
  shown->renderFrame();
  click(screenPointAtU(P::Uniform));
  auto *next = panel->findChild<QPushButton *>(QStringLiteral("exerciseNextButton"));
  QTest::mouseClick(next, Qt::LeftButton);
  // Strip 1 is really ease-in but gets the name uniform, and strip 2 stays unnamed, so the round
  // holds a wrong answer and a missing one.
  QComboBox *first = panel->nameBoxes()[0];
  first->setCurrentIndex(first->findData(Parameterizations::indexOf(P::Uniform)));
  panel->checkNames();
  QTest::mouseClick(next, Qt::LeftButton);
  QVERIFY(panel->round()->isOver());
  QCOMPARE(panel->findChild<QTableWidget *>(QStringLiteral("exerciseAnswers"))->rowCount(), 2);

  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("answers.csv"));
  QVERIFY(panel->saveAnswers(path));
  QFile file(path);
  QVERIFY(file.open(QIODevice::ReadOnly));
  const QList<QByteArray> lines = file.readAll().split('\n');
  // Four pieces for a header and two answers: the file ends in a newline, and split leaves an
  // empty piece after it.
  QCOMPARE(lines.size(), 4);
  QCOMPARE(lines[0], QByteArray("question,curve,parameterization,u,guess_arc_fraction,true_arc_fraction,"
                                "error_percent,points"));
  const QList<QByteArray> where = lines[1].split(',');
  QCOMPARE(where.mid(0, 4), (QList<QByteArray>{"1", "line", "uniform", "0.25"}));
  // The click falls on a whole pixel, so the guess is near 0.25 rather than equal to it, and still
  // earns the full points.
  QVERIFY(qAbs(where[4].toDouble() - 0.25) < 0.005);
  QCOMPARE(where[7], QByteArray("100"));
  // Lists inside a field are joined by semicolons. The guess "uniform;" is the wrong name followed
  // by an empty one, the truth is "easeIn;uniform", and the error is empty because names have no
  // distance.
  QCOMPARE(lines[2], QByteArray("2,loop,easeIn;uniform,0.5,uniform;,easeIn;uniform,,0"));
}

// A "which is which" of five, its names as long as they come.
ExerciseQuestion fiveStrips() {
  ExerciseQuestion q =
      questionOf(CurveKind::Loop, {P::CubicBezier, P::Named, P::EaseInOut, P::EaseIn, P::ConstantSpeed}, 0.6);
  q.scene.handles = {0.11, 0.44, 0.94, 1.18};
  q.scene.alongDistance[Parameterizations::indexOf(P::CubicBezier)] = true;
  return q;
}

void TestLabExercises::theRoundsTableReadsWhole() {
  // The window's size as it opens.
  shown->window->resize(1274, 730);
  panel->startRound(setOf({questionOf(CurveKind::Line, {P::EaseIn}, 0.25), fiveStrips()}));
  shown->renderFrame();
  click(screenPointAtU(P::EaseIn));
  panel->next();
  // Whether the names are right does not matter here; a name in each box gives the answer's row
  // its text.
  for (QComboBox *box : panel->nameBoxes())
    box->setCurrentIndex(box->count() - 1);
  panel->checkNames();
  panel->next();
  QVERIFY(panel->round()->isOver());
  auto *table = panel->findChild<QTableWidget *>(QStringLiteral("exerciseAnswers"));
  // Sizes are read once the window is up and pending layout work has run; before that, columns and
  // rows may not have their final measures.
  QVERIFY(QTest::qWaitForWindowExposed(shown->window));
  QApplication::processEvents();
  QHeaderView *header = table->horizontalHeader();
  // Header and cells may use different fonts, so each is measured with its own.
  const QFontMetrics headerText(header->font());
  const QFontMetrics cellText(table->font());
  // The header's texts and each cell's whole text, wrapped in its column.
  for (int column = 0; column < table->columnCount(); ++column) {
    const QString title = table->horizontalHeaderItem(column)->text();
    QVERIFY2(header->sectionSize(column) >= headerText.horizontalAdvance(title) + 8, qPrintable(title));
    for (int row = 0; row < table->rowCount(); ++row) {
      const QString text = table->item(row, column)->text();
      const QRect cell = table->visualRect(table->model()->index(row, column));
      // The text is wrapped to the cell's width less 8 px, in a box far taller than needed. Too
      // many lines show up as too great a height, and a single word that cannot be broken as too
      // great a width.
      const QRect needed = cellText.boundingRect(QRect(0, 0, cell.width() - 8, 10000), Qt::TextWordWrap, text);
      QVERIFY2(needed.width() <= cell.width() - 8 && needed.height() <= cell.height(),
               qPrintable(QStringLiteral("%1 needs %2 x %3 in %4 x %5").arg(text).arg(needed.width())
                              .arg(needed.height()).arg(cell.width()).arg(cell.height())));
    }
  }
  // The points stay narrow, the answers get the room.
  QVERIFY(header->sectionSize(2) < header->sectionSize(1));
  // The columns together fit the visible width, so nothing has to be scrolled sideways.
  QVERIFY(table->viewport()->width() >= header->length());
}

void TestLabExercises::fiveStripsKeepTheirLabels() {
  shown->window->resize(1274, 730);
  const ExerciseQuestion q = fiveStrips();
  panel->startRound(setOf({q}));
  QApplication::processEvents();
  const QRect panelArea = panel->rect();
  // Maps a widget's rectangle into the panel's coordinates and asks that all of it lies inside; a
  // widget cut off at an edge fails.
  const auto inPanel = [this, &panelArea](QWidget *w) {
    return panelArea.contains(QRect(w->mapTo(panel, QPoint(0, 0)), w->size()));
  };
  const std::vector<QComboBox *> &boxes = panel->nameBoxes();
  QCOMPARE(int(boxes.size()), 5);
  // The first strip named right, the others wrong or not at all.
  boxes[0]->setCurrentIndex(boxes[0]->findData(Parameterizations::indexOf(q.shown[0])));
  // Strip 2 gets the name that belongs to strip 3. The boxes after it are left alone, so one wrong
  // name and three missing ones are covered.
  boxes[1]->setCurrentIndex(boxes[1]->findData(Parameterizations::indexOf(q.shown[2])));
  for (std::size_t k = 0; k < boxes.size(); ++k) {
    auto *form = static_cast<QFormLayout *>(boxes[k]->parentWidget()->layout());
    auto *label = qobject_cast<QLabel *>(form->labelForField(boxes[k]));
    QVERIFY(label && label->isVisible());
    QCOMPARE(label->text(), QStringLiteral("Strip %1").arg(k + 1));
    // Narrower than its size hint, a label would cut its text.
    QVERIFY2(label->width() >= label->sizeHint().width() && inPanel(label), qPrintable(label->text()));
    QVERIFY2(inPanel(boxes[k]), qPrintable(label->text()));
  }
  panel->checkNames();
  QApplication::processEvents();
  for (std::size_t k = 0; k < boxes.size(); ++k) {
    auto *verdict = panel->findChild<QLabel *>(QStringLiteral("exerciseVerdict%1").arg(k + 1));
    QVERIFY(verdict && verdict->isVisible() && inPanel(verdict));
    // The verdict has to give the strip's true name, whether the name chosen was right, wrong or
    // missing.
    const QString name = Parameterizations::name(q.shown[k]);
    QVERIFY2(verdict->text().startsWith(k == 0 ? QStringLiteral("✓") : QStringLiteral("✗")) &&
                 verdict->text().contains(name),
             qPrintable(verdict->text()));
  }
}

void TestLabExercises::thePanelKeepsItsPlace() {
  shown->window->resize(1274, 730);
  ExerciseQuestion longName = questionOf(CurveKind::Line, {P::CubicBezier}, 0.5);
  longName.scene.handles = {0.11, 0.44, 0.94, 1.18};
  panel->startRound(setOf({questionOf(CurveKind::Line, {P::Uniform}, 0.5), fiveStrips(), longName,
                           questionOf(CurveKind::Loop, {P::EaseIn, P::Uniform}, 0.5)}));
  auto *next = panel->findChild<QPushButton *>(QStringLiteral("exerciseNextButton"));
  std::set<std::tuple<int, int, int>> places;  // the panel's width, Next's place in the window
  for (int k = 0; k < panel->round()->count(); ++k) {
    // Each question is measured twice, open and then answered, which makes eight measurements over
    // the round.
    for (const bool answered : {false, true}) {
      const ExerciseQuestion &q = panel->round()->question();
      if (answered && q.isWhichIsWhich())
        panel->checkNames();
      else if (answered)
        click(screenPointAtU(q.shown.front()));
      QApplication::processEvents();
      const QPoint at = next->mapTo(shown->window, QPoint(0, 0));
      // A set keeps equal entries once, so a size of 1 at the end means that neither the width nor
      // the button moved at any point.
      places.insert({panel->width(), at.x(), at.y()});
      QVERIFY(panel->findChild<QLabel *>(QStringLiteral("exerciseQuestion"))->wordWrap());
    }
    panel->next();
  }
  QCOMPARE(int(places.size()), 1);
}

void TestLabExercises::nextLeavesTheKeysWithTheQuestion() {
  panel->startRound(setOf({questionOf(CurveKind::Line, {P::Uniform}, 0.5),
                           questionOf(CurveKind::Loop, {P::EaseIn, P::Uniform}, 0.5)}));
  // A question answered by a click starts with the focus in the viewer. The cast gives both sides
  // the same type, which QCOMPARE needs.
  QCOMPARE(shown->window->focusWidget(), static_cast<QWidget *>(shown->viewer));
  shown->renderFrame();
  click(screenPointAtU(P::Uniform));
  auto *next = panel->findChild<QPushButton *>(QStringLiteral("exerciseNextButton"));
  QCOMPARE(shown->window->focusWidget(), static_cast<QWidget *>(next));
  // Space presses the button that has the focus, so the round goes on without the mouse.
  QTest::keyClick(next, Qt::Key_Space);
  QCOMPARE(panel->round()->index(), 1);
  // Space or Enter now go to the first strip's name, not to Leave.
  QCOMPARE(shown->window->focusWidget(), static_cast<QWidget *>(panel->nameBoxes().front()));
}

void TestLabExercises::leavingARoundHalfDoneAsksFirst() {
  panel->startRound(setOf({questionOf(CurveKind::Line, {P::Uniform}, 0.5)}));
  QAction *leave = panel->leaveAction();
  {
    // Each ModalAnswers has its own scope, so dialogsSeen counts the dialogs of one attempt to
    // leave.
    ModalAnswers answers({ModalAnswers::press(QMessageBox::No)});
    leave->trigger();
    QCOMPARE(answers.dialogsSeen(), 1);
    QVERIFY(panel->isActive());
  }
  {
    ModalAnswers answers({ModalAnswers::press(QMessageBox::Yes)});
    leave->trigger();
    QCOMPARE(answers.dialogsSeen(), 1);
    QVERIFY(!panel->isActive());
  }
  // Over, the round is left at once.
  panel->startRound(setOf({questionOf(CurveKind::Line, {P::Uniform}, 0.5)}));
  shown->renderFrame();
  click(screenPointAtU(P::Uniform));
  panel->next();
  QVERIFY(panel->round()->isOver());
  // An empty list: no dialog is expected, and the count below confirms that none came.
  ModalAnswers answers({});
  leave->trigger();
  QCOMPARE(answers.dialogsSeen(), 0);
  QVERIFY(!panel->isActive());
}

// A file dialog's proposal, then the dialog cancelled.
ModalAnswers::Answer readProposal(QString &proposed) {
  // The answer writes through a reference to the caller's string, so that string has to outlive
  // the ModalAnswers it is given to. With nothing selected the proposal comes out empty.
  return [&proposed](QWidget *dialog) {
    auto *files = qobject_cast<QFileDialog *>(dialog);
    QVERIFY2(files, "expected a file dialog");
    proposed = files->selectedFiles().value(0);
    files->reject();
  };
}

void TestLabExercises::theAnswersAreSavedUnderTheSetsName() {
  QTemporaryDir folder;
  const QString setPath = folder.filePath(QStringLiteral("week3.corvelin-exercises"));
  // write returns the error as text, so an empty string means the set was written.
  QCOMPARE(ExerciseSetFile::write(setPath, setOf({questionOf(CurveKind::Line, {P::Uniform}, 0.5)})), QString());
  QVERIFY(panel->openSet(setPath));
  shown->renderFrame();
  click(screenPointAtU(P::Uniform));
  panel->next();
  auto *save = panel->findChild<QPushButton *>(QStringLiteral("exerciseSaveAnswersButton"));
  QString proposed;
  {
    ModalAnswers answers({readProposal(proposed)});
    save->click();
    QCOMPARE(answers.dialogsSeen(), 1);
  }
  QCOMPARE(proposed, folder.filePath(QStringLiteral("week3-answers.csv")));
  // Saved elsewhere, the next proposal is in that folder, named after
  // the set.
  QTemporaryDir elsewhere;
  {
    // The answers are used up in order: the first save goes to mine.csv, the second reads the new
    // proposal and cancels.
    ModalAnswers answers({ModalAnswers::choose(elsewhere.filePath(QStringLiteral("mine.csv"))), readProposal(proposed)});
    save->click();
    QVERIFY(QFile::exists(elsewhere.filePath(QStringLiteral("mine.csv"))));
    save->click();
    QCOMPARE(answers.dialogsSeen(), 2);
  }
  // The folder follows the last save, but the name still comes from the set and not from mine.csv.
  QCOMPARE(proposed, elsewhere.filePath(QStringLiteral("week3-answers.csv")));
}

void TestLabExercises::theHintStaysWhileQuestionsAreOpen() {
  auto *hint = shown->window->findChild<QLabel *>(QStringLiteral("exerciseHint"));
  QVERIFY(hint && !hint->isVisible());
  panel->startRound(setOf({questionOf(CurveKind::Line, {P::Uniform}, 0.5), questionOf(CurveKind::Line, {P::EaseIn}, 0.5)}));
  shown->renderFrame();
  // Checked before and after each answer: answering does not take the hint away, moving on past
  // the last question does.
  for (int k = 0; k < 2; ++k) {
    QVERIFY(hint->isVisible());
    QVERIFY(hint->text().contains(QStringLiteral("hidden until you give yours")));
    click(screenPointAtU(panel->round()->question().shown.front()));
    QVERIFY(hint->isVisible());
    panel->next();
  }
  QVERIFY(panel->round()->isOver());
  QVERIFY(!hint->isVisible());
  panel->startRound(setOf({questionOf(CurveKind::Line, {P::Uniform}, 0.5)}));
  QVERIFY(hint->isVisible());
  // Called directly, leave does not ask, though the question is still open; the asking belongs to
  // the action in the panel.
  panel->leave();
  QVERIFY(!hint->isVisible());
}

void TestLabExercises::aBadSetChangesNothing() {
  LabScene *scene = shown->window->scene();
  // A value set on purpose, so that a scene reset or partly loaded by the refused file would show.
  scene->setU(0.42);
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("bad.corvelin-exercises"));
  // Here u is 2, beyond the end of the range at 1.
  ScratchFiles::write(path, R"({"format": "corvelin-exercises", "version": 1, "questions": [
    {"curve": "loop", "points": {"start": [0, 0, 0], "end": [1, 0, 0]}, "parameterization": {"key": "uniform"},
     "u": 2}]})");
  QVERIFY(!panel->openSet(path));
  QVERIFY(!panel->isActive());
  QVERIFY(shown->window->sidePanel()->isVisible());
  QCOMPARE(scene->u(), 0.42);
  const QString message = shown->window->messageBar()->text();
  // The message has to name the file, the place inside it and the value found there, so that
  // whoever wrote the set can find the entry.
  QVERIFY2(message.contains(path) && message.contains(QStringLiteral("\"questions[0].u\" is 2")), qPrintable(message));
}

void TestLabExercises::leavingBringsTheSceneBack() {
  LabScene *scene = shown->window->scene();
  scene->setCurve(CurveKind::Spline);
  scene->setU(0.8);
  // A copy by value, so the round's changes to the scene do not reach it.
  const SceneState before = scene->state();
  // A view of the user's own, turned and moved off the framed one.
  qglviewer::Camera *camera = shown->viewer->camera();
  camera->setPosition(camera->position() + qglviewer::Vec(0.13, -0.07, 0.4));
  camera->setOrientation(qglviewer::Quaternion(qglviewer::Vec(0.2, 1.0, 0.1), 0.3));
  // Also a snapshot: the camera pointer goes on to show whatever view the round sets, and is read
  // again at the end.
  const CameraView cameraBefore = CameraConversion::viewOf(*camera);
  panel->startRound(setOf({questionOf(CurveKind::Line, {P::EaseIn}, 0.3)}));
  QCOMPARE(scene->curve(), CurveKind::Line);
  QVERIFY(!shown->window->playAction()->isEnabled());
  // Ask this, from the user's scene, not from the question's.
  panel->askThis();
  // The round was on a line, so finding the spline here shows that the scene set aside at the
  // start was used.
  QCOMPARE(panel->round()->question().scene.curve, CurveKind::Spline);
  QVERIFY(panel->round()->question().isWhichIsWhich());  // uniform and constant speed, as a new scene has
  QVERIFY(shown->viewer->findChild<QLabel *>(QStringLiteral("exerciseStripNumber1")));
  panel->leave();
  // Nothing of the question stays over the view.
  QVERIFY(!shown->viewer->findChild<QLabel *>(QStringLiteral("exerciseStripNumber1")));
  // The end labels are kept and hidden, unlike the strip numbers, which have to be gone; hence a
  // look at visibility here and at existence above.
  QVERIFY(!shown->viewer->findChild<QLabel *>(QStringLiteral("exerciseStartLabel"))->isVisible());
  QCOMPARE(scene->curve(), CurveKind::Spline);
  shown->renderFrame();
  // Compared after a render, so that a view put back while drawing is counted as well.
  QVERIFY(CameraConversion::viewOf(*camera) == cameraBefore);
  QCOMPARE(scene->u(), before.u);
  QVERIFY(scene->state().enabled == before.enabled);
  QVERIFY(shown->window->sidePanel()->isVisible());
  QVERIFY(shown->window->playAction()->isEnabled());
  QVERIFY(!panel->isVisible());
}

QTEST_MAIN(TestLabExercises)
#include "tst_labexercises.moc"
