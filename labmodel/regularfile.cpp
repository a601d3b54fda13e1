// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "labmodel/regularfile.h"

#include <QCoreApplication>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Reads a whole file into memory under a size cap and turns each failure into a status with a
// phrase for the user. The path's status is judged first, then the file is opened and the same
// test runs on the descriptor, and only then are bytes read. From the opening on, a refusal is
// stored rather than returned, so that every path reaches the one close.
QString tr(const char *text) { return QCoreApplication::translate("RegularFile", text); }

QString cannotBeRead(int error) {
  return tr("cannot be read (%1)").arg(QString::fromLocal8Bit(std::strerror(error)));
}

}  // namespace

RegularFile RegularFile::read(const QString &path, qint64 maxBytes, const QString &kind) {
  // Why a file of this status is not read, or nothing.
  const auto refusalOf = [&](const struct stat &status) -> std::optional<RegularFile> {
    if (S_ISDIR(status.st_mode))
      return RegularFile(Status::Refused, tr("a folder, not a %1").arg(kind));
    // The particular kinds come before the general test below, which would otherwise catch them
    // with a vaguer message.
    if (S_ISFIFO(status.st_mode))
      return RegularFile(Status::Refused, tr("a pipe (FIFO), not a %1").arg(kind));
    if (S_ISCHR(status.st_mode) || S_ISBLK(status.st_mode))
      return RegularFile(Status::Refused, tr("a device, not a %1").arg(kind));
    if (!S_ISREG(status.st_mode))
      return RegularFile(Status::Refused, tr("not a regular file"));
    // The cap is inclusive: a file of exactly maxBytes is read.
    if (status.st_size > maxBytes)
      return RegularFile(Status::TooLarge, tr("%1 bytes, larger than a %2 may be (%3 bytes)")
                                               .arg(static_cast<qint64>(status.st_size))
                                               .arg(kind)
                                               .arg(maxBytes));
    return std::nullopt;
  };

  const QByteArray name = QFile::encodeName(path);
  struct stat status;
  // Under a plain file the path names no file either.
  if (::stat(name.constData(), &status) != 0)
    return errno == ENOENT || errno == ENOTDIR ? RegularFile(Status::Missing, tr("no such file"))
                                               : RegularFile(Status::Refused, cannotBeRead(errno));
  if (auto refusal = refusalOf(status))
    return *refusal;

  // O_NONBLOCK keeps a FIFO that took the file's place from blocking the open, O_NOCTTY keeps a
  // terminal from becoming the controlling one, and O_CLOEXEC keeps the descriptor out of programs
  // started meanwhile.
  const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0)
    return RegularFile(errno == ENOENT ? Status::Missing : Status::Refused, cannotBeRead(errno));
  std::optional<RegularFile> refusal;
  // fstat asks about the open file, not the path, so the answer holds for what is read below.
  if (::fstat(fd, &status) != 0)
    refusal = RegularFile(Status::Refused, cannotBeRead(errno));
  else
    refusal = refusalOf(status);
  QByteArray bytes;
  char buffer[16384];
  while (!refusal) {
    const ssize_t count = ::read(fd, buffer, sizeof buffer);
    // A signal interrupted the read before any data came; trying again loses nothing.
    if (count < 0 && errno == EINTR)
      continue;
    if (count < 0)
      refusal = RegularFile(Status::Refused, cannotBeRead(errno));
    // Zero is the end of the file; a negative count has already set the refusal.
    if (count <= 0)
      break;
    // Appended before the size is checked, so bytes exceeds the cap by one buffer at most.
    bytes.append(buffer, static_cast<int>(count));
    // It grew since its status was taken.
    if (bytes.size() > maxBytes)
      refusal = RegularFile(Status::TooLarge,
                            tr("larger than a %1 may be (%2 bytes)").arg(kind).arg(maxBytes));
  }
  ::close(fd);
  if (refusal)
    return *refusal;
  return RegularFile(Status::Read, QString(), bytes);
}
