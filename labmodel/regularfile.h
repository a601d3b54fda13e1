// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef CORVELIN_LABMODEL_REGULARFILE_H
#define CORVELIN_LABMODEL_REGULARFILE_H

#include <QByteArray>
#include <QString>

// A file the program reads whole, such as a scene or its settings. Only a
// regular file is read: opening a FIFO for reading waits for a writer, and
// a device may never end. A folder, FIFO or device, and a file over the
// size cap, are refused from their status before they are opened; once
// open (without waiting) the status is checked again, since something else
// may have taken the file's place, and the reading stops at the cap.
class RegularFile {
public:
  enum class Status { Read, Missing, Refused, TooLarge };

  // The kind of file, for the messages: "scene file", "settings file".
  static RegularFile read(const QString &path, qint64 maxBytes, const QString &kind);

  Status status() const { return status_; }
  // All of the file, when it is read.
  const QByteArray &bytes() const { return bytes_; }
  // Why it is not read, one phrase ("a folder, not a scene file"); empty
  // when it is.
  QString error() const { return error_; }

private:
  RegularFile(Status status, const QString &error, const QByteArray &bytes = {})
      : status_(status), error_(error), bytes_(bytes) {}

  Status status_;
  QString error_;
  QByteArray bytes_;
};

#endif
