// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef CORVELIN_TESTS_OPENWATCH_H
#define CORVELIN_TESTS_OPENWATCH_H

#include <QString>

// Tells whether any process opened a file (a FIFO or a folder too) since
// the watch began, through the kernel's inotify.
class OpenWatch {
public:
  explicit OpenWatch(const QString &path);
  ~OpenWatch();
  OpenWatch(const OpenWatch &) = delete;
  OpenWatch &operator=(const OpenWatch &) = delete;

  bool isValid() const { return watch_ >= 0; }
  bool opened();

private:
  int fd_;
  int watch_;
};

#endif
