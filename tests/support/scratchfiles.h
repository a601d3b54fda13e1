// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef CORVELIN_TESTS_SCRATCHFILES_H
#define CORVELIN_TESTS_SCRATCHFILES_H

#include <QByteArray>
#include <QString>
#include <QStringList>

// Files in a test's scratch folder.
namespace ScratchFiles {

// Writes the bytes, failing the current test when that does not work.
void write(const QString &path, const QByteArray &bytes);

// The file's bytes; empty when it cannot be read.
QByteArray read(const QString &path);

// Name, size and modification time of every entry: equal listings mean
// nothing was written.
QStringList listing(const QString &dir);

// Bytes of every value, the same for the same seed: a file that is no
// format at all.
QByteArray garbage(int size, quint32 seed);

}  // namespace ScratchFiles

#endif
