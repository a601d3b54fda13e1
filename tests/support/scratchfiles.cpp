// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tests/support/scratchfiles.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTest>

namespace ScratchFiles {

// Gives tests small helpers for making files, reading them back and noticing changes to a folder.
// A failed check in write() marks the running test as failed but returns only from write(), so the
// caller carries on.
void write(const QString &path, const QByteArray &bytes) {
  QFile file(path);
  QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(path));
  QCOMPARE(file.write(bytes), qint64(bytes.size()));
}

QByteArray read(const QString &path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList listing(const QString &dir) {
  QStringList entries;
  const auto filter = QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System;
  // Hidden and system entries count too, but subfolders are not entered. QDir sorts by name by
  // default, which keeps two listings comparable.
  for (const QFileInfo &info : QDir(dir).entryInfoList(filter))
    entries << QStringLiteral("%1 %2 %3")
                   .arg(info.fileName())
                   .arg(info.size())
                   .arg(info.lastModified().toMSecsSinceEpoch());
  return entries;
}

QByteArray garbage(int size, quint32 seed) {
  QRandomGenerator random(seed);
  QByteArray bytes(size, '\0');
  // bounded(256) yields 0 to 255, so any byte value can occur.
  for (char &c : bytes)
    c = static_cast<char>(random.bounded(256));
  return bytes;
}

}  // namespace ScratchFiles
