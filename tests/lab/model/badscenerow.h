// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef CORVELIN_TESTS_BADSCENEROW_H
#define CORVELIN_TESTS_BADSCENEROW_H

#include "tests/lab/model/badscenefiles.h"
#include "tests/lab/model/openwatch.h"

#include <QStringList>
#include <QTemporaryDir>

#include <optional>

// The current row of a test over every bad scene file: its case, its file
// made in a scratch folder of its own, and what refusing the file must
// leave as it was.
class BadSceneRow {
public:
  // A column "index" with one row per case, named after it.
  static void addRows();

  BadSceneRow();

  const BadSceneFiles::Case &bad() const { return bad_; }
  const QString &path() const { return path_; }
  // Null unless the file must not even be opened.
  OpenWatch *watch() { return watch_ ? &*watch_ : nullptr; }
  // Whether the opens that must not happen can be seen.
  bool isWatched() const { return !watch_ || watch_->isValid(); }

  // Fails the current test if anything in the folder changed or, where its
  // status alone refuses the file, if the file was opened.
  void checkUntouched();

private:
  const BadSceneFiles::Case &bad_;
  QTemporaryDir folder_;
  QString path_;
  QStringList before_;
  std::optional<OpenWatch> watch_;
};

#endif
