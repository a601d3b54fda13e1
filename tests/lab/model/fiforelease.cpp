// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tests/lab/model/fiforelease.h"

#include <QFile>

#include <chrono>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

FifoRelease::FifoRelease(const QString &path)
    : made_(mkfifo(QFile::encodeName(path).constData(), 0600) == 0) {
  if (made_)
    writer_ = std::thread(&FifoRelease::offer, this, QFile::encodeName(path));
}

FifoRelease::~FifoRelease() {
  stop_ = true;
  if (writer_.joinable())
    writer_.join();
}

void FifoRelease::offer(const QByteArray &name) {
  while (!stop_) {
    // Opening the writing end without waiting works only while a reader
    // has the FIFO open or waits in its open(); closed at once, it leaves
    // that reader an end of file.
    const int fd = ::open(name.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0) {
      readerCame_ = true;
      ::close(fd);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}
