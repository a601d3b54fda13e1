// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef CORVELIN_VIEWER_GLUTSETUP_H
#define CORVELIN_VIEWER_GLUTSETUP_H

// freeglut's shapes exit the process unless glutInit ran first, and a second
// glutInit aborts it: this runs it once per process, with an argument list
// of its own so the program's command line stays the toolkit's.
namespace GlutSetup {

void ensureInitialised();

}  // namespace GlutSetup

#endif
