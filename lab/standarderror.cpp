// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "lab/standarderror.h"

#include "labmodel/jsonfields.h"

#include <cstdio>

namespace StandardError {

void print(const QString &message) {
  // Whatever a message quotes (a file name given on the command line, a
  // setting) stays on its line and cannot drive the terminal.
  std::fprintf(stderr, "corvelin-lab: %s\n",
               JsonFields::escapedControls(message).toLocal8Bit().constData());
  std::fflush(stderr);
}

}  // namespace StandardError
