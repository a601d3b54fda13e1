// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef CORVELIN_LAB_EXERCISECOMMAND_H
#define CORVELIN_LAB_EXERCISECOMMAND_H

#include <QString>

class QCommandLineParser;

// corvelin-lab --make-exercises OUT [--questions K] [--seed S]: a set of
// exercises written without a window (nor a window system).
namespace ExerciseCommand {

// Whether the arguments ask for a set, read before any application object
// exists.
bool isRequested(int argc, char **argv);
void describe(QCommandLineParser &arguments);
bool isSet(const QCommandLineParser &arguments);
// The exit status; a failure prints one line on standard error.
int run(const QCommandLineParser &arguments);
// An option of the set's given without --make-exercises, or an empty
// string.
QString strayOption(const QCommandLineParser &arguments);

// Whether a file named on the command line is a set of exercises.
bool isSetFile(const QString &path);

}  // namespace ExerciseCommand

#endif
