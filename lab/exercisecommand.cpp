// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "lab/exercisecommand.h"

#include "lab/standarderror.h"
#include "labmodel/exercisegenerator.h"
#include "labmodel/exercisesetfile.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QRandomGenerator>

namespace {

// Handles the command-line mode that writes a random set of exercises. isRequested() scans the raw
// arguments by itself; describe() registers the options with the parser, and isSet(),
// strayOption() and run() read them back by the same shared names. run() checks the output name,
// surplus files, the count and the seed in that order, and writes only once they have all passed.
// Each failure gives one printed message and status 1.
QString tr(const char *text) { return QCoreApplication::translate("ExerciseCommand", text); }

const QString makeName = QStringLiteral("make-exercises");
const QString questionsName = QStringLiteral("questions");
const QString seedName = QStringLiteral("seed");

int failure(const QString &message) {
  StandardError::print(message);
  return 1;
}

}  // namespace

namespace ExerciseCommand {

bool isRequested(int argc, char **argv) {
  for (int k = 1; k < argc; ++k) {
    const QByteArray argument(argv[k]);
    // What follows a bare -- is a file name, even if it looks like the option.
    if (argument == "--")
      break;
    // Both spellings count: the value as the next argument or after an equals sign. The sign is
    // part of the prefix, so a longer option name that begins alike does not match.
    if (argument == "--make-exercises" || argument.startsWith("--make-exercises="))
      return true;
  }
  return false;
}

void describe(QCommandLineParser &arguments) {
  arguments.addOption({makeName,
                       tr("Write a set of exercises drawn at random to <file> and exit, without a window."),
                       tr("file")});
  arguments.addOption({questionsName,
                       tr("With --make-exercises: questions in the set, from 1 to %1 (default: %2).")
                           .arg(ExerciseSet::mostQuestions)
                           .arg(ExerciseGenerator::defaultQuestions),
                       tr("count")});
  arguments.addOption({seedName,
                       tr("With --make-exercises: the seed, a whole number from 0 to 18446744073709551615; the "
                          "same seed gives the same set (default: a new one each time)."),
                       tr("number")});
}

bool isSet(const QCommandLineParser &arguments) { return arguments.isSet(makeName); }

// Does not look at makeName, so the caller has to ask isSet() first. When both options are given,
// only the questions one is named.
QString strayOption(const QCommandLineParser &arguments) {
  for (const QString &name : {questionsName, seedName})
    if (arguments.isSet(name))
      return tr("--%1 counts only with --make-exercises").arg(name);
  return QString();
}

int run(const QCommandLineParser &arguments) {
  const QString out = arguments.value(makeName);
  if (out.isEmpty())
    return failure(tr("--make-exercises needs the name of the file to write"));
  if (!arguments.positionalArguments().isEmpty())
    return failure(tr("--make-exercises reads no file; %1 is one too many").arg(arguments.positionalArguments().first()));
  int questions = ExerciseGenerator::defaultQuestions;
  if (arguments.isSet(questionsName)) {
    bool isNumber = false;
    questions = arguments.value(questionsName).toInt(&isNumber);
    if (!isNumber || questions < 1 || questions > ExerciseSet::mostQuestions)
      return failure(tr("--questions is “%1”; it must be a whole number from 1 to %2")
                         .arg(arguments.value(questionsName))
                         .arg(ExerciseSet::mostQuestions));
  }
  // A fresh seed from the system's generator, replaced below when one is given.
  quint64 seed = QRandomGenerator::system()->generate64();
  if (arguments.isSet(seedName)) {
    bool isNumber = false;
    seed = arguments.value(seedName).toULongLong(&isNumber);
    // The minus sign is looked for separately, whatever toULongLong() makes of it, and after
    // trimming, so that blanks before it do not hide it.
    if (!isNumber || arguments.value(seedName).trimmed().startsWith(QLatin1Char('-')))
      return failure(tr("--seed is “%1”; it must be a whole number from 0 to 18446744073709551615")
                         .arg(arguments.value(seedName)));
  }
  const QString error = ExerciseSetFile::write(out, ExerciseGenerator(seed).make(questions));
  return error.isEmpty() ? 0 : failure(tr("Cannot write the exercises %1").arg(error));
}

// Goes by the name alone, without opening the file. The comparison is case-sensitive and includes
// the dot.
bool isSetFile(const QString &path) {
  return path.endsWith(QLatin1Char('.') + QLatin1String(ExerciseSetFile::suffix));
}

}  // namespace ExerciseCommand
