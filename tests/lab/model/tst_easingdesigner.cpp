// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The easing designer's model without a window: easing along distance on
// every curve kind, a t beyond [0, 1] held at the curve's ends (geometry,
// strips and CSV), the designer's values in scene files and undo steps,
// and the CSS text.
#include "labmodel/labscene.h"
#include "labmodel/sampleexport.h"
#include "labmodel/sceneedits.h"
#include "labmodel/scenefile.h"
#include "labmodel/scenegeometry.h"
#include "labmodel/stripcache.h"
#include "tests/support/bezierreference.h"
#include "tests/support/scratchfiles.h"

#include <QLocale>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <vector>

// Sets up a LabScene directly and compares what SceneGeometry, StripCache, SampleExport, SceneFile
// and SceneEdits make of it with answers reached apart from them: the length of a fine polyline,
// easing formulas written out here, and literal texts. Each test builds its own scene, so none
// relies on what another left behind. Where a test has a _data function, that fills a table whose
// columns QFETCH reads by name, once per row. The metatype declarations let a SceneState and a
// BezierHandles travel in such a table.
Q_DECLARE_METATYPE(SceneState)
Q_DECLARE_METATYPE(BezierHandles)

namespace {

constexpr double pi = 3.14159265358979323846;

// The arc length from t = 0 along a fine polyline of the curve's double
// points, at every polyline vertex.
class PolylineLength {
public:
  // cumulative_ begins with the single element 0.0, so cumulative_[k] is the length up to t = k /
  // segments and the table ends with segments + 1 entries, the last being the whole length.
  explicit PolylineLength(const LabCurve &curve) : cumulative_{0.0} {
    Vec3d previous = curve.derivativesAt(0.0).point;
    for (int k = 1; k <= segments; ++k) {
      const Vec3d point = curve.derivativesAt(double(k) / segments).point;
      cumulative_.push_back(cumulative_.back() + (point - previous).norm());
      previous = point;
    }
  }

  // The fraction of the whole length reached at t.
  double fractionAt(double t) const {
    // Interpolates between the two vertices around t, which must lie in [0, 1]: beyond that the
    // index or the share leaves the table. The curve must have a length, as the last entry is the
    // divisor.
    const double position = t * segments;
    // At t = 1 the position equals segments, and k + 1 would run past the table. Held at segments
    // - 1, k gives a share of 1 and so the last entry exactly.
    const int k = std::min(int(position), segments - 1);
    const double share = position - k;
    return ((1.0 - share) * cumulative_[k] + share * cumulative_[k + 1]) / cumulative_.back();
  }

private:
  // A power of two, so k / segments is exact in a double and the last vertex falls on t = 1
  // itself.
  static constexpr int segments = 1 << 17;
  std::vector<double> cumulative_;
};

// f(u) from the formulas as the cheat sheets and CSS write them, for the
// values the test sets.
double easedByHand(Parameterization p, double u) {
  // The exponents, handles and named easing here repeat those of setDesignerValues(); change one
  // and the other must follow, or the distance test compares two different easings.
  switch (p) {
  case Parameterization::EaseIn:
    return std::pow(u, 2.5);
  case Parameterization::EaseOut:
    return 1.0 - std::pow(1.0 - u, 3.0);
  case Parameterization::EaseInOut:
    // At u = 0.25 this is 0.0625 * 2.5 = 0.15625.
    return u * u * (3.0 - 2.0 * u);
  case Parameterization::CubicBezier:
    return double(BezierReference::referenceT({0.42, 0.0, 0.58, 1.0}, u));
  case Parameterization::Named:
    return -(std::cos(pi * u) - 1.0) / 2.0;  // easeInOutSine
  default:
    return u;
  }
}

// Ease-in 2.5, ease-out 3, CSS's ease-in-out and easeInOutSine.
void setDesignerValues(LabScene &scene) {
  scene.setExponent(Parameterization::EaseIn, 2.5);
  scene.setExponent(Parameterization::EaseOut, 3.0);
  scene.setHandles({0.42, 0.0, 0.58, 1.0});
  // The scene holds a named easing by its index, so it is looked up by name here and the test does
  // not depend on the table's order.
  scene.setNamedEasing(Parameterizations::namedEasingIndex(QStringLiteral("easeInOutSine")));
}

// The parameterizations that can be eased either way. Uniform and ConstantSpeed are left out
// because their along-distance state is fixed, as handlesAreKeptInRange() checks.
const std::vector<Parameterization> switchable{Parameterization::EaseIn, Parameterization::EaseOut,
                                               Parameterization::EaseInOut, Parameterization::CubicBezier,
                                               Parameterization::Named};

// The C locale reads a decimal point whatever the machine's language is. Text that is no number
// gives 0, so callers must first make sure they hold a data row.
double number(const QByteArray &field) { return QLocale::c().toDouble(QString::fromLatin1(field)); }

}  // namespace

class TestEasingDesigner : public QObject {
  Q_OBJECT

private Q_SLOTS:
  void alongDistanceReachesTheEasedFraction_data();
  void alongDistanceReachesTheEasedFraction();
  void alongDistanceAgreesWithThePlainEasingOnALineOnly();
  void overshootHoldsAtTheNearerEnd_data();
  void overshootHoldsAtTheNearerEnd();
  void scenesAreWrittenInTheOldestVersionThatKeepsThem_data();
  void scenesAreWrittenInTheOldestVersionThatKeepsThem();
  void handlesAreKeptInRange();
  void eachEditAndDragIsOneStep();
  void cssText_data();
  void cssText();
};

void TestEasingDesigner::alongDistanceReachesTheEasedFraction_data() {
  QTest::addColumn<int>("curve");
  QTest::addColumn<Parameterization>("parameterization");
  // Five curve kinds times five easings make 25 rows. The kind travels as an int and is cast back
  // in the test.
  for (const CurveKind curve : {CurveKind::Line, CurveKind::Loop, CurveKind::Helix, CurveKind::Bezier, CurveKind::Spline})
    for (const Parameterization p : switchable)
      QTest::addRow("%d, %s", int(curve), Parameterizations::row(p).key) << int(curve) << p;
}

// Measured on the curve itself: the length of a fine polyline up to t.
void TestEasingDesigner::alongDistanceReachesTheEasedFraction() {
  QFETCH(int, curve);
  QFETCH(Parameterization, parameterization);
  LabScene scene;
  scene.setPoints({0.0f, 0.6f, 0.0f}, {0.3f, 0.0f, 0.2f});
  scene.setCurve(CurveKind(curve));
  setDesignerValues(scene);
  scene.setEnabled(parameterization, true);
  scene.setAlongDistance(parameterization, true);
  QVERIFY(scene.isAlongDistance(parameterization));
  SceneGeometry geometry(&scene);
  // Built from the geometry's own curve, so the length is measured on the same shape that the
  // eased t is applied to.
  const PolylineLength length(geometry.curve());
  for (int k = 0; k <= 40; ++k) {
    const double u = k / 40.0;
    // The chosen easings stay within [0, 1], so t does too, as PolylineLength needs. For ease-in
    // at u = 0.5 the wanted fraction is 0.5^2.5, about 0.177, on every curve, while the t that
    // reaches it depends on the curve.
    const double t = geometry.parameterAt(parameterization, u);
    const double wanted = easedByHand(parameterization, u);
    QVERIFY2(std::abs(length.fractionAt(t) - wanted) < 1e-4,
             qPrintable(QStringLiteral("u = %1: fraction %2, f(u) = %3").arg(u).arg(length.fractionAt(t)).arg(wanted)));
    // The same fraction again, this time as the geometry itself reports it, so that its answer and
    // the polyline's cannot drift apart unnoticed.
    QVERIFY2(std::abs(geometry.fractionAt(parameterization, u) - wanted) < 1e-4, qPrintable(QString::number(u)));
  }
}

// The lesson: on a Line, equal steps of t are equal steps of distance; on
// a Loop they are not, so the two ways of easing part.
void TestEasingDesigner::alongDistanceAgreesWithThePlainEasingOnALineOnly() {
  for (const CurveKind curve : {CurveKind::Line, CurveKind::Loop}) {
    LabScene scene;
    scene.setCurve(curve);
    setDesignerValues(scene);
    SceneGeometry geometry(&scene);
    // The largest difference over all easings and steps. The Line check therefore binds every one
    // of them, while the Loop check needs only one place where the two ways differ.
    double apart = 0.0;
    for (const Parameterization p : switchable)
      for (int k = 0; k <= 20; ++k) {
        // The geometry was built before these switches, so the comparison also relies on it
        // following the scene: a stale answer would make both values equal and fail the Loop.
        scene.setAlongDistance(p, false);
        const double plain = geometry.parameterAt(p, k / 20.0);
        scene.setAlongDistance(p, true);
        apart = std::max(apart, std::abs(geometry.parameterAt(p, k / 20.0) - plain));
      }
    if (curve == CurveKind::Line)
      QVERIFY2(apart < 1e-6, qPrintable(QString::number(apart)));
    else
      QVERIFY2(apart > 0.01, qPrintable(QString::number(apart)));
  }
}

void TestEasingDesigner::overshootHoldsAtTheNearerEnd_data() {
  QTest::addColumn<Parameterization>("parameterization");
  QTest::addColumn<QString>("name");
  QTest::addColumn<double>("u");
  QTest::addColumn<double>("end");
  // easeInBack dips to -0.1 near u = 0.42; easeOutBack rises to 1.1 near
  // u = 0.58; cubic-bezier(0.3, -0.6, 0.7, 1.6) does both.
  QTest::newRow("easeInBack below 0") << Parameterization::Named << "easeInBack" << 0.4 << 0.0;
  QTest::newRow("easeOutBack beyond 1") << Parameterization::Named << "easeOutBack" << 0.6 << 1.0;
  // The usual easeOutElastic formula gives 1 + 2^-1.5, about 1.35, here.
  QTest::newRow("easeOutElastic beyond 1") << Parameterization::Named << "easeOutElastic" << 0.15 << 1.0;
  // These handles mirror each other through (0.5, 0.5), so the easing gives about -0.10 at u =
  // 0.15 and, mirrored, about 1.10 at u = 0.85.
  QTest::newRow("cubic-bezier below 0") << Parameterization::CubicBezier << QString() << 0.15 << 0.0;
  QTest::newRow("cubic-bezier beyond 1") << Parameterization::CubicBezier << QString() << 0.85 << 1.0;
}

void TestEasingDesigner::overshootHoldsAtTheNearerEnd() {
  QFETCH(Parameterization, parameterization);
  QFETCH(QString, name);
  QFETCH(double, u);
  QFETCH(double, end);
  LabScene scene;
  scene.setCurve(CurveKind::Loop);
  scene.setHandles({0.3, -0.6, 0.7, 1.6});
  if (!name.isEmpty())
    scene.setNamedEasing(Parameterizations::namedEasingIndex(name));
  scene.setEnabled(parameterization, true);
  scene.setSampleCount(21);  // u = 0.15 and 0.85 among the samples
  SceneGeometry geometry(&scene);

  // The true t, beyond the end it holds at.
  const double t = geometry.parameterAt(parameterization, u);
  // Makes sure the row really overshoots, by more than 0.01; otherwise the checks on holding below
  // would prove nothing.
  QVERIFY2(end == 0.0 ? t < -0.01 : t > 1.01, qPrintable(QString::number(t)));
  // QCOMPARE of doubles is relative, so where the end is 0 the held value must be exactly 0. The
  // speed is 0 because a held point stands still while u goes on.
  QCOMPARE(geometry.heldParameterAt(parameterization, u), end);
  QCOMPARE(geometry.fractionAt(parameterization, u), end);
  QCOMPARE(geometry.speedAt(parameterization, u), 0.0);

  // The dot at u sits where the strip's end at that end of the curve is.
  StripCache strips(&scene, &geometry);
  // Samples lie at u = k / 20, so u = 0.15 is sample 3 and u = 0.85 is sample 17. Rounding guards
  // against a product that falls just short of the whole number.
  const int sample = int(std::lround(u * 20));
  const Vec3f dot = strips.samples(parameterization)[std::size_t(sample)];
  const Vec3f atEnd = strips.stripAt(parameterization, end);
  QVERIFY2((dot - atEnd).norm() < 1e-6f, qPrintable(QString::number((dot - atEnd).norm())));
  QCOMPARE(strips.stripAt(parameterization, t), atEnd);

  // The CSV: the true t, the end's place, fraction and curvature (those of
  // the row where u is that end), no speed and no acceleration.
  const QList<QByteArray> rows = SampleExport::csv(scene.state(), 21).split('\n');
  QList<QByteArray> held, atTheEnd;
  for (const QByteArray &row : rows) {
    const QList<QByteArray> fields = row.split(',');
    // Leaves out the header, the empty piece after the last line break and the rows of other
    // parameterizations.
    if (fields.size() != 10 || fields[0] != Parameterizations::row(parameterization).key)
      continue;
    if (std::abs(number(fields[1]) - u) < 1e-12)
      held = fields;
    // The ends are exactly 0 and 1 in the text, so no tolerance is needed here, unlike for a u
    // such as 0.15.
    if (number(fields[1]) == end)
      atTheEnd = fields;
  }
  QVERIFY(!held.isEmpty() && !atTheEnd.isEmpty());
  QCOMPARE(number(held[2]), t);
  QCOMPARE(number(held[3]), end);
  for (int column : {4, 5, 6, 9})
    QCOMPARE(held[column], atTheEnd[column]);
  // Compared as text, so that a "-0" or a tiny remainder would fail too.
  QCOMPARE(held[7], QByteArray("0"));
  QCOMPARE(held[8], QByteArray("0"));
}

void TestEasingDesigner::scenesAreWrittenInTheOldestVersionThatKeepsThem_data() {
  QTest::addColumn<SceneState>("scene");
  QTest::addColumn<int>("version");
  // Every row below starts from this default state and changes only what its name says, so the
  // version expected is owed to that change alone.
  const SceneState plain;
  QTest::newRow("nothing of the designer") << plain << 1;
  SceneState bezierOn = plain;
  bezierOn.enabled[int(Parameterization::CubicBezier)] = true;
  QTest::newRow("cubic-bezier shown") << bezierOn << 2;
  SceneState namedOn = plain;
  namedOn.enabled[int(Parameterization::Named)] = true;
  QTest::newRow("named shown") << namedOn << 2;
  SceneState alongDistance = plain;
  alongDistance.enabled[int(Parameterization::EaseIn)] = true;
  alongDistance.alongDistance[int(Parameterization::EaseIn)] = true;
  QTest::newRow("ease-in along distance") << alongDistance << 2;
  SceneState hiddenAlongDistance = plain;
  hiddenAlongDistance.alongDistance[int(Parameterization::EaseOut)] = true;
  QTest::newRow("hidden ease-out along distance") << hiddenAlongDistance << 2;
  // Values of a hidden easing are kept, not lost to the older version.
  SceneState hiddenHandles = plain;
  hiddenHandles.handles = {0.1, -0.25, 0.9, 2.5};
  QTest::newRow("hidden handles moved") << hiddenHandles << 2;
  SceneState hiddenName = plain;
  hiddenName.namedEasing = Parameterizations::namedEasingIndex(QStringLiteral("easeInOutElastic"));
  QTest::newRow("hidden named easing chosen") << hiddenName << 2;
}

void TestEasingDesigner::scenesAreWrittenInTheOldestVersionThatKeepsThem() {
  QFETCH(SceneState, scene);
  QFETCH(int, version);
  QTemporaryDir folder;
  const QString first = folder.filePath(QStringLiteral("first.corvelin"));
  const QString again = folder.filePath(QStringLiteral("again.corvelin"));
  // The writer returns its error message; an empty one means the file was written.
  QCOMPARE(SceneFile::write(first, {scene, std::nullopt}), QString());
  const QByteArray text = ScratchFiles::read(first);
  // The line breaks and the comma are part of the search, so the number must stand alone as a
  // whole field: version 1 is not found in a 12.
  QVERIFY2(text.contains("\n  \"version\": " + QByteArray::number(version) + ",\n"), text.constData());
  QCOMPARE(text.contains("\"cubicBezier\""), version == 2);
  QCOMPARE(text.contains("\"alongDistance\""), version == 2);

  const SceneFile::ReadResult back = SceneFile::read(first);
  QVERIFY2(back.contents, qPrintable(back.error));
  const SceneState &read = back.contents->state;
  QCOMPARE(read.enabled, scene.enabled);
  QCOMPARE(read.alongDistance, scene.alongDistance);
  QCOMPARE(read.handles, scene.handles);
  QCOMPARE(read.namedEasing, scene.namedEasing);
  // Writing what was read must give the same bytes, version included, so that opening and saving a
  // scene changes nothing in it.
  QCOMPARE(SceneFile::write(again, *back.contents), QString());
  QCOMPARE(ScratchFiles::read(again), text);
}

void TestEasingDesigner::handlesAreKeptInRange() {
  LabScene scene;
  // All four are out of range and each is held at its nearest limit: the x values at 0 and 1, the
  // y values at -2 and 3.
  scene.setHandles({-0.5, -7.0, 1.5, 9.0});
  QCOMPARE(scene.handles(), (BezierHandles{0.0, -2.0, 1.0, 3.0}));
  // One value that is not a number rejects the whole set: the handles stay as they were, and the
  // valid 0.5s are not taken either.
  scene.setHandles({0.5, std::nan(""), 0.5, 0.5});
  QCOMPARE(scene.handles(), (BezierHandles{0.0, -2.0, 1.0, 3.0}));
  // Neither index names an easing, so both calls leave the default in place rather than moving to
  // the nearest valid index.
  scene.setNamedEasing(30);
  scene.setNamedEasing(-1);
  QCOMPARE(scene.namedEasing(), Parameterizations::defaultNamedEasing);
  QCOMPARE(Parameterizations::namedEasingName(scene.namedEasing()), QStringLiteral("easeOutBounce"));
  // Uniform and constant speed have no switch: the scene keeps it off.
  scene.setAlongDistance(Parameterization::Uniform, true);
  QVERIFY(!scene.isAlongDistance(Parameterization::Uniform));
  QVERIFY(scene.isAlongDistance(Parameterization::ConstantSpeed));
}

void TestEasingDesigner::eachEditAndDragIsOneStep() {
  LabScene scene;
  SceneEdits edits(&scene);
  QUndoStack *steps = edits.undoStack();
  const BezierHandles first = scene.handles();
  edits.setHandles({0.42, 0.0, 1.0, 1.0});
  edits.setNamedEasing(0);
  edits.setAlongDistance(Parameterization::CubicBezier, true);
  QCOMPARE(steps->count(), 3);
  QCOMPARE(steps->text(1), QStringLiteral("Choose easeInSine"));
  QCOMPARE(steps->text(2), QStringLiteral("Ease cubic-bezier along distance"));

  // A drag through many places is one step back to where it began.
  edits.beginHandleDrag();
  // During a drag the scene is set directly, not through SceneEdits, so the places in between add
  // no steps; endHandleDrag() adds the one step.
  for (const double y : {0.5, 1.0, 2.0, 2.5})
    scene.setHandles({0.42, y, 1.0, 1.0});
  edits.endHandleDrag();
  QCOMPARE(steps->count(), 4);
  QCOMPARE(steps->text(3), QStringLiteral("Move cubic-bezier handles"));
  // Goes back past 0.5, 1.0 and 2.0 to the handles held at beginHandleDrag(), and leaves the
  // earlier along-distance step standing.
  steps->undo();
  QCOMPARE(scene.handles(), (BezierHandles{0.42, 0.0, 1.0, 1.0}));
  QVERIFY(scene.isAlongDistance(Parameterization::CubicBezier));
  steps->redo();
  QCOMPARE(scene.handles(), (BezierHandles{0.42, 2.5, 1.0, 1.0}));
  // A drag that ends where it began is no step.
  edits.beginHandleDrag();
  scene.setHandles({0.0, 0.0, 0.0, 0.0});
  scene.setHandles({0.42, 2.5, 1.0, 1.0});
  edits.endHandleDrag();
  QCOMPARE(steps->count(), 4);
  for (int k = 0; k < 4; ++k)
    steps->undo();
  QCOMPARE(scene.handles(), first);
  QCOMPARE(scene.namedEasing(), Parameterizations::defaultNamedEasing);
  QVERIFY(!scene.isAlongDistance(Parameterization::CubicBezier));
}

void TestEasingDesigner::cssText_data() {
  QTest::addColumn<BezierHandles>("handles");
  QTest::addColumn<QString>("css");
  QTest::newRow("ease") << BezierHandles{0.25, 0.1, 0.25, 1.0} << "cubic-bezier(0.25, 0.1, 0.25, 1)";
  QTest::newRow("linear") << BezierHandles{0.0, 0.0, 1.0, 1.0} << "cubic-bezier(0, 0, 1, 1)";
  QTest::newRow("overshoot") << BezierHandles{0.3, -0.6, 0.7, 1.6} << "cubic-bezier(0.3, -0.6, 0.7, 1.6)";
  // Three decimals with trailing zeros dropped: 0.12345 becomes 0.123, 0.9996 becomes 1, and
  // -0.0004 becomes 0 without a minus sign.
  QTest::newRow("three decimals") << BezierHandles{0.12345, -0.0004, 0.9996, 2.5}
                                  << "cubic-bezier(0.123, 0, 1, 2.5)";
}

void TestEasingDesigner::cssText() {
  QFETCH(BezierHandles, handles);
  QFETCH(QString, css);
  QCOMPARE(Parameterizations::cssText(handles), css);
}

// Runs the tests under a QCoreApplication, so they need no display.
QTEST_GUILESS_MAIN(TestEasingDesigner)
#include "tst_easingdesigner.moc"
