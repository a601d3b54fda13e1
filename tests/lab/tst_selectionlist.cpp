// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The points' selection over a list of any length, as the Lab's viewer
// holds it, without a window: a pick toggles the point of that name and
// any other name clears them all, the frame sits on the selected points'
// centre and carries exactly them.

#include "points/selection.h"
#include "points/tdpoint.h"

#include <QtTest>

#include <memory>
#include <vector>

Q_DECLARE_METATYPE(std::vector<int>)

class TestSelectionList : public QObject {
  Q_OBJECT

private Q_SLOTS:
  void picksToggleTheirPointAndOtherNamesClear_data();
  void picksToggleTheirPointAndOtherNamesClear();
};

void TestSelectionList::picksToggleTheirPointAndOtherNamesClear_data() {
  QTest::addColumn<std::vector<int>>("picks");
  QTest::addColumn<std::vector<int>>("selected");

  QTest::newRow("one") << std::vector<int>{3} << std::vector<int>{3};
  QTest::newRow("one picked twice") << std::vector<int>{3, 3} << std::vector<int>{};
  QTest::newRow("first and last") << std::vector<int>{4, 0} << std::vector<int>{0, 4};
  QTest::newRow("three, one dropped") << std::vector<int>{1, 2, 4, 2} << std::vector<int>{1, 4};
  QTest::newRow("nothing hit") << std::vector<int>{1, 2, -1} << std::vector<int>{};
  QTest::newRow("the name after the last") << std::vector<int>{1, 2, 5} << std::vector<int>{};
  QTest::newRow("a name far beyond") << std::vector<int>{0, 40} << std::vector<int>{};
  QTest::newRow("picked again after clearing") << std::vector<int>{2, -1, 3} << std::vector<int>{3};
}

void TestSelectionList::picksToggleTheirPointAndOtherNamesClear() {
  QFETCH(std::vector<int>, picks);
  QFETCH(std::vector<int>, selected);
  constexpr int count = 5;
  std::vector<SelectableThing *> things(count, nullptr);
  std::vector<std::unique_ptr<TDPoint>> owned;
  for (int k = 0; k < count; ++k)
    owned.emplace_back(new TDPoint(k, things.data(), qglviewer::Vec(0.25 * k, 1.0 - 0.5 * k * k, 0.1)));
  qglviewer::ManipulatedFrame frame;
  for (int name : picks)
    Selection::pick(things, name, &frame);

  QCOMPARE(Selection::selected(things), selected);
  if (selected.empty())
    return;
  qglviewer::Vec centre;
  for (int k : selected)
    centre += things[std::size_t(k)]->position() / double(selected.size());
  QVERIFY((frame.position() - centre).norm() < 1e-6);
  QVERIFY((Selection::centroid(things) - centre).norm() < 1e-6);
  // Each selected point rides on the frame through its offset.
  for (int k : selected) {
    const SelectableThing *thing = things[std::size_t(k)];
    QVERIFY((frame.inverseCoordinatesOf(thing->offsetFrame.position()) - thing->position()).norm() < 1e-6);
  }
}

QTEST_GUILESS_MAIN(TestSelectionList)
#include "tst_selectionlist.moc"
