// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "lab/standarderror.h"

#include <cstdio>

namespace StandardError {

void print(const QString &message) {
  std::fprintf(stderr, "corvelin-lab: %s\n", message.toLocal8Bit().constData());
  std::fflush(stderr);
}

}  // namespace StandardError
