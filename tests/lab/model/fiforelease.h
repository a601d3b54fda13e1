// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef CORVELIN_TESTS_FIFORELEASE_H
#define CORVELIN_TESTS_FIFORELEASE_H

#include <QString>

#include <atomic>
#include <thread>

// A FIFO that nobody writes to, made at the path. Whoever opens it for
// reading (this process or another) would wait for a writer for ever: a
// thread of this object's own keeps offering to be that writer, so such a
// reader is let go at once with an empty file, and a test that checks
// readerCame() fails instead of hanging.
class FifoRelease {
public:
  explicit FifoRelease(const QString &path);
  ~FifoRelease();
  FifoRelease(const FifoRelease &) = delete;
  FifoRelease &operator=(const FifoRelease &) = delete;

  bool isValid() const { return made_; }
  bool readerCame() const { return readerCame_; }

private:
  void offer(const QByteArray &name);

  bool made_;
  std::atomic<bool> stop_{false};
  std::atomic<bool> readerCame_{false};
  std::thread writer_;
};

#endif
