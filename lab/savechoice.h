// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef CORVELIN_LAB_SAVECHOICE_H
#define CORVELIN_LAB_SAVECHOICE_H

#include <QString>

class QWidget;

// What a dialog that names a file to write asks before it closes.
namespace SaveChoice {

// False, saying so over dialog, for a folder; for an existing file, whether
// the user says to replace it.
bool mayWrite(QWidget *dialog, const QString &path);

}  // namespace SaveChoice

#endif
