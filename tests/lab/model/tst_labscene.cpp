// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The Lab's scene model and its undoable edits, without a window.

#include "labmodel/curvekinds.h"
#include "labmodel/labscene.h"
#include "labmodel/sceneedits.h"
#include "labmodel/scenegeometry.h"

#include <QSignalSpy>
#include <QtTest>

#include <cmath>
#include <functional>
#include <limits>
#include <set>

// Named types for the test data: Qt's type registry wants a name it can
// normalise, which a function type with references is not.
using SceneChange = std::function<void(LabScene &)>;
using EditsChange = std::function<void(SceneEdits &)>;
using SceneReading = std::function<double(const LabScene &)>;
// QFETCH and addColumn pass values through QVariant, which needs these function types known to
// Qt's type system.
Q_DECLARE_METATYPE(SceneChange)
Q_DECLARE_METATYPE(EditsChange)
Q_DECLARE_METATYPE(SceneReading)

namespace {

// Compares exactly, with no tolerance, because undo and setState have to bring back the very same
// floats. A NaN coordinate makes two points differ even from themselves.
bool samePoint(const Vec3f &a, const Vec3f &b) {
  return a.x == b.x && a.y == b.y && a.z == b.z;
}

// Compares two scenes field by field and exactly. A field added to SceneState must be added here
// too, or the tests that rely on this would not notice when it is lost.
bool sameState(const SceneState &a, const SceneState &b) {
  return a.curve == b.curve && samePoint(a.start, b.start) && samePoint(a.end, b.end) &&
         a.shape.handles == b.shape.handles && a.shape.through == b.shape.through &&
         a.enabled == b.enabled && a.exponents == b.exponents && a.alongDistance == b.alongDistance &&
         a.handles == b.handles && a.namedEasing == b.namedEasing && a.u == b.u && a.sampleCount == b.sampleCount &&
         a.passSeconds == b.passSeconds && a.playbackMode == b.playbackMode;
}

constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();

}  // namespace

class TestLabScene : public QObject {
  Q_OBJECT

private Q_SLOTS:
  // Runs once before the tests. The signal spies keep a signal's arguments as QVariant, and the
  // type has to be registered for a Parameterization to be read back from one.
  void initTestCase() { qRegisterMetaType<Parameterization>(); }
  void settersCheckTheirValues_data();
  void settersCheckTheirValues();
  void pointsRefuseWhatIsNotANumberAndStayInRange();
  void oneSignalPerChangeAndNoneWithoutChange();
  void setStateBatchesItsSignals();
  void setStateStoresEveryValueBeforeItSignals();
  void editsUndoAndRedo_data();
  void editsUndoAndRedo();
  void aDragIsOneStepRestoredExactly();
  void undoLeavesUAlone();
  void tablesFollowTheirEnums();
  void aNewBezierOrSplineShowsItsShape();
  void splinePointsAreInsertedAndDeleted();
};

// A row pairs a change with the reading that shows its effect, so one test body serves all the
// setters. The readings are doubles, which is why the sample count is converted.
void TestLabScene::settersCheckTheirValues_data() {
  QTest::addColumn<SceneChange>("change");
  QTest::addColumn<SceneReading>("read");
  QTest::addColumn<double>("expected");
  const SceneReading easeIn = [](const LabScene &s) { return s.exponent(Parameterization::EaseIn); };
  const SceneReading easeOut = [](const LabScene &s) { return s.exponent(Parameterization::EaseOut); };
  const SceneReading u = [](const LabScene &s) { return s.u(); };
  const SceneReading samples = [](const LabScene &s) { return double(s.sampleCount()); };
  const SceneReading pass = [](const LabScene &s) { return s.passSeconds(); };
  QTest::newRow("ease-in inside") << SceneChange([](LabScene &s) { s.setExponent(Parameterization::EaseIn, 0.7); }) << easeIn << 0.7;
  // The exponent rows show a range of 0.1 to 5.0: 0.0 is raised to 0.1 and 9.0 is lowered to 5.0,
  // while 0.7 is kept as given.
  QTest::newRow("ease-in below") << SceneChange([](LabScene &s) { s.setExponent(Parameterization::EaseIn, 0.0); }) << easeIn << 0.1;
  QTest::newRow("ease-in above") << SceneChange([](LabScene &s) { s.setExponent(Parameterization::EaseIn, 9.0); }) << easeIn << 5.0;
  // NaN has no nearest limit, so it is ignored and the exponent keeps its default of 2.0.
  QTest::newRow("ease-in NaN") << SceneChange([](LabScene &s) { s.setExponent(Parameterization::EaseIn, notANumber); }) << easeIn << 2.0;
  QTest::newRow("ease-out below") << SceneChange([](LabScene &s) { s.setExponent(Parameterization::EaseOut, -3.0); }) << easeOut << 0.1;
  QTest::newRow("u inside") << SceneChange([](LabScene &s) { s.setU(0.25); }) << u << 0.25;
  QTest::newRow("u below") << SceneChange([](LabScene &s) { s.setU(-1.0); }) << u << 0.0;
  QTest::newRow("u above") << SceneChange([](LabScene &s) { s.setU(1.5); }) << u << 1.0;
  QTest::newRow("u NaN") << SceneChange([](LabScene &s) { s.setU(notANumber); }) << u << 0.0;
  QTest::newRow("samples below") << SceneChange([](LabScene &s) { s.setSampleCount(1); }) << samples << 2.0;
  // The scene itself holds at most 200 samples; the larger counts the command line accepts for an
  // export do not pass through this setter's limit.
  QTest::newRow("samples above") << SceneChange([](LabScene &s) { s.setSampleCount(5000); }) << samples << 200.0;
  QTest::newRow("pass below") << SceneChange([](LabScene &s) { s.setPassSeconds(0.0); }) << pass << 1.0;
  QTest::newRow("pass above") << SceneChange([](LabScene &s) { s.setPassSeconds(99.0); }) << pass << 20.0;
  // Infinity, unlike NaN, is ordered above the range, so it is brought down to the longest pass of
  // 20 s instead of being refused.
  QTest::newRow("pass infinite") << SceneChange([](LabScene &s) { s.setPassSeconds(HUGE_VAL); }) << pass << 20.0;
}

void TestLabScene::settersCheckTheirValues() {
  QFETCH(SceneChange, change);
  QFETCH(SceneReading, read);
  QFETCH(double, expected);
  LabScene scene;
  change(scene);
  QCOMPARE(read(scene), expected);
}

// Two rules for points: a coordinate that is not a number refuses the whole point, while one that
// is merely too large is brought to the limit.
void TestLabScene::pointsRefuseWhatIsNotANumberAndStayInRange() {
  LabScene scene;
  const Vec3f start = scene.point(LabScene::Start);
  // Only x is NaN. The zeros in y and z must not be taken over either, so the start is compared as
  // a whole with what it was.
  scene.setPoint(LabScene::Start, Vec3f(std::nanf(""), 0.0f, 0.0f));
  QVERIFY(samePoint(scene.point(LabScene::Start), start));
  // The coordinates are limited one at a time and keep their sign: x goes to pointLimit, y to
  // -pointLimit, and 0.5 stays.
  scene.setPoint(LabScene::End, Vec3f(1e30f, -1e30f, 0.5f));
  QVERIFY(samePoint(scene.point(LabScene::End),
                    Vec3f(LabScene::pointLimit, -LabScene::pointLimit, 0.5f)));
  scene.resetPoints();
  QVERIFY(samePoint(scene.point(LabScene::End), SceneState().end));
}

void TestLabScene::oneSignalPerChangeAndNoneWithoutChange() {
  LabScene scene;
  QSignalSpy changed(&scene, &LabScene::changed);
  QSignalSpy curve(&scene, &LabScene::curveChanged);
  QSignalSpy parameterization(&scene, &LabScene::parameterizationChanged);
  scene.setCurve(CurveKind::Helix);
  // Setting the same value a second time must stay silent; otherwise the counts below would be 2
  // for the curve and 2 for the parameterization.
  scene.setCurve(CurveKind::Helix);
  scene.setEnabled(Parameterization::EaseIn, true);
  scene.setEnabled(Parameterization::EaseIn, true);
  scene.setExponent(Parameterization::EaseIn, 2.0);  // the default: no change
  QCOMPARE(curve.count(), 1);
  QCOMPARE(parameterization.count(), 1);
  // The signal carries which parameterization changed, so a listener can update that one alone.
  QCOMPARE(parameterization.at(0).at(0).value<Parameterization>(),
           Parameterization::EaseIn);
  // One for the curve and one for switching ease-in on; the general signal follows each single
  // change that took effect.
  QCOMPARE(changed.count(), 2);
}

void TestLabScene::setStateBatchesItsSignals() {
  LabScene scene;
  QSignalSpy changed(&scene, &LabScene::changed);
  QSignalSpy points(&scene, &LabScene::pointsChanged);
  // Giving a scene its own state changes nothing, so not even the general signal may come.
  scene.setState(scene.state());
  QCOMPARE(changed.count(), 0);

  SceneState other;
  other.curve = CurveKind::Loop;
  other.start = Vec3f(0.1f, 0.2f, 0.3f);
  other.sampleCount = 500;  // checked as by its setter
  // The curve, the start and the sample count all differ, yet the general signal comes once for
  // the whole call, not once for a field.
  scene.setState(other);
  QCOMPARE(changed.count(), 1);
  QCOMPARE(points.count(), 1);
  QCOMPARE(scene.curve(), CurveKind::Loop);
  QCOMPARE(scene.sampleCount(), LabScene::maxSampleCount);
}

// Sets a scene that differs widely from the default and checks from inside the signals that the
// new values are all stored before the first one goes out. A listener that reads other fields
// would otherwise see a mixture of old and new.
void TestLabScene::setStateStoresEveryValueBeforeItSignals() {
  LabScene scene;
  // Made before the test connects anything. Qt calls slots in the order they were connected, so
  // the geometry has already handled curveChanged when the listeners below run.
  SceneGeometry geometry(&scene);
  // The values must lie inside the setters' ranges: sameState compares exactly, so a single value
  // that was limited on the way in would put every signal on the early list.
  SceneState next;
  next.curve = CurveKind::Helix;
  next.start = Vec3f(0.5f, -0.25f, 0.75f);
  next.end = Vec3f(-0.5f, 0.125f, 0.0f);
  next.enabled = {false, true, true, true, false, false, true};
  next.exponents[int(Parameterization::EaseIn)] = 3.0;
  next.alongDistance[int(Parameterization::EaseInOut)] = true;
  next.handles = {0.1, -0.5, 0.9, 1.5};
  next.exponents[int(Parameterization::EaseOut)] = 0.5;
  next.u = 0.25;
  next.sampleCount = 40;
  next.passSeconds = 9.0;
  next.playbackMode = PlaybackMode::PingPong;

  // Each signal as it comes, and whether the whole new scene was there.
  QStringList heard, early;
  // Makes a slot that records its signal's name. The name is captured by value because it is a
  // parameter that is gone once listen returns; the rest are locals of the test and outlive the
  // connections' use.
  const auto listen = [&](const char *name) {
    return [&, name] {
      heard << QLatin1String(name);
      if (!sameState(scene.state(), next))
        early << QLatin1String(name);
    };
  };
  connect(&scene, &LabScene::curveChanged, listen("curveChanged"));
  connect(&scene, &LabScene::pointsChanged, listen("pointsChanged"));
  connect(&scene, &LabScene::parameterizationChanged, listen("parameterizationChanged"));
  connect(&scene, &LabScene::uChanged, listen("uChanged"));
  connect(&scene, &LabScene::sampleCountChanged, listen("sampleCountChanged"));
  connect(&scene, &LabScene::playbackSettingsChanged, listen("playbackSettingsChanged"));
  connect(&scene, &LabScene::changed, listen("changed"));
  // As the viewer frames a new curve: the geometry, which listens from
  // before, is the new curve between the new points by then.
  bool framedTheNewCurve = false;
  connect(&scene, &LabScene::curveChanged, [&] {
    framedTheNewCurve = geometry.curve().kind() == next.curve && samePoint(geometry.curve().start(), next.start) &&
                        samePoint(geometry.curve().end(), next.end);
  });
  // Keeps a copy of the curve at each rebuild. Curve and points both change here, so rebuilding
  // once for each signal would leave two entries.
  std::vector<LabCurve> built;
  connect(&geometry, &SceneGeometry::geometryChanged, [&] { built.push_back(geometry.curve()); });

  scene.setState(next);
  QCOMPARE(early, QStringList());
  QStringList expected{"curveChanged", "pointsChanged"};
  // One signal for each parameterization, so each must differ from the default in some setting;
  // this is why the state above touches so many of them.
  for (int k = 0; k < parameterizationCount; ++k)
    expected << "parameterizationChanged";
  // The general signal comes last, after the specific ones, and the comparison below fixes the
  // whole order.
  expected << "uChanged" << "sampleCountChanged" << "playbackSettingsChanged" << "changed";
  QCOMPARE(heard, expected);
  QVERIFY(framedTheNewCurve);
  QCOMPARE(built.size(), std::size_t(1));
  QCOMPARE(built[0].kind(), next.curve);
  QVERIFY(samePoint(built[0].start(), next.start) && samePoint(built[0].end(), next.end));
}

// Each row is one edit and the text of its undo step. The value must differ from the scene's
// default, since an edit that changes nothing makes no step and the count of 1 would fail.
void TestLabScene::editsUndoAndRedo_data() {
  QTest::addColumn<EditsChange>("edit");
  // What the Edit menu calls the step.
  QTest::addColumn<QString>("stepText");
  QTest::newRow("curve") << EditsChange([](SceneEdits &e) { e.setCurve(CurveKind::Helix); })
                         << "Change curve";
  // The text depends on the new value: switching on says Show, switching off says Hide. Ease-out
  // must therefore start hidden, and Uniform, in the next row, must start shown.
  QTest::newRow("show") << EditsChange([](SceneEdits &e) { e.setEnabled(Parameterization::EaseOut, true); })
                        << "Show Ease-out";
  QTest::newRow("hide") << EditsChange([](SceneEdits &e) { e.setEnabled(Parameterization::Uniform, false); })
                        << "Hide Uniform";
  QTest::newRow("ease-in") << EditsChange([](SceneEdits &e) { e.setExponent(Parameterization::EaseIn, 0.5); })
                           << "Change ease-in exponent";
  QTest::newRow("ease-out") << EditsChange([](SceneEdits &e) { e.setExponent(Parameterization::EaseOut, 3.5); })
                            << "Change ease-out exponent";
  QTest::newRow("samples") << EditsChange([](SceneEdits &e) { e.setSampleCount(42); }) << "Change samples";
  QTest::newRow("pass") << EditsChange([](SceneEdits &e) { e.setPassSeconds(7.5); })
                        << "Change pass duration";
  QTest::newRow("mode") << EditsChange([](SceneEdits &e) { e.setPlaybackMode(PlaybackMode::PingPong); })
                        << "Change playback mode";
  QTest::newRow("mode once") << EditsChange([](SceneEdits &e) { e.setPlaybackMode(PlaybackMode::Once); })
                             << "Change playback mode";
}

// Takes an edit through undo, redo and a repeat, comparing the scene with the states recorded
// before and after it.
void TestLabScene::editsUndoAndRedo() {
  QFETCH(EditsChange, edit);
  QFETCH(QString, stepText);
  LabScene scene;
  // Set on the scene directly, so it is not on the undo stack. It moves the end off its default,
  // and undoing the edit must leave it there.
  scene.setPoint(LabScene::End, Vec3f(0.3f, 0.1f, 0.2f));  // not a step
  SceneEdits edits(&scene);
  const SceneState before = scene.state();
  edit(edits);
  const SceneState after = scene.state();
  QCOMPARE(edits.undoStack()->count(), 1);
  QCOMPARE(edits.undoStack()->undoText(), stepText);
  // A step has to put back its own value and leave the other settings alone, so they are all
  // compared, whichever one the row changed.
  edits.undoStack()->undo();
  QVERIFY(scene.state().curve == before.curve);
  QVERIFY(scene.state().enabled == before.enabled);
  QCOMPARE(scene.exponent(Parameterization::EaseIn), before.exponents[int(Parameterization::EaseIn)]);
  QCOMPARE(scene.exponent(Parameterization::EaseOut), before.exponents[int(Parameterization::EaseOut)]);
  QCOMPARE(scene.sampleCount(), before.sampleCount);
  QCOMPARE(scene.passSeconds(), before.passSeconds);
  QVERIFY(scene.playbackMode() == before.playbackMode);
  QVERIFY(samePoint(scene.point(LabScene::End), before.end));
  edits.undoStack()->redo();
  QVERIFY(scene.state().curve == after.curve);
  QVERIFY(scene.state().enabled == after.enabled);
  QCOMPARE(scene.exponent(Parameterization::EaseIn), after.exponents[int(Parameterization::EaseIn)]);
  QCOMPARE(scene.exponent(Parameterization::EaseOut), after.exponents[int(Parameterization::EaseOut)]);
  QCOMPARE(scene.sampleCount(), after.sampleCount);
  QCOMPARE(scene.passSeconds(), after.passSeconds);
  QVERIFY(scene.playbackMode() == after.playbackMode);

  // The same value again is no step.
  edit(edits);
  // The redo has already restored the edited value, so applying the edit once more finds nothing
  // to change; the stack still holds one step.
  QCOMPARE(edits.undoStack()->count(), 1);
}

// During a drag the points move on the scene itself; the edits object only learns where it began
// and ended, and turns the whole movement into a single step.
void TestLabScene::aDragIsOneStepRestoredExactly() {
  LabScene scene;
  SceneEdits edits(&scene);
  const Vec3f start = scene.point(LabScene::Start);
  const Vec3f end = scene.point(LabScene::End);
  edits.beginPointDrag();
  // Twenty moves, as from a mouse, ending with start x near 0.2 and end x near -0.26. One third
  // has no exact float, so a step that rounded its points would fail the exact comparisons below.
  for (int k = 1; k <= 20; ++k)
    scene.setPoints(Vec3f(0.01f * k, 0.6f, 1.0f / 3.0f), Vec3f(-0.013f * k, 0.0f, 0.1f));
  const Vec3f movedStart = scene.point(LabScene::Start);
  const Vec3f movedEnd = scene.point(LabScene::End);
  edits.endPointDrag();
  QCOMPARE(edits.undoStack()->count(), 1);
  QCOMPARE(edits.undoStack()->undoText(), QStringLiteral("Move points"));
  edits.undoStack()->undo();
  QVERIFY(samePoint(scene.point(LabScene::Start), start));
  QVERIFY(samePoint(scene.point(LabScene::End), end));
  edits.undoStack()->redo();
  QVERIFY(samePoint(scene.point(LabScene::Start), movedStart));
  QVERIFY(samePoint(scene.point(LabScene::End), movedEnd));

  // A press and release that moves nothing is no step.
  edits.beginPointDrag();
  // The points are the same as at the press, so nothing is pushed and the count stays at the one
  // step from the real drag.
  edits.endPointDrag();
  QCOMPARE(edits.undoStack()->count(), 1);
}

// Moving u is not an edit: it adds no step, and undoing an earlier step must not carry it back.
void TestLabScene::undoLeavesUAlone() {
  LabScene scene;
  SceneEdits edits(&scene);
  edits.setCurve(CurveKind::Loop);
  // Set after the edit on purpose: a step that restored the whole scene as it was before would
  // also reset u, and the last comparison would catch it.
  scene.setU(0.4);
  QCOMPARE(edits.undoStack()->count(), 1);
  QCOMPARE(edits.undoStack()->undoText(), QStringLiteral("Change curve"));
  edits.undoStack()->undo();
  QCOMPARE(scene.curve(), CurveKind::Line);
  QCOMPARE(scene.u(), 0.4);
}

// The class is fully declared above, so main can stand here even though some of its tests are
// defined further down.
QTEST_GUILESS_MAIN(TestLabScene)
// Every row of the tables is found where its value says, under a key of
// its own: the panel, files and undo texts look rows up by value.
void TestLabScene::tablesFollowTheirEnums() {
  std::set<QString> curveKeys, parameterizationKeys;
  for (int k = 0; k < CurveKinds::count; ++k) {
    const CurveKind kind = CurveKinds::at(k);
    // Looks the row up by value and checks that it is that value's own; rows listed in another
    // order than the enum would fail here.
    QCOMPARE(CurveKinds::row(kind).kind, kind);
    // Inserting into the set reports false for a key it already holds, so two rows sharing a key
    // are caught at the second one.
    QVERIFY(curveKeys.insert(CurveKinds::key(kind)).second);
    QVERIFY(!CurveKinds::name(kind).isEmpty());
  }
  for (int k = 0; k < parameterizationCount; ++k) {
    const Parameterization p = Parameterizations::at(k);
    QVERIFY(parameterizationKeys.insert(Parameterizations::key(p)).second);
    QVERIFY(!Parameterizations::name(p).isEmpty());
  }
  QCOMPARE(int(curveKeys.size()), CurveKinds::count);
  QCOMPARE(int(parameterizationKeys.size()), parameterizationCount);
}

// Switched to by hand, a Bézier's handles lie at one and two thirds of the
// line, lifted off it by a quarter of its length; a spline winds through
// inner points of its own. Undo brings the curve before back exactly.
void TestLabScene::aNewBezierOrSplineShowsItsShape() {
  LabScene scene;
  SceneEdits edits(&scene);
  const SceneState before = scene.state();
  edits.setCurve(CurveKind::Bezier);
  // Worked in double, so that only the rounding of the stored floats is left for the tolerances
  // below to absorb.
  const Vec3d start(scene.point(LabScene::Start)), end(scene.point(LabScene::End));
  const double length = (end - start).norm();
  const std::vector<Vec3f> points = scene.curvePoints();
  // The start, the two handles and the end, in that order, so indices 1 and 2 are the handles.
  QCOMPARE(int(points.size()), 4);
  for (int k = 1; k <= 2; ++k) {
    // For k = 1 this is two thirds of the start plus one third of the end, the point a third of
    // the way along.
    const Vec3d onLine = (1.0 - k / 3.0) * start + (k / 3.0) * end;
    const Vec3d lift = Vec3d(points[k]) - onLine;
    QVERIFY2(std::abs(lift.norm() - 0.25 * length) <= 1e-6, qPrintable(QString::number(lift.norm())));
    // A zero dot product means the lift is square to the line, so the handle really stands over
    // its third and has not slid along.
    QVERIFY(std::abs(dot(lift, end - start)) <= 1e-6);
  }
  edits.setCurve(CurveKind::Spline);
  // More than the two ends, so the spline has inner points although none were given.
  QVERIFY(scene.curvePoints().size() > 2);
  const LabCurve spline = scene.labCurve();
  const int segments = int(scene.curvePoints().size()) - 1;
  // The spline has to pass through its points at equal steps of t: with five points there are four
  // segments, and point 1 lies at t = 0.25.
  for (int k = 0; k <= segments; ++k)
    QVERIFY((Vec3d(spline.at(double(k) / segments)) - Vec3d(scene.curvePoints()[k])).norm() <= 1e-6);
  // One undo for the spline and one for the Bézier. The comparison covers handles and inner points
  // too, so the shapes given on the way must be gone again.
  edits.undoStack()->undo();
  edits.undoStack()->undo();
  QVERIFY(sameState(scene.state(), before));
}

void TestLabScene::splinePointsAreInsertedAndDeleted() {
  LabScene scene;
  SceneEdits edits(&scene);
  SceneState state;
  state.curve = CurveKind::Spline;
  // Two inner points and the two ends make four points, hence three segments.
  state.shape.through = {Vec3f(0.3f, 0.4f, 0.0f), Vec3f(-0.2f, 0.2f, 0.1f)};
  scene.setState(state);
  // Taken before the insertion; the inserted point and the new curve are both measured against it.
  const LabCurve old = scene.labCurve();

  // After the start: halfway along the first of three segments, on the
  // curve as it was, and the curve barely moves.
  edits.insertCurvePoint(0);
  std::vector<Vec3f> points = scene.curvePoints();
  QCOMPARE(int(points.size()), 5);
  // The middle of the first of three segments is t = 0.5 / 3, about 0.167, on the old curve.
  QVERIFY((Vec3d(points[1]) - Vec3d(old.at(0.5 / 3.0))).norm() <= 1e-6);
  const LabCurve inserted = scene.labCurve();
  // Compares places, not equal t: with a fifth point the segments are quarters instead of thirds,
  // so the same place has another t. For each of 101 points on the new curve the nearest of 4001
  // on the old one is sought.
  for (int k = 0; k <= 100; ++k) {
    const double t = k / 100.0;
    double nearest = 1e9;
    for (int j = 0; j <= 4000; ++j)
      nearest = std::min(nearest, (Vec3d(inserted.at(t)) - Vec3d(old.at(j / 4000.0))).norm());
    QVERIFY2(nearest <= 0.02, qPrintable(QStringLiteral("t = %1 is %2 off").arg(t).arg(nearest)));
  }
  QCOMPARE(edits.undoStack()->undoText(), QStringLiteral("Insert point"));

  // At the end: on the segment before it.
  edits.insertCurvePoint(4);
  QCOMPARE(int(scene.curvePoints().size()), 6);

  // The ends are never taken out; unknown indices are passed over.
  edits.removeCurvePoints({0, 5, 99});
  QCOMPARE(int(scene.curvePoints().size()), 6);
  // Only point 1 is taken, since 0 is an end; the step therefore says point, not points, although
  // two indices were given.
  edits.removeCurvePoints({1, 0});
  QCOMPARE(int(scene.curvePoints().size()), 5);
  QCOMPARE(edits.undoStack()->undoText(), QStringLiteral("Delete point"));
  // The indices mean the points as they were before the call. Of five points these are all the
  // inner ones, so just the two ends remain.
  edits.removeCurvePoints({1, 2, 3});
  QCOMPARE(int(scene.curvePoints().size()), 2);
  QCOMPARE(edits.undoStack()->undoText(), QStringLiteral("Delete points"));
  // Each deletion is one step however many points it took, so two undos lead from 2 points to 5
  // and then to 6.
  edits.undoStack()->undo();
  edits.undoStack()->undo();
  QCOMPARE(int(scene.curvePoints().size()), 6);

  // No more than 62 inner points.
  SceneState full = state;
  // With the two ends this makes 64 points, the most a spline may have, so the insertion below has
  // to leave the count as it is.
  full.shape.through.assign(62, Vec3f(0.1f, 0.1f, 0.0f));
  scene.setState(full);
  edits.insertCurvePoint(3);
  QCOMPARE(int(scene.curvePoints().size()), 64);

  // Another curve has no inner points to add or take.
  scene.setState(SceneState());
  // The default scene's curve has just its two ends, so both calls are passed over and the count
  // stays at 2.
  edits.insertCurvePoint(0);
  edits.removeCurvePoints({1});
  QCOMPARE(int(scene.curvePoints().size()), 2);
}

#include "tst_labscene.moc"
