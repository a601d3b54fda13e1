// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef CORVELIN_TESTS_BADSCENEFILES_H
#define CORVELIN_TESTS_BADSCENEFILES_H

#include <QByteArray>
#include <QString>

#include <functional>
#include <vector>

// Scene files for the Lab's tests: one written by hand, and every kind of
// bad file with the message its reader must give.
namespace BadSceneFiles {

// A scene with every field away from its default, camera included.
QByteArray goodScene();

// The good scene as it would be without its camera.
QByteArray goodSceneWithoutCamera();

// The good scene with one piece of its text replaced (which must be there).
QByteArray goodSceneWith(const QByteArray &piece, const QByteArray &replacement);

// The good scene of this version with this curve and these fields (such
// as "\"handles\": [...]") after its points.
QByteArray goodSceneOf(int version, const QByteArray &curve, const QByteArray &shapeFields);

// A file just under the size cap of one object whose field "a" is given
// over and over.
QByteArray repeatedNames();

struct Case {
  const char *name;
  // Makes the bad file in the folder and returns its path.
  std::function<QString(const QString &folder)> make;
  // What the message says after the file's name.
  QString expected;
  // Refused from its status alone: the file must not even be opened.
  bool refusedUnopened;
  // Unreadable for its owner only: root reads it anyway, so the reading
  // must be done as another user.
  bool unreadable;
};

const std::vector<Case> &cases();

}  // namespace BadSceneFiles

#endif
