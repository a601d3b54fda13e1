// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef CORVELIN_LABMODEL_EXERCISESETFILE_H
#define CORVELIN_LABMODEL_EXERCISESETFILE_H

#include "labmodel/exerciseset.h"

#include <QByteArray>
#include <QString>

#include <optional>

// Exercise set files: JSON, a top-level object with "format":
// "corvelin-exercises", "version": 1, an optional "title" and 1 to 100
// "questions". Each question has a scene file's "curve", "points" and, for
// a Bézier or a spline, "handles" or "through" (coordinates within [-1, 1]),
// its "u", and either "parameterization", an object with a scene file's
// "key" and that parameterization's own fields, or "parameterizations", a
// list of two to five such objects of distinct keys. A set is checked as
// strictly as a scene file, with its limits of size and depth.
namespace ExerciseSetFile {

inline constexpr char suffix[] = "corvelin-exercises";
inline constexpr int version = 1;
// The set's points stay within the view a new scene frames.
inline constexpr double pointLimit = 1.0;

struct ReadResult {
  std::optional<ExerciseSet> set;
  // One line naming the file and the field.
  QString error;
};

// A folder, pipe, device, a missing or unreadable file and one over the
// size cap are refused from its status alone, before it is opened.
ReadResult read(const QString &path);
// The set in the bytes, or why there is none.
std::optional<ExerciseSet> parse(const QByteArray &bytes, QString &reason);

// The file's text: the same set gives the same bytes.
QByteArray text(const ExerciseSet &set);
// Replaces the file whole or leaves it as it was: an empty string on
// success, else the message naming the file.
QString write(const QString &path, const ExerciseSet &set);

}  // namespace ExerciseSetFile

#endif
