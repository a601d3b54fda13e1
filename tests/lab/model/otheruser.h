// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef CORVELIN_TESTS_OTHERUSER_H
#define CORVELIN_TESTS_OTHERUSER_H

#include <QProcess>
#include <QStringList>

// Tests run as root, and root reads every file: a program that must meet
// an unreadable file runs as the unprivileged user 65534 instead.
namespace OtherUser {

// Turns the command line (program first) into one that runs it as user
// and group 65534 through setpriv, with a copy of the display's cookie in
// the folder (which that user may enter) and that folder as its home, on
// top of the environment already set for the process, if any.
void runAsNobody(QProcess &process, QStringList &command, const QString &folder);

}  // namespace OtherUser

#endif
