// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Where a window's frame goes on the desktop, without a window: fitting a
// frame onto an available area, and choosing the area among several.
#include "desktop/screenplacement.h"

#include <QTest>

#include <limits>

namespace {

// The extremes of int, used as corners and lengths so that a sum such as corner + length leaves
// the range of int unless it is computed in a wider type.
constexpr int most = std::numeric_limits<int>::max();
constexpr int least = std::numeric_limits<int>::min();

}  // namespace

// Qt Test runs each slot once per row of the table built by the slot of the same name plus _data,
// so the two must be renamed together.
class ScreenPlacementTest : public QObject {
  Q_OBJECT

private Q_SLOTS:
  void fittedMovesAndShrinksAsLittleAsNeeded_data();
  void fittedMovesAndShrinksAsLittleAsNeeded();
  void fittedLiesOnTheAreaWhateverTheInput_data();
  void fittedLiesOnTheAreaWhateverTheInput();
  void bestAreaHoldsMostOfTheFrame_data();
  void bestAreaHoldsMostOfTheFrame();
};

void ScreenPlacementTest::fittedMovesAndShrinksAsLittleAsNeeded_data() {
  QTest::addColumn<QPoint>("topLeft");
  QTest::addColumn<QSize>("size");
  QTest::addColumn<QRect>("area");
  QTest::addColumn<QSize>("minimum");
  QTest::addColumn<QRect>("expected");
  const QRect screen(0, 0, 1440, 960);
  const QRect belowPanel(0, 30, 1024, 570);  // a panel of 30 on top
  const QRect secondScreen(1920, 0, 1280, 1024);
  // A minimum of zero never raises a size, so rows with it show the moving and shrinking alone.
  const QSize none(0, 0);
  const QSize window(1276, 755);
  // The order streamed here must match the addColumn calls. Qt Test checks the types only, so
  // swapping the two sizes or the two rectangles would go unnoticed.
  auto row = [](const char *name, QPoint p, QSize s, QRect a, QSize m, QRect e) {
    QTest::newRow(name) << p << s << a << m << e;
  };
  row("already on the area", {83, 102}, window, screen, none, {83, 102, 1276, 755});
  row("filling the area", {0, 0}, {1440, 960}, screen, none, screen);
  row("past the left and top edges", {-3, -20}, window, screen, none, {0, 0, 1276, 755});
  // The size fits, so only x changes: 1440 - 1276 = 164.
  row("past the right edge", {300, 10}, window, screen, none, {164, 10, 1276, 755});
  row("past the bottom edge", {10, 400}, window, screen, none, {10, 205, 1276, 755});
  row("larger than the area", {-3000, -2000}, {5000, 4000}, screen, none, screen);
  // The axes are handled separately: the width shrinks to 1440 and x goes to 0, while y and the
  // height stay.
  row("wider only", {50, 60}, {2000, 500}, screen, none, {0, 60, 1440, 500});
  row("under a panel", {0, 0}, window, belowPanel, none, belowPanel);
  row("on a second screen, past its far edges", {3000, 900}, {800, 600}, secondScreen, none,
      {2400, 424, 800, 600});
  row("smaller than the minimum", {100, 100}, {1, 1}, screen, {811, 175}, {100, 100, 811, 175});
  // The minimum wins over the area: the width stops at 1100 although the area has 1024, and x is
  // the area's left edge. The height still shrinks to 570, being above its minimum of 175.
  row("minimum wider than the area: corner kept on it", {500, -40}, window, belowPanel, {1100, 175},
      {0, 30, 1100, 570});
  row("negative size", {20, 20}, {-5, -5}, screen, {811, 175}, {20, 20, 811, 175});
}

void ScreenPlacementTest::fittedMovesAndShrinksAsLittleAsNeeded() {
  QFETCH(QPoint, topLeft);
  QFETCH(QSize, size);
  QFETCH(QRect, area);
  QFETCH(QSize, minimum);
  QFETCH(QRect, expected);
  QCOMPARE(ScreenPlacement::fitted(topLeft, size, area, minimum), expected);
}

void ScreenPlacementTest::fittedLiesOnTheAreaWhateverTheInput_data() {
  QTest::addColumn<QPoint>("topLeft");
  QTest::addColumn<QSize>("size");
  const int corners[] = {least, -1, 0, 1, most};
  const int lengths[] = {least, 0, 1, most};
  // Each corner is paired with each size: 5 x 5 x 4 x 4 = 400 rows.
  for (const int x : corners)
    for (const int y : corners)
      for (const int w : lengths)
        for (const int h : lengths)
          QTest::addRow("(%d, %d) %d x %d", x, y, w, h) << QPoint(x, y) << QSize(w, h);
}

// Saved states hold any integers: no corner or far edge may overflow.
void ScreenPlacementTest::fittedLiesOnTheAreaWhateverTheInput() {
  QFETCH(QPoint, topLeft);
  QFETCH(QSize, size);
  // The area covers x from -1280 to -1, so even a corner at 0 is off it. It is larger than the
  // minimum, without which the two checks below could not both hold.
  const QRect area(-1280, 200, 1280, 1024);
  const QSize minimum(811, 175);
  const QRect frame = ScreenPlacement::fitted(topLeft, size, area, minimum);
  QVERIFY2(area.contains(frame), qPrintable(QStringLiteral("%1 x %2 at (%3, %4)")
                                                .arg(frame.width())
                                                .arg(frame.height())
                                                .arg(frame.x())
                                                .arg(frame.y())));
  QVERIFY(frame.width() >= minimum.width() && frame.height() >= minimum.height());
}

void ScreenPlacementTest::bestAreaHoldsMostOfTheFrame_data() {
  QTest::addColumn<QPoint>("topLeft");
  QTest::addColumn<QSize>("size");
  QTest::addColumn<int>("expected");
  // The primary screen, one to its right and one below that.
  QTest::newRow("on the primary") << QPoint(100, 100) << QSize(800, 600) << 0;
  // The frame spans x 1700 to 2500: 220 columns on the primary, 580 on the right one.
  QTest::newRow("mostly on the right one") << QPoint(1700, 100) << QSize(800, 600) << 1;
  // Each screen holds 400 x 600 of the frame; a tie goes to the lower index.
  QTest::newRow("across both, tied") << QPoint(1520, 0) << QSize(800, 600) << 0;
  // With no overlap anywhere the distance decides: the lower screen ends at y 2048, 952 above the
  // frame.
  QTest::newRow("on none, nearest the lower one") << QPoint(2000, 3000) << QSize(800, 600) << 2;
  QTest::newRow("on none, left of the primary") << QPoint(-5000, 300) << QSize(800, 600) << 0;
  QTest::newRow("far beyond every edge") << QPoint(most, most) << QSize(most, most) << 2;
  // The far edges come to least + most = -1, just short of the primary's corner at 0.
  QTest::newRow("far before every edge") << QPoint(least, least) << QSize(most, most) << 0;
  // An empty frame overlaps nothing, yet its position still selects the screen it lies in.
  QTest::newRow("no size, inside the right one") << QPoint(2500, 500) << QSize(0, 0) << 1;
}

void ScreenPlacementTest::bestAreaHoldsMostOfTheFrame() {
  QFETCH(QPoint, topLeft);
  QFETCH(QSize, size);
  QFETCH(int, expected);
  // The expected values are indices into this list, so its order matters.
  const QVector<QRect> areas{{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}, {1920, 1024, 1280, 1024}};
  QCOMPARE(ScreenPlacement::bestArea(topLeft, size, areas), expected);
  // Without areas there is no index to return, whatever the frame, so a caller must check for -1
  // before indexing.
  QCOMPARE(ScreenPlacement::bestArea(topLeft, size, {}), -1);
}

// No application object is needed, since only plain geometry values are used.
QTEST_APPLESS_MAIN(ScreenPlacementTest)
#include "tst_screenplacement.moc"
