// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tests/lab/model/badscenerow.h"

#include "tests/support/scratchfiles.h"

#include <QTest>

namespace {

// QFETCH reads the column that addRows() fills, so a test's data function must have called that
// first.
const BadSceneFiles::Case &currentCase() {
  QFETCH(int, index);
  return BadSceneFiles::cases()[index];
}

}  // namespace

void BadSceneRow::addRows() {
  QTest::addColumn<int>("index");
  const auto &cases = BadSceneFiles::cases();
  for (std::size_t k = 0; k < cases.size(); ++k)
    QTest::newRow(cases[k].name) << static_cast<int>(k);
}

// Members are initialized in the order the class declares them: the folder exists before make()
// fills it, and the listing comes after, so it includes the bad file.
BadSceneRow::BadSceneRow()
    : bad_(currentCase()), path_(bad_.make(folder_.path())), before_(ScratchFiles::listing(folder_.path())) {
  // Started last, so that opens made while the file was being written don't count.
  if (bad_.refusedUnopened)
    watch_.emplace(path_);
}

void BadSceneRow::checkUntouched() {
  QCOMPARE(ScratchFiles::listing(folder_.path()), before_);
  if (watch_)
    QVERIFY2(!watch_->opened(), "the file was opened");
}
