// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The samples as CSV without a window: every row against the definitions,
// worked out here again from the curve's derivatives; and the derivatives
// themselves against differences of the curve's points and slopes.
#include "curves/easing.h"
#include "labmodel/labscene.h"
#include "tests/lab/model/everyparameterization.h"
#include "labmodel/sampleexport.h"

#include <QLocale>
#include <QTest>

#include <cmath>

// Reads back the text that SampleExport::csv writes and holds it against values worked out here by
// other routes. The CSV is split into a table of raw fields, each field is turned into a number on
// demand, and the expected values come from LabCurve::derivativesAt, from a parameterization's
// ease functions and from a length measured as a polyline. Two further tests leave the CSV aside
// and check by finite differences the derivatives those expectations rest on, so a failure there
// puts the row checks in doubt too. Curves with a closed form and a curve of no length cover what
// differences cannot.
Q_DECLARE_METATYPE(SceneState)

namespace {

using Table = QList<QList<QByteArray>>;

// Empty fields are kept, so a column keeps its index even where a value is left out. Commas are
// split without regard to quotes, which holds only while the export writes none;
// rowsFollowTheDefinitions checks that.
Table parsed(const QByteArray &csv) {
  Table table;
  QList<QByteArray> lines = csv.split('\n');
  // Text ending in a newline splits into one empty piece too many: "a\nb\n" gives three. Dropping
  // it lets the table's size be the header plus the rows.
  if (!lines.isEmpty() && lines.back().isEmpty())
    lines.removeLast();
  for (const QByteArray &line : lines)
    table << line.split(',');
  return table;
}

double number(const QByteArray &field) {
  bool ok = false;
  const double value = QLocale::c().toDouble(QString::fromLatin1(field), &ok);
  if (!ok)
    QTest::qFail(qPrintable(QStringLiteral("\"%1\" is not a number").arg(QString::fromLatin1(field))), __FILE__,
                 __LINE__);
  return value;
}


// The length as a fine polyline of the curve's double-precision points.
double lengthOf(const LabCurve &curve) {
  // A power of two, so that k / segments is exact and the last point lies at exactly t = 1. Chords
  // fall short of a smooth curve by an amount that shrinks with the square of the segment count,
  // far below the 1e-7 asked of the speeds.
  const int segments = 1 << 18;
  double length = 0.0;
  Vec3d previous = curve.derivativesAt(0.0).point;
  for (int k = 1; k <= segments; ++k) {
    const Vec3d point = curve.derivativesAt(double(k) / segments).point;
    length += (point - previous).norm();
    previous = point;
  }
  return length;
}

// |d C(f(u)) / du| / L for a parameterization given by its formula.
double speedByDefinition(const LabCurve &curve, double length, const ParameterizationRow &row,
                         const EasingValues &values, double u) {
  // |dC(f(u))/du| over the length: an easing that turns back runs back as fast.
  return curve.derivativesAt(row.ease(u, values)).velocity.norm() * std::abs(row.easeSlope(u, values)) / length;
}

// Relative for large values, absolute below 1, so that a wanted value near zero doesn't blow the
// error up: 200.00001 against 200 gives 5e-8, and 1e-8 against 0 gives 1e-8. A NaN on either side
// makes the result NaN, which fails every "less than" check.
double relativeError(double got, double want) { return std::abs(got - want) / std::max(1.0, std::abs(want)); }

}  // namespace

// Qt Test runs a slot ending in _data before its namesake and then calls the namesake once for
// each row added there.
class SampleExportTest : public QObject {
  Q_OBJECT

private Q_SLOTS:
  void rowsFollowTheDefinitions_data();
  void rowsFollowTheDefinitions();
  void curvatureMatchesClosedForms();
  void curveStandingStillLeavesItsFieldsEmpty();
  void curveDerivativesMatchDifferencesOfItsPoints_data();
  void curveDerivativesMatchDifferencesOfItsPoints();
  void easingSecondDerivativesMatchTheirSlopes_data();
  void easingSecondDerivativesMatchTheirSlopes();
};

void SampleExportTest::rowsFollowTheDefinitions_data() {
  QTest::addColumn<SceneState>("scene");
  QTest::addColumn<int>("samples");
  // Two samples are just the ends, u = 0 and u = 1, as u is k / (samples - 1).
  QTest::newRow("line, the fewest samples") << sceneOf(CurveKind::Line) << 2;
  QTest::newRow("loop") << sceneOf(CurveKind::Loop) << 41;
  QTest::newRow("helix") << sceneOf(CurveKind::Helix) << 101;
  QTest::newRow("Bézier") << sceneOf(CurveKind::Bezier) << 57;
  QTest::newRow("spline, samples on its joins") << sceneOf(CurveKind::Spline) << 41;
  SceneState some = sceneOf(CurveKind::Spline);
  // Only the entries at 2 and 4 are on, so the table must have 1 + 2 * 13 = 27 lines, and the
  // second block must belong to entry 4 rather than to entry 1.
  some.enabled = {false, false, true, false, true};
  QTest::newRow("spline, two parameterizations on") << some << 13;
}

void SampleExportTest::rowsFollowTheDefinitions() {
  QFETCH(SceneState, scene);
  QFETCH(int, samples);
  const QByteArray csv = SampleExport::csv(scene, samples);
  QVERIFY(csv.endsWith('\n') && !csv.contains('\r') && !csv.contains('"'));
  const Table table = parsed(csv);
  // value(0) gives an empty list when there are no lines, so an empty export fails here instead of
  // reading out of range.
  QCOMPARE(table.value(0).join(','),
           QByteArray("parameterization,u,t,arc_fraction,x,y,z,speed,tangential_acceleration,curvature"));

  // The parameterizations that are on, in index order, which is the order the export's blocks must
  // follow.
  QList<Parameterization> shown;
  for (int k = 0; k < parameterizationCount; ++k)
    if (scene.enabled[k])
      shown << Parameterizations::at(k);
  // Must come before the loop: it keeps (r - 1) / samples a valid index into shown.
  QCOMPARE(table.size(), 1 + shown.size() * samples);

  const LabCurve curve = curveOf(scene);
  const double length = lengthOf(curve);
  // The number of pieces, equally wide in t: n points passed through make n + 1 pieces. The floor
  // of t * joins is then the piece that t lies on.
  const int joins = scene.curve == CurveKind::Spline ? int(scene.shape.through.size()) + 1 : 1;
  // The step of the central difference below. For speeds near 1, rounding of about 1e-16 over 2h
  // leaves about 1e-10, well within the 1e-5 allowed.
  const double h = 1e-6;
  for (int r = 1; r < table.size(); ++r) {
    const QList<QByteArray> &fields = table[r];
    QCOMPARE(fields.size(), 10);
    // Rows come in blocks of one parameterization each. With 13 samples, row 14 has (14 - 1) / 13
    // = 1 and remainder 0: the first sample of the second block.
    const Parameterization p = shown[(r - 1) / samples];
    const ParameterizationRow &row = Parameterizations::row(p);
    const EasingValues values = scene.easingOf(p);
    const int k = (r - 1) % samples;
    const QByteArray where = QByteArray(row.key) + " sample " + QByteArray::number(k);
    QCOMPARE(fields[0], QByteArray(row.key));
    // Every field in the shortest form that reads back as itself.
    for (const QByteArray &field : fields.mid(1)) {
      const double value = number(field);
      // Formatting the parsed value again must give the same text, which rules out both lost
      // digits and needless ones.
      QCOMPARE(QLocale::c().toString(value, 'g', QLocale::FloatingPointShortest).toLatin1(), field);
    }
    const double u = number(fields[1]), t = number(fields[2]), fraction = number(fields[3]);
    QCOMPARE(u, double(k) / (samples - 1));
    const LabCurve::Derivatives d = curve.derivativesAt(t);
    // Compared without a tolerance: the shortest form reads back as the very same double, so the
    // curve is evaluated here at exactly the t that was written.
    QVERIFY2(number(fields[4]) == d.point.x && number(fields[5]) == d.point.y && number(fields[6]) == d.point.z,
             where.constData());
    const double speed = number(fields[7]), tangential = number(fields[8]);
    // Here the marker covers equal distances in equal steps of u. The fraction of the length is
    // then u itself, its first derivative is 1 and its second is 0, and the formula checks further
    // down don't apply.
    if (values.alongDistance) {
      QVERIFY2(std::abs(fraction - u) < 1e-9, where.constData());
      QVERIFY2(std::abs(speed - 1.0) < 1e-9, where.constData());
      QVERIFY2(std::abs(tangential) < 1e-6, where.constData());
      continue;
    }
    QCOMPARE(t, row.ease(u, values));
    // QCOMPARE is fuzzy for doubles, but against 0.0 only zero passes, so the first fraction has
    // to be exactly zero.
    if (k == 0 || k == samples - 1)
      QCOMPARE(fraction, k == 0 ? 0.0 : 1.0);
    QVERIFY2(relativeError(speed, speedByDefinition(curve, length, row, values, u)) < 1e-7,
             qPrintable(where + ": speed " + fields[7]));
    // The speed's rate, where u +- h stays on one piece of the curve.
    const double before = row.ease(u - h, values), after = row.ease(u + h, values);
    // The first and last samples have no neighbour on one side. Across a join the acceleration may
    // jump, and a difference would blend both sides: with 4 pieces, t from 0.4999 to 0.5001 goes
    // from piece 1 to piece 2.
    if (u - h < 0.0 || u + h > 1.0 || std::floor(before * joins) != std::floor(after * joins))
      continue;
    const double difference = (speedByDefinition(curve, length, row, values, u + h) -
                               speedByDefinition(curve, length, row, values, u - h)) / (2.0 * h);
    QVERIFY2(relativeError(tangential, difference) < 1e-5,
             qPrintable(where + ": tangential acceleration " + fields[8] + ", by difference " +
                        QByteArray::number(difference, 'g', 17)));
  }
}

void SampleExportTest::curvatureMatchesClosedForms() {
  // Both points at one place: the loop is a circle of radius 0.1.
  const Vec3f centre(0.2f, -0.1f, 0.5f);
  // A circle bends alike everywhere, 1 / 0.1 = 10, so every row can be checked without looking at
  // its t.
  for (const QList<QByteArray> &fields : parsed(SampleExport::csv(sceneOf(CurveKind::Loop, centre, centre), 33)).mid(1))
    QVERIFY2(std::abs(number(fields[9]) - 10.0) < 1e-9, fields.join(',').constData());

  // A Bézier's curvature at its ends: 2/3 |(P1 - P0) x (P2 - P1)| / |P1 - P0|^3
  // and the same from the end.
  SceneState bezier = sceneOf(CurveKind::Bezier);
  // With one parameterization on, the five samples are rows 1 to 5: the start in row 1, u = 0.5 in
  // row 3, the end in row 5. The check halfway relies on this parameterization having t = 0.5 at u
  // = 0.5.
  bezier.enabled = {true, false, false, false, false};
  bezier.shape.handles = {Vec3f(0.5f, 0.7f, 0.1f), Vec3f(0.2f, -0.3f, 0.4f)};
  const Vec3d p0(bezier.start), p1(bezier.shape.handles[0]), p2(bezier.shape.handles[1]), p3(bezier.end);
  // At t = 0 the velocity is 3 (P1 - P0), and the part of the acceleration across it comes from 6
  // (P2 - P1), so the factor is 3 * 6 / 3^3 = 2/3. The norm drops the cross product's sign, so the
  // same formula serves the other end.
  const auto endCurvature = [](const Vec3d &toHandle, const Vec3d &between) {
    return 2.0 / 3.0 * cross(toHandle, between).norm() / std::pow(toHandle.norm(), 3);
  };
  const Table table = parsed(SampleExport::csv(bezier, 5));
  QVERIFY(relativeError(number(table[1][9]), endCurvature(p1 - p0, p2 - p1)) < 1e-12);
  QVERIFY(relativeError(number(table[5][9]), endCurvature(p3 - p2, p2 - p1)) < 1e-12);
  // Halfway, from the cubic's derivatives written out here.
  const Vec3d velocity = 0.75 * (p1 - p0) + 1.5 * (p2 - p1) + 0.75 * (p3 - p2);
  // The weights at t = 0.5: 6 (1 - t) and 6t are both 3 here, and in the velocity 3 (1 - t)^2, 6t
  // (1 - t) and 3t^2 are 0.75, 1.5 and 0.75.
  const Vec3d acceleration = 3.0 * ((p2 - p1) - (p1 - p0)) + 3.0 * ((p3 - p2) - (p2 - p1));
  QVERIFY(relativeError(number(table[3][9]),
                        cross(velocity, acceleration).norm() / std::pow(velocity.norm(), 3)) < 1e-12);
}

void SampleExportTest::curveStandingStillLeavesItsFieldsEmpty() {
  // Each coordinate is a sum of powers of two, so it is exact as a float and again as a double.
  const Vec3f point(0.25f, 0.5f, -0.125f);
  const SceneState scene = sceneOf(CurveKind::Line, point, point);
  const Table table = parsed(SampleExport::csv(scene, 7));
  QCOMPARE(table.size(), 1 + parameterizationCount * 7);
  for (const QList<QByteArray> &fields : table.mid(1)) {
    QCOMPARE(fields.size(), 10);
    QCOMPARE(number(fields[4]), double(point.x));
    QCOMPARE(number(fields[5]), double(point.y));
    QCOMPARE(number(fields[6]), double(point.z));
    // No length: no fraction of it, no speed relative to it, no curvature.
    for (int column : {3, 7, 8, 9})
      QVERIFY2(fields[column].isEmpty(), fields.join(',').constData());
  }
}

void SampleExportTest::curveDerivativesMatchDifferencesOfItsPoints_data() {
  QTest::addColumn<SceneState>("scene");
  // The step is chosen per curve: the error of the differences grows with its sixth power, while
  // rounding in the second derivative grows as one over its square.
  QTest::addColumn<double>("step");
  QTest::newRow("line") << sceneOf(CurveKind::Line) << 1e-3;
  QTest::newRow("loop") << sceneOf(CurveKind::Loop) << 1e-3;
  QTest::newRow("helix") << sceneOf(CurveKind::Helix) << 2.5e-4;
  QTest::newRow("helix, points along z") << sceneOf(CurveKind::Helix, {0.0f, 0.0f, 0.7f}, {0.0f, 0.0f, -0.2f})
                                         << 2.5e-4;
  QTest::newRow("helix, points apart in XY") << sceneOf(CurveKind::Helix, {-0.5f, 0.0f, 0.0f}, {0.9f, 0.1f, 0.0f})
                                             << 2.5e-4;
  QTest::newRow("Bézier") << sceneOf(CurveKind::Bezier) << 1e-3;
  QTest::newRow("spline") << sceneOf(CurveKind::Spline) << 1e-4;
}

// Sixth-order central differences of the double-precision points.
void SampleExportTest::curveDerivativesMatchDifferencesOfItsPoints() {
  QFETCH(SceneState, scene);
  QFETCH(double, step);
  const LabCurve curve = curveOf(scene);
  // Far enough from the ends that three steps either way stay inside 0 to 1: 0.0123 - 3 * 1e-3 is
  // still 0.0093.
  for (const double t : {0.0123, 0.1, 0.27, 0.4444, 0.61, 0.83, 0.97}) {
    // Seven points, one step apart, with at[3] on t itself.
    Vec3d at[7];
    for (int j = 0; j < 7; ++j)
      at[j] = curve.derivativesAt(t + (j - 3) * step).point;
    const Vec3d first =
        (1.0 / (60.0 * step)) * ((at[6] - at[0]) + 9.0 * (at[1] - at[5]) + 45.0 * (at[4] - at[2]));
    // The weights add up to zero, 4 - 54 + 540 - 490, so a constant offset of the curve drops out.
    const Vec3d second = (1.0 / (180.0 * step * step)) *
                         (2.0 * (at[0] + at[6]) - 27.0 * (at[1] + at[5]) + 270.0 * (at[2] + at[4]) - 490.0 * at[3]);
    const LabCurve::Derivatives d = curve.derivativesAt(t);
    const QByteArray where = "t = " + QByteArray::number(t);
    QVERIFY2((d.velocity - first).norm() < 1e-7 * std::max(1.0, first.norm()), where.constData());
    QVERIFY2((d.acceleration - second).norm() < 1e-6 * std::max(1.0, second.norm()),
             qPrintable(where + ": " + QByteArray::number((d.acceleration - second).norm()) + " off " +
                        QByteArray::number(second.norm())));
  }
}

void SampleExportTest::easingSecondDerivativesMatchTheirSlopes_data() {
  QTest::addColumn<int>("parameterization");
  QTest::addColumn<double>("exponent");
  for (int k = 0; k < parameterizationCount; ++k) {
    const ParameterizationRow &row = Parameterizations::row(Parameterizations::at(k));
    // For a power u^p the second derivative is p (p - 1) u^(p - 2). At u = 0 it is unbounded for
    // 0.5 and 1.5, zero for 2.5, and for 1.0 a zero times an unbounded factor, which computed
    // blindly is NaN.
    for (const double exponent : {0.5, 1.0, 1.5, 2.5})
      QTest::addRow("%s, %g", row.key, exponent) << k << exponent;
  }
}

void SampleExportTest::easingSecondDerivativesMatchTheirSlopes() {
  QFETCH(int, parameterization);
  QFETCH(double, exponent);
  const ParameterizationRow &row = Parameterizations::row(Parameterizations::at(parameterization));
  SceneState scene;
  // Set for every parameterization, so easingOf finds this exponent whichever index the row asks
  // for.
  scene.exponents.fill(exponent);
  const EasingValues values = scene.easingOf(Parameterizations::at(parameterization));
  const double h = 1e-6;
  for (const double u : {0.01, 0.2, 0.5, 0.77, 0.99}) {
    // Differences the slope rather than the easing itself, so this shows only that the two
    // derivatives agree with each other.
    const double difference = (row.easeSlope(u + h, values) - row.easeSlope(u - h, values)) / (2.0 * h);
    QVERIFY2(relativeError(row.easeSecondDerivative(u, values), difference) < 1e-6,
             qPrintable(QStringLiteral("u = %1").arg(u)));
  }
  // At the ends a number or an unbounded value, never "not a number".
  for (const double u : {0.0, 1.0})
    QVERIFY(!std::isnan(row.easeSecondDerivative(u, values)));
}

QTEST_GUILESS_MAIN(SampleExportTest)
#include "tst_sampleexport.moc"
