// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Exercise sets without a window: the score, sets written and read back,
// the seeded generator, every bad set with its message, and a round's CSV.
#include "curves/labcurve.h"
#include "labmodel/curvepick.h"
#include "labmodel/exercisegenerator.h"
#include "labmodel/exerciseround.h"
#include "labmodel/exercisescore.h"
#include "labmodel/exercisesetfile.h"
#include "tests/support/scratchfiles.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <set>

#include <sys/stat.h>

namespace {

// A set with one question of each kind, every value away from its default.
QByteArray goodSet() {
  // The first question asks where one easing is, the second which of three is which. Other tests
  // swap pieces of this text, so its wording, spacing and line breaks matter, and a piece to be
  // swapped must occur only once.
  return R"({
  "format": "corvelin-exercises",
  "version": 1,
  "title": "Week 3",
  "questions": [
    {"curve": "bezier", "points": {"start": [-0.5, 0.25, 0], "end": [0.75, -0.5, 0.125]},
     "handles": [[-0.25, 0.75, 0], [0.5, 1, -0.5]],
     "parameterization": {"key": "easeIn", "exponent": 2.4, "alongDistance": true}, "u": 0.35},
    {"curve": "spline", "points": {"start": [0, 0, 0], "end": [1, 1, 0]}, "through": [[0.5, -0.5, 0]],
     "parameterizations": [{"key": "named", "name": "easeInSine"}, {"key": "uniform"},
                           {"key": "cubicBezier", "handles": [0.1, 0.2, 0.3, 1.4]}], "u": 0.6}
  ]
}
)";
}

QByteArray goodSetWith(const QByteArray &piece, const QByteArray &replacement) {
  QByteArray set = goodSet();
  // A piece that is missing would leave the set good, and one found twice would spoil more than
  // the row means to. Stopping the whole run shows at once that the row no longer fits the text.
  if (set.count(piece) != 1)
    qFatal("the good set has no single \"%s\"", piece.constData());
  return set.replace(piece, replacement);
}

QByteArray questions(int count) {
  // The whole question is on one line, so the rows that change only the last of several can find
  // it by the "]}" that closes the list after it.
  const QByteArray one =
      R"({"curve": "line", "points": {"start": [0, 0, 0], "end": [1, 0, 0]}, "parameterization": {"key": "uniform"}, "u": 0.5})";
  QByteArrayList list;
  for (int k = 0; k < count; ++k)
    list << one;
  return R"({"format": "corvelin-exercises", "version": 1, "questions": [)" + list.join(", ") + "]}";
}

ExerciseQuestion lineQuestion(Parameterization p, double u) {
  ExerciseQuestion q;
  q.scene.curve = CurveKind::Line;
  q.scene.start = Vec3f(-1.0f, 0.0f, 0.0f);
  q.scene.end = Vec3f(1.0f, 0.0f, 0.0f);
  // Clears whatever a default scene shows, so that the one easing switched on next is the only one
  // and agrees with the question's list of shown parameterizations.
  q.scene.enabled.fill(false);
  q.scene.enabled[Parameterizations::indexOf(p)] = true;
  q.scene.u = u;
  q.shown = {p};
  return q;
}

using Maker = std::function<QString(const QString &folder)>;
Maker withBytes(const QByteArray &bytes) {
  // The folder exists only while the test runs, so a row carries a function that makes the file
  // later. It keeps its own copy of the bytes, since the row outlives the caller's.
  return [bytes](const QString &folder) {
    const QString path = folder + QStringLiteral("/set.corvelin-exercises");
    ScratchFiles::write(path, bytes);
    return path;
  };
}

}  // namespace

// Lets a table row carry the function that makes its file.
Q_DECLARE_METATYPE(Maker)

class ExercisesTest : public QObject {
  Q_OBJECT

private Q_SLOTS:
  void scoreFollowsTheArcLength_data();
  void scoreFollowsTheArcLength();
  void whichIsWhichScoresTheShareRight();
  void setReadsFieldByField();
  void setReadsBackAsWritten();
  void sameSeedSameBytes();
  void generatedSetsCoverEveryKind();
  void badSetRefused_data();
  void badSetRefused();
  void roundCsvHoldsEachAnswer();
  void askThisTakesTheScene();
  void aClickPicksTheNearestPass_data();
  void aClickPicksTheNearestPass();
};

void ExercisesTest::scoreFollowsTheArcLength_data() {
  QTest::addColumn<double>("guess");
  QTest::addColumn<double>("truth");
  QTest::addColumn<int>("points");
  // The rows agree with 100 * (1 - |guess - truth| / 0.25), never below 0: a guess 0.1 off gives
  // 60, one 0.24 off gives 4, and from 0.25 on nothing is left.
  QTest::newRow("exact") << 0.4 << 0.4 << 100;
  QTest::newRow("10 % short") << 0.3 << 0.4 << 60;
  QTest::newRow("10 % beyond") << 0.5 << 0.4 << 60;
  QTest::newRow("just inside 25 %") << 0.64 << 0.4 << 4;
  QTest::newRow("25 %") << 0.65 << 0.4 << 0;
  QTest::newRow("half the length") << 1.0 << 0.5 << 0;
  QTest::newRow("past the end") << 1.5 << 0.9 << 0;
  // Must give 0 rather than a number worked out from NaN, which has no defined value as an int.
  QTest::newRow("not a number") << qQNaN() << 0.5 << 0;
}

void ExercisesTest::scoreFollowsTheArcLength() {
  QFETCH(double, guess);
  QFETCH(double, truth);
  QFETCH(int, points);
  // First the scoring function alone, for every row, including guesses that lie on no curve.
  QCOMPARE(ExerciseScore::points(guess, truth), points);
  // And through a round, against the arc length of a real curve: on a Line
  // from -1 to 1 a fraction of its length is (x + 1) / 2.
  if (guess > 1.0 || std::isnan(guess))
    return;
  ExerciseSet set;
  // With the uniform parameterization on a straight line the true fraction is u itself, so truth
  // can be passed as u.
  set.questions = {lineQuestion(Parameterization::Uniform, truth)};
  ExerciseRound round(set);
  QVERIFY(qAbs(ExerciseRound::trueFraction(round.question(), Parameterization::Uniform) - truth) < 1e-9);
  // The first part of an answer is the guessed fraction, the second the names given in a
  // which-is-which question; a question uses one of them.
  round.answer({guess, {}});
  QCOMPARE(round.points(0), points);
}

void ExercisesTest::whichIsWhichScoresTheShareRight() {
  ExerciseQuestion q = lineQuestion(Parameterization::EaseIn, 0.5);
  q.shown = {Parameterization::EaseIn, Parameterization::EaseOut, Parameterization::Named};
  ExerciseSet set;
  // The same question three times, so the points differ only by the answers.
  set.questions = {q, q, q};
  ExerciseRound round(set);
  using P = Parameterization;
  // All three right, then one of three right with the other two swapped, then one right and two
  // left open. The last two both come to 33, so an open name costs the same as a wrong one.
  round.answer({std::nullopt, {P::EaseIn, P::EaseOut, P::Named}});
  round.next();
  round.answer({std::nullopt, {P::EaseOut, P::EaseIn, P::Named}});
  round.next();
  round.answer({std::nullopt, {P::EaseIn, std::nullopt, std::nullopt}});
  QCOMPARE(round.points(0), 100);
  QCOMPARE(round.points(1), 33);
  QCOMPARE(round.points(2), 33);
  // The sum of the points already rounded, 100 + 33 + 33; rounding only the total would give 167.
  QCOMPARE(round.totalPoints(), 166);
  // Answering the last question does not end the round; only the next() after it does.
  QVERIFY(!round.isOver());
  round.next();
  QVERIFY(round.isOver());
}

void ExercisesTest::setReadsFieldByField() {
  QString reason;
  const std::optional<ExerciseSet> set = ExerciseSetFile::parse(goodSet(), reason);
  // Stops the test if the set was refused, so the values below are read only from a set that
  // exists.
  QVERIFY2(set, qPrintable(reason));
  QCOMPARE(set->title, QStringLiteral("Week 3"));
  QCOMPARE(int(set->questions.size()), 2);
  const ExerciseQuestion &where = set->questions[0];
  QVERIFY(!where.isWhichIsWhich());
  QCOMPARE(where.scene.curve, CurveKind::Bezier);
  QCOMPARE(where.scene.start, Vec3f(-0.5f, 0.25f, 0.0f));
  QCOMPARE(where.scene.end, Vec3f(0.75f, -0.5f, 0.125f));
  QCOMPARE(where.scene.shape.handles[1], Vec3f(0.5f, 1.0f, -0.5f));
  QCOMPARE(int(where.shown.size()), 1);
  QCOMPARE(where.shown[0], Parameterization::EaseIn);
  // The scene keeps exponents and switches in arrays by parameterization, and indexOf() gives the
  // place in them.
  const int easeIn = Parameterizations::indexOf(Parameterization::EaseIn);
  QCOMPARE(where.scene.exponents[easeIn], 2.4);
  QVERIFY(where.scene.alongDistance[easeIn]);
  QCOMPARE(where.scene.u, 0.35);
  // The file has no list of what is shown; the reader must switch on exactly the parameterization
  // the question names and switch off the scene's defaults.
  for (int k = 0; k < parameterizationCount; ++k)
    QCOMPARE(where.scene.enabled[k], k == easeIn);

  const ExerciseQuestion &which = set->questions[1];
  QVERIFY(which.isWhichIsWhich());
  QCOMPARE(which.scene.curve, CurveKind::Spline);
  QCOMPARE(int(which.scene.shape.through.size()), 1);
  // The order of the file must be kept, since answers are matched to the shown list by position.
  const std::vector<Parameterization> shown{Parameterization::Named, Parameterization::Uniform,
                                            Parameterization::CubicBezier};
  QVERIFY(which.shown == shown);
  QCOMPARE(Parameterizations::namedEasingName(which.scene.namedEasing), QStringLiteral("easeInSine"));
  // The second y, 1.4, is beyond 1 and must be kept as it is. The extra parentheses stop the macro
  // from splitting the braces at their commas.
  QVERIFY((which.scene.handles == BezierHandles{0.1, 0.2, 0.3, 1.4}));
  QCOMPARE(which.scene.u, 0.6);
}

void ExercisesTest::setReadsBackAsWritten() {
  QString reason;
  const std::optional<ExerciseSet> set = ExerciseSetFile::parse(goodSet(), reason);
  QVERIFY(set);
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("set.corvelin-exercises"));
  QCOMPARE(ExerciseSetFile::write(path, *set), QString());
  const ExerciseSetFile::ReadResult back = ExerciseSetFile::read(path);
  QVERIFY2(back.set, qPrintable(back.error));
  // Field by field through the text: a second write gives the same bytes,
  // and the read set equals the first in every value the file holds.
  QCOMPARE(ExerciseSetFile::text(*back.set), ExerciseSetFile::text(*set));
  QCOMPARE(back.set->title, set->title);
  // The texts were equal, so both sets have as many questions and one index serves both.
  for (std::size_t k = 0; k < set->questions.size(); ++k) {
    const SceneState &a = set->questions[k].scene;
    const SceneState &b = back.set->questions[k].scene;
    QVERIFY(set->questions[k].shown == back.set->questions[k].shown);
    QCOMPARE(b.curve, a.curve);
    QCOMPARE(b.start, a.start);
    QCOMPARE(b.end, a.end);
    QVERIFY(b.shape.handles == a.shape.handles);
    QVERIFY(b.shape.through == a.shape.through);
    QVERIFY(b.enabled == a.enabled);
    QVERIFY(b.exponents == a.exponents);
    QVERIFY(b.alongDistance == a.alongDistance);
    QVERIFY(b.handles == a.handles);
    QCOMPARE(b.namedEasing, a.namedEasing);
    QCOMPARE(b.u, a.u);
  }
  // Short decimals stay short.
  QVERIFY(ExerciseSetFile::text(*set).contains("\"exponent\": 2.4"));
  // The points are floats, and they too must be written with no more digits than they need to read
  // back the same.
  QVERIFY(ExerciseSetFile::text(*set).contains("[0.75, -0.5, 0.125]"));
}

void ExercisesTest::sameSeedSameBytes() {
  const QByteArray first = ExerciseSetFile::text(ExerciseGenerator(42).make(20));
  // A new generator for each set, so that both start from the same state and nothing carries over
  // from the first.
  QCOMPARE(ExerciseSetFile::text(ExerciseGenerator(42).make(20)), first);
  QVERIFY(ExerciseSetFile::text(ExerciseGenerator(43).make(20)) != first);
  // Fixed on every machine and compiler: seed 42's first question, as
  // the generator writes it (its exponents skip 1).
  const QByteArray firstQuestion = "\"curve\": \"bezier\",\n      \"points\": {\n        \"start\": [-0.79, 0.04, 0],\n"
                                   "        \"end\": [0.3, 0.22, 0]\n      },\n"
                                   "      \"handles\": [[0.59, 0.81, 0], [0.46, -0.09, 0]],\n"
                                   "      \"parameterization\": {\n        \"key\": \"easeOut\",\n"
                                   "        \"exponent\": 1.1,\n        \"alongDistance\": true\n      },\n"
                                   "      \"u\": 0.53";
  // The search includes layout and indentation, so a change to the order in which the generator
  // draws its values, or to how the writer sets out its text, fails here. Either would give a seed
  // other bytes than before.
  QVERIFY2(first.contains(firstQuestion), first.left(400).constData());
  QString reason;
  // What the generator makes must also pass the reader's own rules.
  QVERIFY2(ExerciseSetFile::parse(first, reason), qPrintable(reason));
}

void ExercisesTest::generatedSetsCoverEveryKind() {
  const ExerciseSet set = ExerciseGenerator(7).make(ExerciseSet::mostQuestions);
  QCOMPARE(int(set.questions.size()), ExerciseSet::mostQuestions);
  // Asked for none, the generator still makes one question, since the reader refuses a set without
  // any.
  QCOMPARE(int(ExerciseGenerator(7).make(0).questions.size()), 1);
  // Collects each kind seen, so the sizes below tell whether any was left out. The seed is fixed,
  // so the coverage is the same on every run.
  std::set<CurveKind> curves;
  std::set<Parameterization> asked;
  int whichIsWhich = 0;
  for (const ExerciseQuestion &q : set.questions) {
    curves.insert(q.scene.curve);
    asked.insert(q.shown.begin(), q.shown.end());
    whichIsWhich += q.isWhichIsWhich() ? 1 : 0;
    // Keeps the asked place away from the curve's two ends.
    QVERIFY(q.scene.u >= 0.05 && q.scene.u <= 0.95);
    for (const Vec3f &p : {q.scene.start, q.scene.end})
      QVERIFY(std::abs(p.x) <= 1.0f && std::abs(p.y) <= 1.0f && std::abs(p.z) <= 1.0f);
    // Applies to closed and bent curves too: their start and end points are also at least 0.6
    // apart.
    QVERIFY((q.scene.end - q.scene.start).norm() >= 0.6f);
    QVERIFY(int(q.shown.size()) <= ExerciseQuestion::mostWhichIsWhich);
    // An exponent of 1 would make the easing uniform's: nothing to tell.
    for (const Parameterization p : q.shown)
      if (Parameterizations::row(p).exponentName)
        QVERIFY(q.scene.exponents[Parameterizations::indexOf(p)] != 1.0);
  }
  QCOMPARE(int(curves.size()), 5);
  QCOMPARE(int(asked.size()), parameterizationCount);
  // Read back as strictly as a set from a file: no curve without length.
  QString reason;
  QVERIFY2(ExerciseSetFile::parse(ExerciseSetFile::text(set), reason), qPrintable(reason));
  // Both kinds of question must occur, whatever their shares.
  QVERIFY(whichIsWhich > 0 && whichIsWhich < ExerciseSet::mostQuestions);
}

void ExercisesTest::badSetRefused_data() {
  QTest::addColumn<Maker>("make");
  QTest::addColumn<QString>("expected");
  // The first question's parameterization as it stands in goodSet(). Two rows below use it, one to
  // add a second kind of question and one to take the only kind away.
  const QByteArray pointQuestion = R"("parameterization": {"key": "easeIn", "exponent": 2.4, "alongDistance": true})";
  // The second column is a part of the message, not the whole: the test looks for it anywhere in
  // the text. Indices in the messages count from 0.
  QTest::newRow("bad JSON") << withBytes("{\"format\": ") << "not JSON, the text format exercise sets are written in";
  QTest::newRow("empty") << withBytes("\n") << "the file is empty";
  QTest::newRow("a scene file") << withBytes(goodSetWith("\"corvelin-exercises\"", "\"corvelin-scene\""))
                                << "not a Corvelin exercise set (it has no \"format\": \"corvelin-exercises\")";
  QTest::newRow("version 2") << withBytes(goodSetWith("\"version\": 1", "\"version\": 2"))
                             << "a set of version 2; this program reads version 1";
  QTest::newRow("an unknown curve") << withBytes(goodSetWith("\"bezier\"", "\"spiral\""))
                                    << "\"questions[0].curve\" is \"spiral\"; it must be one of";
  QTest::newRow("an unknown key") << withBytes(goodSetWith("\"key\": \"uniform\"", "\"key\": \"linear\""))
                                  << "\"questions[1].parameterizations[1].key\" is \"linear\"; it must be one of";
  QTest::newRow("a field the key does not have")
      << withBytes(goodSetWith("{\"key\": \"uniform\"}", "{\"key\": \"uniform\", \"exponent\": 2}"))
      << "\"questions[1].parameterizations[1].exponent\" is not allowed for the key \"uniform\"";
  QTest::newRow("alongDistance on uniform")
      << withBytes(goodSetWith("{\"key\": \"uniform\"}", "{\"key\": \"uniform\", \"alongDistance\": true}"))
      << "\"questions[1].parameterizations[1].alongDistance\" is not allowed for the key \"uniform\"";
  // The replaced text ends with the "]}" that closes the list, so only the last question changes
  // and the message must name index 1. Unlike goodSetWith(), replace() does nothing when the text
  // is not found; the set would then be read and the row would fail.
  QTest::newRow("handles on a line")
      << withBytes(questions(2).replace("\"end\": [1, 0, 0]}, \"parameterization\": {\"key\": \"uniform\"}, \"u\": 0.5}]}",
                                        "\"end\": [1, 0, 0]}, \"handles\": [[0, 1, 0], [1, 1, 0]], "
                                        "\"parameterization\": {\"key\": \"uniform\"}, \"u\": 0.5}]}"))
      << "\"questions[1].handles\" shapes only a \"bezier\" curve, and this question's is \"line\"";
  // The comma and space after the exponent go with it, so the text stays valid JSON and only the
  // missing field is at fault.
  QTest::newRow("a missing exponent") << withBytes(goodSetWith("\"exponent\": 2.4, ", ""))
                                      << "missing field \"questions[0].parameterization.exponent\"";
  QTest::newRow("u above 1") << withBytes(goodSetWith("\"u\": 0.35", "\"u\": 1.25"))
                             << "\"questions[0].u\" is 1.25; it must be from 0 to 1";
  QTest::newRow("u below 0") << withBytes(goodSetWith("\"u\": 0.6", "\"u\": -0.1"))
                             << "\"questions[1].u\" is -0.1; it must be from 0 to 1";
  QTest::newRow("a point outside the view") << withBytes(goodSetWith("[1, 1, 0]", "[1.5, 1, 0]"))
                                            << "\"questions[1].points.end[0]\" is 1.5; it must be from -1 to 1";
  // The start is already at the origin. Moving the end and then the one point in between there as
  // well leaves a spline whose points all coincide.
  QTest::newRow("a spline with every point at one place")
      << withBytes(goodSetWith("[1, 1, 0]", "[0, 0, 0]").replace("[0.5, -0.5, 0]]", "[0, 0, 0]]"))
      << "\"questions[1]\" has a curve of no length";
  QTest::newRow("a line from a point to itself")
      << withBytes(questions(3).replace("\"end\": [1, 0, 0]}, \"parameterization\": {\"key\": \"uniform\"}, \"u\": 0.5}]}",
                                        "\"end\": [0, 0, 0]}, \"parameterization\": {\"key\": \"uniform\"}, \"u\": 0.5}]}"))
      << "\"questions[2]\" has a curve of no length";
  // The second list is empty, yet its presence alone makes the question ambiguous and is refused.
  QTest::newRow("both kinds of question")
      << withBytes(goodSetWith(pointQuestion, pointQuestion + R"(, "parameterizations": [])"))
      << "\"questions[0]\" must have either \"parameterization\" or \"parameterizations\"";
  QTest::newRow("neither kind") << withBytes(goodSetWith(pointQuestion + ", ", ""))
                                << "\"questions[0]\" must have either \"parameterization\" or \"parameterizations\"";
  // The piece spans two lines of goodSet(), so its line break and indentation must match that text
  // exactly.
  QTest::newRow("one to tell apart")
      << withBytes(goodSetWith(R"([{"key": "named", "name": "easeInSine"}, {"key": "uniform"},
                           {"key": "cubicBezier", "handles": [0.1, 0.2, 0.3, 1.4]}])",
                               R"([{"key": "uniform"}])"))
      << "\"questions[1].parameterizations\" must be a list of 2 to 5 parameterizations, not of 1";
  // Each key may be shown once, because the scene holds just one set of values for it; the second
  // mention is the one reported.
  QTest::newRow("a key twice") << withBytes(goodSetWith("{\"key\": \"uniform\"}", "{\"key\": \"named\", \"name\": \"easeInSine\"}"))
                               << "\"questions[1].parameterizations[1]\" names \"named\" a second time";
  QTest::newRow("title as a number") << withBytes(goodSetWith("\"Week 3\"", "3"))
                                     << "\"title\" must be a string, not a number";
  // This row and the next stand just outside both limits, 0 and 101 for a list of 1 to 100.
  QTest::newRow("no questions") << withBytes(questions(0))
                                << "\"questions\" must be a list of 1 to 100 questions, not of 0";
  QTest::newRow("101 questions") << withBytes(questions(101))
                                 << "\"questions\" must be a list of 1 to 100 questions, not of 101";
  // Forty lists inside each other are valid JSON, so the refusal must come from the limit on
  // depth.
  QTest::newRow("too deep") << withBytes(goodSetWith("\"u\": 0.6", "\"u\": " + QByteArray(40, '[') + QByteArray(40, ']')))
                            << "nested more than 16 levels deep";
  // Qt's JSON objects hold one value for each key, so a repeated field would vanish silently
  // unless it is looked for separately.
  QTest::newRow("a field given twice") << withBytes(goodSetWith("\"u\": 0.6", "\"u\": 0.6, \"u\": 0.7"))
                                       << "\"questions[1].u\" is given twice";
  // Spaces after the closing brace are valid JSON, so the set is good but for its size, which is
  // 1048576 bytes plus the set itself.
  QTest::newRow("too large") << withBytes(goodSet() + QByteArray(1024 * 1024, ' '))
                             << "larger than a set of exercises may be (1048576 bytes)";
  // Opening a pipe for reading normally waits for a writer, and there is none here. The reader
  // must see what kind of file it is before it reads, or the test would hang rather than fail.
  QTest::newRow("a FIFO") << Maker([](const QString &folder) {
    const QString path = folder + QStringLiteral("/set.corvelin-exercises");
    mkfifo(QFile::encodeName(path).constData(), 0600);
    return path;
  }) << "a pipe (FIFO), not a set of exercises";
}

void ExercisesTest::badSetRefused() {
  QFETCH(Maker, make);
  QFETCH(QString, expected);
  QTemporaryDir folder;
  const QString path = make(folder.path());
  const ExerciseSetFile::ReadResult result = ExerciseSetFile::read(path);
  QVERIFY(!result.set);
  // The message opens with the path, so a user with several files knows which one was refused.
  QVERIFY2(result.error.startsWith(path + QStringLiteral(": ")), qPrintable(result.error));
  QVERIFY2(result.error.contains(expected), qPrintable(result.error));
  // The message must stay on one line, even where it quotes the file.
  QVERIFY(!result.error.contains('\n'));
}

void ExercisesTest::roundCsvHoldsEachAnswer() {
  using P = Parameterization;
  ExerciseQuestion which = lineQuestion(P::EaseIn, 0.5);
  which.scene.curve = CurveKind::Loop;
  which.shown = {P::EaseOut, P::Uniform};
  ExerciseSet set;
  // One question of each outcome: a guessed place, a naming with one error, and one left
  // unanswered.
  set.questions = {lineQuestion(P::Uniform, 0.25), which, lineQuestion(P::EaseIn, 0.5)};
  ExerciseRound round(set);
  round.answer({0.35, {}});
  round.next();
  // The same name may be given twice. It is wrong for the first easing and right for the second,
  // which makes 50 points.
  round.answer({std::nullopt, {P::Uniform, P::Uniform}});
  round.next();
  // The second next() in a row passes over the third question without an answer.
  round.next();
  QVERIFY(round.isOver());
  const QList<QByteArray> lines = round.csv().split('\n');
  // The header, three answers and the empty piece after the last line break.
  QCOMPARE(lines.size(), 5);
  QCOMPARE(lines[0] + '\n', QByteArray(ExerciseRound::csvHeader));
  // The columns run: number, curve, parameterizations, u, guess, truth, error in percent of the
  // length, points.
  const QList<QByteArray> where = lines[1].split(',');
  QCOMPARE(where.size(), 8);
  QCOMPARE(where.mid(0, 5), (QList<QByteArray>{"1", "line", "uniform", "0.25", "0.35"}));
  // Truth and error are computed, so they are read back with a tolerance instead of being compared
  // as text. A guess of 0.35 against 0.25 is 10 percent off and scores 60.
  QVERIFY(qAbs(where[5].toDouble() - 0.25) < 1e-9);
  QVERIFY(qAbs(where[6].toDouble() - 10.0) < 1e-6);
  QCOMPARE(where[7], QByteArray("60"));
  // Several names share a column with semicolons between them, so the commas still separate the
  // columns. There is no error in percent for such a question, so that column stays empty.
  QCOMPARE(lines[2], QByteArray("2,loop,easeOut;uniform,0.5,uniform;uniform,easeOut;uniform,,50"));
  // Left unanswered: no guess, no error, no points.
  const QList<QByteArray> skipped = lines[3].split(',');
  QCOMPARE(skipped[4], QByteArray());
  QVERIFY(qAbs(skipped[5].toDouble() - 0.25) < 1e-9);  // (u^2 = 0.25) on a line
  QCOMPARE(skipped[6], QByteArray());
  QCOMPARE(skipped[7], QByteArray("0"));
  QCOMPARE(lines[4], QByteArray());
}

void ExercisesTest::askThisTakesTheScene() {
  SceneState scene;
  scene.enabled.fill(false);
  // With nothing shown there is nothing to ask.
  QVERIFY(!ExerciseRound::askOf(scene));
  scene.enabled[Parameterizations::indexOf(Parameterization::EaseOut)] = true;
  scene.u = 0.7;
  const std::optional<ExerciseQuestion> where = ExerciseRound::askOf(scene);
  QVERIFY(where && !where->isWhichIsWhich());
  QCOMPARE(where->shown.front(), Parameterization::EaseOut);
  QCOMPARE(where->scene.u, 0.7);
  scene.enabled[Parameterizations::indexOf(Parameterization::Uniform)] = true;
  // A second easing switched on turns the same scene into a which-is-which question.
  const std::optional<ExerciseQuestion> which = ExerciseRound::askOf(scene);
  QVERIFY(which && which->isWhichIsWhich());
  scene.enabled.fill(true);
  // Every parameterization at once is more than the five a question may tell apart, so none is
  // made.
  QVERIFY(!ExerciseRound::askOf(scene));
}

using ScreenCurve = std::vector<CurvePick::ScreenPoint>;
// Lets the rows carry a whole curve on the screen, and an empty optional for a click that picks
// nothing.
Q_DECLARE_METATYPE(ScreenCurve)
Q_DECLARE_METATYPE(std::optional<double>)

void ExercisesTest::aClickPicksTheNearestPass_data() {
  QTest::addColumn<ScreenCurve>("curve");
  QTest::addColumn<double>("x");
  QTest::addColumn<double>("y");
  QTest::addColumn<std::optional<double>>("t");
  // Across the screen from x = 0 to 100 at y = 50, then back at y = 54 and
  // nearer the camera, then down at x = 20, farthest: five segments.
  const ScreenCurve crossing{{0, 50, 0.5}, {100, 50, 0.5}, {100, 54, 0.2}, {0, 54, 0.2}, {20, 0, 0.9}, {20, 100, 0.9}};
  // The curve's t is (segment + share along it) / number of segments, so a quarter of the way
  // along the only segment is 0.25.
  QTest::newRow("on the first pass alone") << ScreenCurve{{0, 50, 0.5}, {100, 50, 0.5}} << 25.0 << 52.0
                                           << std::optional<double>(0.25);
  // The distance allowed is 8 and counts as within reach; the next row, at 9, is beyond it.
  QTest::newRow("8 px off still picks") << ScreenCurve{{0, 50, 0.5}, {100, 50, 0.5}} << 50.0 << 58.0
                                        << std::optional<double>(0.5);
  QTest::newRow("9 px off picks nothing") << ScreenCurve{{0, 50, 0.5}, {100, 50, 0.5}} << 50.0 << 59.0
                                          << std::optional<double>();
  // The click is 5 px past the last vertex, within reach, and t is held at 1 rather than running
  // on to 1.05.
  QTest::newRow("beyond an end") << ScreenCurve{{0, 50, 0.5}, {100, 50, 0.5}} << 105.0 << 50.0
                                 << std::optional<double>(1.0);
  // Both passes within reach: the one back, nearer the camera, though
  // farther on the screen.
  QTest::newRow("two passes, the nearer one") << crossing << 50.0 << 51.0 << std::optional<double>(2.5 / 5);
  // The last pass runs right through the click but lies deepest at 0.9. The one back at depth 0.2,
  // 2 px off, wins: it is the third segment, covered to 0.8 at x = 20, so t = (2 + 0.8) / 5.
  QTest::newRow("three passes, the nearest one") << crossing << 20.0 << 52.0
                                                 << std::optional<double>(2.8 / 5);
  // One vertex makes no segment, so nothing is picked even though the click lies right on it.
  QTest::newRow("a single vertex") << ScreenCurve{{0, 0, 0}} << 0.0 << 0.0 << std::optional<double>();
}

void ExercisesTest::aClickPicksTheNearestPass() {
  QFETCH(ScreenCurve, curve);
  QFETCH(double, x);
  QFETCH(double, y);
  QFETCH(std::optional<double>, t);
  const std::optional<double> picked = CurvePick::pick(curve, x, y, 8.0);
  // Whether anything was picked is compared first, and a mismatch ends the test, so the value
  // below is read only when there is one.
  QCOMPARE(picked.has_value(), t.has_value());
  if (t)
    QVERIFY2(std::abs(*picked - *t) < 1e-9, qPrintable(QString::number(*picked)));
}

QTEST_GUILESS_MAIN(ExercisesTest)
#include "tst_exercises.moc"
