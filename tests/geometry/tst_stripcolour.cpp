// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The strips' colours and tick zones as pure functions of u. No window.
#include "curves/parameterwalk.h"
#include "curves/stripcolour.h"

#include <QString>
#include <QTest>

#include <cmath>

namespace {

using Colouring = Rgb (*)(float);

// The float next to u, towards the given direction.
float nextTo(float u, float direction) { return std::nextafter(u, direction); }

}  // namespace

Q_DECLARE_METATYPE(Colouring)

class StripColourTest : public QObject {
  Q_OBJECT

private Q_SLOTS:
  void tickZonesCompareInDouble_data();
  void tickZonesCompareInDouble();
  void theWalkPutsFortyValuesInEachZone();
  void colourEncodesUAndTicksAreWhite_data();
  void colourEncodesUAndTicksAreWhite();
};

void StripColourTest::tickZonesCompareInDouble_data() {
  QTest::addColumn<float>("u");
  QTest::addColumn<bool>("inside");
  // No float equals a bound, so each bound's nearest floats decide: u is
  // widened to double and compared with the double bounds, which a
  // comparison in float (u > 0.23f) would get wrong at 0.23f, 0.52f, 0.73f
  // and 0.77f.
  QTest::newRow("0.23f is above 0.23") << 0.23f << true;
  QTest::newRow("the float below 0.23f") << nextTo(0.23f, 0.0f) << false;
  QTest::newRow("0.27f is above 0.27") << 0.27f << false;
  QTest::newRow("the float below 0.27f") << nextTo(0.27f, 0.0f) << true;
  QTest::newRow("0.48f is below 0.48") << 0.48f << false;
  QTest::newRow("the float above 0.48f") << nextTo(0.48f, 1.0f) << true;
  QTest::newRow("0.52f is below 0.52") << 0.52f << true;
  QTest::newRow("the float above 0.52f") << nextTo(0.52f, 1.0f) << false;
  QTest::newRow("0.73f is above 0.73") << 0.73f << true;
  QTest::newRow("the float below 0.73f") << nextTo(0.73f, 0.0f) << false;
  QTest::newRow("0.77f is below 0.77") << 0.77f << true;
  QTest::newRow("the float above 0.77f") << nextTo(0.77f, 1.0f) << false;
  QTest::newRow("centre of the first zone") << 0.25f << true;
  QTest::newRow("centre of the middle zone") << 0.5f << true;
  QTest::newRow("centre of the last zone") << 0.75f << true;
  QTest::newRow("between zones") << 0.4f << false;
  QTest::newRow("start") << 0.0f << false;
  QTest::newRow("end") << 1.0f << false;
  QTest::newRow("negative") << -0.25f << false;
  QTest::newRow("a zone shifted by one") << 1.25f << false;
  QTest::newRow("NaN") << std::nanf("") << false;
  QTest::newRow("infinity") << INFINITY << false;
}

void StripColourTest::tickZonesCompareInDouble() {
  QFETCH(float, u);
  QFETCH(bool, inside);
  QCOMPARE(StripColour::inTickZone(u), inside);
}

void StripColourTest::theWalkPutsFortyValuesInEachZone() {
  // The walk drifts from exact thousandths, yet each zone of width 0.04
  // gets 40 of its 1001 values: 120 white vertices in a full strip.
  const double zones[3][2] = {{0.23, 0.27}, {0.48, 0.52}, {0.73, 0.77}};
  int perZone[3] = {0, 0, 0};
  int inside = 0;
  for (const float u : ParameterWalk(0.0f, 1.0)) {
    if (!StripColour::inTickZone(u))
      continue;
    ++inside;
    for (int z = 0; z < 3; ++z)
      perZone[z] += zones[z][0] < u && u < zones[z][1];
  }
  QCOMPARE(inside, 120);
  for (int z = 0; z < 3; ++z)
    QCOMPARE(perZone[z], 40);
}

void StripColourTest::colourEncodesUAndTicksAreWhite_data() {
  QTest::addColumn<Colouring>("strip");
  QTest::addColumn<float>("u");
  QTest::addColumn<bool>("ticks");
  QTest::addColumn<float>("r");
  QTest::addColumn<float>("g");
  QTest::addColumn<float>("b");
  const Colouring uniform = StripColour::uniform, accel = StripColour::accel, decel = StripColour::decel;
  QTest::newRow("uniform") << uniform << 0.1f << true << 0.1f << 0.1f << 0.5f;
  QTest::newRow("Accel") << accel << 0.1f << true << 0.5f << 0.1f << 0.1f;
  QTest::newRow("Decel") << decel << 0.1f << true << 0.1f << 0.5f << 0.1f;
  QTest::newRow("uniform in a tick zone") << uniform << 0.25f << true << 1.0f << 1.0f << 1.0f;
  QTest::newRow("Accel in a tick zone") << accel << 0.5f << true << 1.0f << 1.0f << 1.0f;
  QTest::newRow("Decel in a tick zone") << decel << 0.75f << true << 1.0f << 1.0f << 1.0f;
  QTest::newRow("uniform in a zone, ticks hidden") << uniform << 0.25f << false << 0.25f << 0.25f << 0.5f;
  QTest::newRow("Accel in a zone, ticks hidden") << accel << 0.5f << false << 0.5f << 0.5f << 0.5f;
  QTest::newRow("Decel in a zone, ticks hidden") << decel << 0.75f << false << 0.75f << 0.5f << 0.75f;
  QTest::newRow("uniform just outside a zone") << uniform << 0.27f << true << 0.27f << 0.27f << 0.5f;
  // Beyond the slider's range nothing is clamped.
  QTest::newRow("uniform beyond 1") << uniform << 1.5f << true << 1.5f << 1.5f << 0.5f;
  QTest::newRow("Accel below 0") << accel << -0.2f << true << 0.5f << -0.2f << -0.2f;
  QTest::newRow("Decel beyond 1") << decel << 2.0f << false << 2.0f << 0.5f << 2.0f;
}

void StripColourTest::colourEncodesUAndTicksAreWhite() {
  QFETCH(Colouring, strip);
  QFETCH(float, u);
  QFETCH(bool, ticks);
  QFETCH(float, r);
  QFETCH(float, g);
  QFETCH(float, b);
  const Rgb colour = StripColour::withTicks(strip(u), u, ticks);
  // Exactly: the channels are u itself, not a value near it.
  QVERIFY2(colour.r == r && colour.g == g && colour.b == b,
           qPrintable(QStringLiteral("got (%1, %2, %3)").arg(colour.r).arg(colour.g).arg(colour.b)));
}

QTEST_APPLESS_MAIN(StripColourTest)
#include "tst_stripcolour.moc"
