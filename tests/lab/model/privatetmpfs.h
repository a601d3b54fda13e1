// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef CORVELIN_TESTS_PRIVATETMPFS_H
#define CORVELIN_TESTS_PRIVATETMPFS_H

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// A small tmpfs that only the test sees: mounted (as root) in a helper
// process's own mount namespace and reached through that process's root
// folder in /proc, so nothing outside the test is touched and the mount
// goes with the helper. Root writes wherever a mode says it may not; a
// full or read-only file system stops it.
class PrivateTmpfs {
public:
  explicit PrivateTmpfs(int kibibytes);
  ~PrivateTmpfs();
  PrivateTmpfs(const PrivateTmpfs &) = delete;
  PrivateTmpfs &operator=(const PrivateTmpfs &) = delete;

  // Empty once mounted, else what unshare and mount said: the test skips.
  QString failure() const { return failure_; }
  // The mount's root folder as this process reaches it.
  QString path() const;
  QString filePath(const QString &name) const { return path() + QLatin1Char('/') + name; }

  // Each true when done. fill() takes every free byte with a file of its
  // own, which release() removes again.
  bool fill();
  bool release();
  bool makeReadOnly();

private:
  bool step(const char *command, const QByteArray &done);
  QByteArray nextLine();

  QTemporaryDir mountPoint_;
  QProcess helper_;
  QString failure_;
};

#endif
