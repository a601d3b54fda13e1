// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef CORVELIN_VIEWER_STATEFILEGUARD_H
#define CORVELIN_VIEWER_STATEFILEGUARD_H

#include <QString>

// The viewer library handles a missing or malformed state file quietly, but
// blocks start-up on a modal message box for a file it cannot read. This
// tells beforehand whether restoring is safe.
namespace StateFileGuard {

bool safeToRestore(const QString &fileName);

}  // namespace StateFileGuard

#endif
