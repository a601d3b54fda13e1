// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The parameter walk: single-precision accumulation, strict bound, and an
// end even where the step no longer changes the value.
#include "curves/parameterwalk.h"

#include <QString>
#include <QTest>

#include <vector>

namespace {

std::vector<float> values(float start, double bound) {
  std::vector<float> result;
  for (const float v : ParameterWalk(start, bound))
    result.push_back(v);
  return result;
}

}  // namespace

class WalkTest : public QObject {
  Q_OBJECT

private Q_SLOTS:
  void accumulatesInSinglePrecision();
  void yieldsOnlyBelowTheBound_data();
  void yieldsOnlyBelowTheBound();
  void endsWhereTheStepIsLost();
};

void WalkTest::accumulatesInSinglePrecision() {
  const std::vector<float> full = values(0.0f, 1.0);
  QCOMPARE(full.size(), std::size_t(1001));
  QCOMPARE(full.front(), 0.0f);
  QCOMPARE(double(full[1]), double(0.001f));
  QCOMPARE(double(full.back()), 0.999990701675415);
  const std::vector<float> half = values(0.0f, 0.5f);
  QCOMPARE(half.size(), std::size_t(501));
  QCOMPARE(double(half.back()), 0.4999971091747284);
  // From a start that is not a multiple of the step.
  const std::vector<float> rest = values(0.25f, 1.0);
  QCOMPARE(rest.front(), 0.25f);
  QCOMPARE(rest[1], 0.25f + 0.001f);
  QVERIFY(rest.back() < 1.0f);
}

void WalkTest::yieldsOnlyBelowTheBound_data() {
  QTest::addColumn<float>("start");
  QTest::addColumn<double>("bound");
  QTest::addColumn<int>("count");
  QTest::newRow("empty at alpha 0") << 0.0f << 0.0 << 0;
  QTest::newRow("start at the bound") << 1.0f << 1.0 << 0;
  QTest::newRow("start beyond the bound") << 1.5f << 1.0 << 0;
  QTest::newRow("one step") << 0.0f << double(0.001f) << 1;
  QTest::newRow("one slider step") << 0.0f << double(0.005f) << 5;
  QTest::newRow("negative start") << -0.01f << 0.0 << 10;
}

void WalkTest::yieldsOnlyBelowTheBound() {
  QFETCH(float, start);
  QFETCH(double, bound);
  QFETCH(int, count);
  const std::vector<float> walk = values(start, bound);
  QCOMPARE(int(walk.size()), count);
  for (const float v : walk)
    QVERIFY(double(v) < bound);
}

void WalkTest::endsWhereTheStepIsLost() {
  // Above 32768 adding 0.001 leaves a float unchanged: the walk must end
  // there rather than yield the same value for ever.
  // Millions of values: each is checked here, the first wrong one reported.
  float previous = -1.0f;
  long count = 0;
  long firstWrong = -1;
  for (const float v : ParameterWalk(0.0f, 50000.0)) {
    if (firstWrong < 0 && !(v > previous && v < 50000.0f))
      firstWrong = count;
    previous = v;
    ++count;
  }
  QVERIFY2(firstWrong < 0, qPrintable(QStringLiteral("value %1 of the walk does not grow or passes the bound")
                                          .arg(firstWrong)));
  QVERIFY(previous + ParameterWalk::step == previous);
  QVERIFY(previous > 16384.0f);
  QVERIFY(count > 16000000);
  // A bound beyond the last value that grows ends the same way.
  QVERIFY(values(40000.0f, 1e9).size() == 1);
}

QTEST_APPLESS_MAIN(WalkTest)
#include "tst_walk.moc"
