// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tests/lab/model/openwatch.h"

#include <QFile>

#include <sys/inotify.h>
#include <unistd.h>

// Has inotify queue an event for each open of the path from construction on, which opened() then
// looks for without waiting.
OpenWatch::OpenWatch(const QString &path)
    : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)),
      watch_(fd_ < 0 ? -1 : inotify_add_watch(fd_, QFile::encodeName(path).constData(), IN_OPEN)) {}

OpenWatch::~OpenWatch() {
  if (fd_ >= 0)
    close(fd_);
}

bool OpenWatch::opened() {
  alignas(inotify_event) char events[4096];
  // With nothing queued the nonblocking read() returns -1 at once. Events it does read are gone,
  // so a later call doesn't report them again.
  return read(fd_, events, sizeof events) > 0;
}
