// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef CORVELIN_TESTS_CAPTUREDSTANDARDERROR_H
#define CORVELIN_TESTS_CAPTUREDSTANDARDERROR_H

#include <QByteArray>
#include <QTemporaryFile>

// What the code writes to standard error while it lives.
class CapturedStandardError {
public:
  CapturedStandardError();
  ~CapturedStandardError();
  CapturedStandardError(const CapturedStandardError &) = delete;
  CapturedStandardError &operator=(const CapturedStandardError &) = delete;

  // Ends the capture.
  QByteArray text();

private:
  void restore();

  QTemporaryFile file_;
  int saved_;
};

#endif
