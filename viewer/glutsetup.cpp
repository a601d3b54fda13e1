// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "viewer/glutsetup.h"

#include <GL/freeglut.h>

#include <mutex>

namespace GlutSetup {

void ensureInitialised() {
  static std::once_flag once;
  std::call_once(once, [] {
    static char programName[] = "corvelin";
    // glutInit takes writable char pointers, hence arrays instead of a literal. The closing null
    // is not part of count.
    static char *arguments[] = {programName, nullptr};
    int count = 1;
    glutInit(&count, arguments);
  });
}

}  // namespace GlutSetup
