// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tests/lab/model/capturedstandarderror.h"

#include <cstdio>

#include <unistd.h>

// Points the standard error descriptor at a temporary file and keeps a duplicate of the old one,
// so that both stdio output and raw writes land in the file until text() or the destructor puts
// the old one back.
CapturedStandardError::CapturedStandardError() : saved_(dup(STDERR_FILENO)) {
  file_.open();
  std::fflush(stderr);
  dup2(file_.handle(), STDERR_FILENO);
}

CapturedStandardError::~CapturedStandardError() { restore(); }

QByteArray CapturedStandardError::text() {
  restore();
  file_.seek(0);
  return file_.readAll();
}

void CapturedStandardError::restore() {
  // After text() the destructor finds -1 here and does nothing.
  if (saved_ < 0)
    return;
  // Anything still buffered belongs to the capture, so it goes out before the descriptor changes.
  std::fflush(stderr);
  dup2(saved_, STDERR_FILENO);
  close(saved_);
  saved_ = -1;
}
