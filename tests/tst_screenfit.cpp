// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Where a window may be put back on the screens there are, without a
// window.

#include "desktop/screenfit.h"

#include <QtTest>

// Runs ScreenFit::keptOnScreen over a table of plain rectangles. The _data method fills the
// columns window, screens and expected, and Qt Test then calls the method of the same base name
// once per row. That method fetches the row by column name and compares the result exactly, so a
// new case needs just one more row.
class TestScreenFit : public QObject {
  Q_OBJECT

private Q_SLOTS:
  void windowsAreKeptOnAScreen_data();
  void windowsAreKeptOnAScreen();
};

void TestScreenFit::windowsAreKeptOnAScreen_data() {
  QTest::addColumn<QRect>("window");
  QTest::addColumn<QVector<QRect>>("screens");
  QTest::addColumn<QRect>("expected");
  const QRect left(0, 0, 1600, 1000), right(1600, 100, 1280, 800);
  const QVector<QRect> one{left}, two{left, right};
  QTest::newRow("inside") << QRect(100, 50, 800, 600) << one << QRect(100, 50, 800, 600);
  QTest::newRow("filling it") << left << one << left;
  QTest::newRow("over the right edge") << QRect(1200, 50, 800, 600) << one << QRect(800, 50, 800, 600);
  QTest::newRow("over the top left") << QRect(-10, -20, 800, 600) << one << QRect(0, 0, 800, 600);
  QTest::newRow("larger than the screen") << QRect(-3000, -2000, 5000, 4000) << one << left;
  // No overlap with a screen, so the window is centred: (1600 - 800) / 2 = 400 and (1000 - 600) /
  // 2 = 200.
  QTest::newRow("on no screen") << QRect(5000, 5000, 800, 600) << one << QRect(400, 200, 800, 600);
  QTest::newRow("on the second screen") << QRect(1700, 200, 800, 600) << two << QRect(1700, 200, 800, 600);
  // 100 columns lie on the first screen and 700 on the second, so x moves up to 1600.
  QTest::newRow("mostly on the second") << QRect(1500, 200, 800, 600) << two << QRect(1600, 200, 800, 600);
  QTest::newRow("mostly on the first") << QRect(1000, 200, 800, 600) << two << QRect(800, 200, 800, 600);
  QTest::newRow("too tall for the second") << QRect(1700, 50, 800, 1000) << two
                                           << QRect(1700, 100, 800, 800);
  QTest::newRow("no screens") << QRect(5000, 5000, 800, 600) << QVector<QRect>{}
                              << QRect(5000, 5000, 800, 600);
}

void TestScreenFit::windowsAreKeptOnAScreen() {
  QFETCH(QRect, window);
  QFETCH(QVector<QRect>, screens);
  QFETCH(QRect, expected);
  QCOMPARE(ScreenFit::keptOnScreen(window, screens), expected);
}

QTEST_GUILESS_MAIN(TestScreenFit)
#include "tst_screenfit.moc"
