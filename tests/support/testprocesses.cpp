// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tests/support/testprocesses.h"

namespace TestProcesses {
namespace {

// Starts and stops the processes of a test. The wrapper's words, split at spaces, go before the
// program in commandLine(), whose result start() can run, and their presence also lengthens the
// waits from patience().
QStringList wrapper() {
  return QString::fromLocal8Bit(qgetenv("CORVELIN_PROGRAM_WRAPPER")).split(' ', Qt::SkipEmptyParts);
}

}  // namespace

QStringList commandLine(const QString &binary, const QStringList &arguments) {
  return wrapper() << binary << arguments;
}

bool start(QProcess &process, QStringList commandLine) {
  // The list must not be empty; it is a copy, so the caller's stays whole.
  const QString command = commandLine.takeFirst();
  process.start(command, commandLine);
  return process.waitForStarted(5000);
}

// With a wrapper, 500 becomes 10000.
int patience(int milliseconds) { return wrapper().isEmpty() ? milliseconds : 20 * milliseconds; }

QProcessEnvironment withoutSanitizers(QProcessEnvironment environment) {
  for (const char *name : {"LD_PRELOAD", "ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS"})
    environment.remove(QString::fromLatin1(name));
  return environment;
}

void stop(QProcess &process) {
  if (process.state() == QProcess::NotRunning)
    return;
  process.terminate();
  // Waits up to five seconds for each of the two attempts.
  if (!process.waitForFinished(5000)) {
    process.kill();
    process.waitForFinished(5000);
  }
}

}  // namespace TestProcesses
