// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef CORVELIN_LABMODEL_CHECKEDSAVEFILE_H
#define CORVELIN_LABMODEL_CHECKEDSAVEFILE_H

#include <QByteArray>
#include <QString>

#include <functional>

class QIODevice;

// Every file the Lab saves goes through here: it replaces the file whole
// (a temporary file renamed over it) or leaves it as it was. QSaveFile
// alone is not enough: its writes are buffered, so a full disk shows only
// when the buffer is flushed, and Qt 5.15's commit() then still renames the
// short temporary file over the old one and reports success.
namespace CheckedSaveFile {

// Writes the file's contents into the device; false with the reason (or
// an empty one when the device's error says it) when it cannot.
using Writer = std::function<bool(QIODevice &device, QString &reason)>;

// An empty string when the file was replaced, else why it was not, such
// as "No space left on device".
QString save(const QString &path, const Writer &writer);
QString save(const QString &path, const QByteArray &bytes);

}  // namespace CheckedSaveFile

#endif
