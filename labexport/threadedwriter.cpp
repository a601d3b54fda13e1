// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "labexport/threadedwriter.h"

// Passes frames through a bounded queue to one thread that feeds the wrapped writer. mutex_ guards
// the queue and both flags, and changed_ signals every change to them; the wrapped writer itself
// is touched by the caller only while that thread is not running.
ThreadedWriter::ThreadedWriter(std::unique_ptr<AnimationWriter> writer)
    : writer_(std::move(writer)) {
  // A writer that could not start (no file, no encoder) fails the first frame.
  if (!writer_->error().isEmpty())
    fail(writer_->error());
  else
    thread_ = std::thread(&ThreadedWriter::encodeQueued, this);
}

ThreadedWriter::~ThreadedWriter() { stop(true); }

void ThreadedWriter::encodeQueued() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    // With stopping_ set and frames still queued the loop goes on, so stop(false) drains the queue
    // first.
    changed_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
    if (queue_.empty())
      return;
    const QImage frame = std::move(queue_.front());
    queue_.pop_front();
    changed_.notify_all();
    // Encoding runs unlocked, so that the caller can queue frames meanwhile.
    lock.unlock();
    const bool written = writer_->addFrame(frame);
    lock.lock();
    if (!written) {
      writerFailed_ = true;
      queue_.clear();
      // Wakes an addFrame() waiting for room, which would otherwise wait for ever.
      changed_.notify_all();
      return;
    }
  }
}

void ThreadedWriter::stop(bool dropQueued) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
    if (dropQueued)
      queue_.clear();
  }
  changed_.notify_all();
  if (thread_.joinable())
    thread_.join();
}

bool ThreadedWriter::takeWriterError() {
  // Read on the caller's thread only once the writer is not writing.
  return fail(writer_->error());
}

bool ThreadedWriter::addFrame(const QImage &frame) {
  if (failed())
    return false;
  std::unique_lock<std::mutex> lock(mutex_);
  changed_.wait(lock, [this] { return writerFailed_ || queue_.size() < queuedFrames; });
  if (writerFailed_) {
    // stop() locks the same mutex.
    lock.unlock();
    stop(true);
    return takeWriterError();
  }
  queue_.push_back(frame);
  lock.unlock();
  changed_.notify_all();
  return true;
}

bool ThreadedWriter::finish() {
  if (failed())
    return false;
  stop(false);
  if (writerFailed_ || !writer_->finish())
    return takeWriterError();
  return true;
}
