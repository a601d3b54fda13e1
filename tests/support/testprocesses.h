// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef CORVELIN_TESTS_TESTPROCESSES_H
#define CORVELIN_TESTS_TESTPROCESSES_H

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

// The processes a test starts: the program under test behind the wrapper
// that CORVELIN_PROGRAM_WRAPPER names (such as a memory checker), and the
// test's own helpers (display servers, compositors, window managers).
namespace TestProcesses {

// The binary and its arguments, behind the wrapper, if any.
QStringList commandLine(const QString &binary, const QStringList &arguments = {});

// Starts the command line's first word with the rest as its arguments;
// whether it started.
bool start(QProcess &process, QStringList commandLine);

// A wrapper slows everything down, so the waits grow with it.
int patience(int milliseconds);

// The environment for the test's own helpers: no sanitizer runtime or
// settings meant for the program.
QProcessEnvironment withoutSanitizers(QProcessEnvironment environment);

// Asks the process to end, then ends it if it does not.
void stop(QProcess &process);

}  // namespace TestProcesses

#endif
