// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "labmodel/checkedsavefile.h"

#include <QSaveFile>

namespace CheckedSaveFile {

QString save(const QString &path, const Writer &writer) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly))
    return file.errorString();
  QString reason;
  const bool written = writer(file, reason) && file.flush();
  if (!written || file.error() != QFileDevice::NoError) {
    // The device's own error names the cause (a full disk) better than
    // whatever the writer made of it.
    if (file.error() != QFileDevice::NoError || reason.isEmpty())
      reason = file.errorString();
    file.cancelWriting();
    file.commit();  // removes the temporary file
    return reason;
  }
  if (!file.commit())
    return file.errorString();
  return {};
}

QString save(const QString &path, const QByteArray &bytes) {
  return save(path, [&bytes](QIODevice &device, QString &) {
    return device.write(bytes) == bytes.size();
  });
}

}  // namespace CheckedSaveFile
