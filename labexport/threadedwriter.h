// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef CORVELIN_LABEXPORT_THREADEDWRITER_H
#define CORVELIN_LABEXPORT_THREADEDWRITER_H

#include "labexport/animationwriter.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

// Encodes on a thread of its own while the caller renders the next
// frames: rendering and encoding one after the other would take their
// sum. A few frames wait at most, so that a long pass at a large size
// does not fill the memory; addFrame() waits for room.
class ThreadedWriter : public AnimationWriter {
public:
  static constexpr std::size_t queuedFrames = 4;

  explicit ThreadedWriter(std::unique_ptr<AnimationWriter> writer);
  // Stops at once: the frames still waiting are dropped, and the writer
  // leaves no file.
  ~ThreadedWriter() override;

  bool addFrame(const QImage &frame) override;
  bool finish() override;

private:
  void encodeQueued();
  // Ends the thread once it has taken what it was given (or at once).
  void stop(bool dropQueued);
  bool takeWriterError();

  std::unique_ptr<AnimationWriter> writer_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<QImage> queue_;
  bool stopping_ = false;
  bool writerFailed_ = false;
  std::thread thread_;
};

#endif
