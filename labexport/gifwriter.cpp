// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "labexport/gifwriter.h"

#include <QCoreApplication>

#include <gif_lib.h>

#include <algorithm>
#include <array>
#include <memory>
#include <thread>

namespace {

QString tr(const char *text) { return QCoreApplication::translate("GifWriter", text); }

// Frames whose colours are reduced at once: enough to keep up with the
// drawing, leaving the rest of the machine to it.
std::size_t framesInFlight() {
  return std::clamp<std::size_t>(std::thread::hardware_concurrency() / 2, 2, 6);
}

// A colour table giflib owns while the writer hands it over.
using ColourMap = std::unique_ptr<ColorMapObject, void (*)(ColorMapObject *)>;

}  // namespace

GifWriter::GifWriter(const QString &path, const FrameSchedule &schedule, const QSize &size,
                     const QVector<QRgb> &exactColours)
    : file_(path), schedule_(schedule), size_(size), exactColours_(exactColours) {
  if (!file_.open(QIODevice::WriteOnly)) {
    fail(file_.errorString());
    return;
  }
  int error = 0;
  gif_ = EGifOpen(this, &GifWriter::write, &error);
  if (!gif_) {
    failWith(error);
    return;
  }
  // Delays and the loop are GIF89a's.
  EGifSetGifVersion(gif_, true);
  if (EGifPutScreenDesc(gif_, size.width(), size.height(), 8, 0, nullptr) == GIF_ERROR ||
      !putLoopForEver())
    failWith(gif_->Error);
}

GifWriter::~GifWriter() {
  // The reductions still running read nothing of the writer's: they end
  // on their own as their futures go.
  indexing_.clear();
  close();
  // Not committed: QSaveFile removes what it wrote.
}

int GifWriter::write(GifFileType *gif, const unsigned char *bytes, int length) {
  auto *writer = static_cast<GifWriter *>(gif->UserData);
  return static_cast<int>(writer->file_.write(reinterpret_cast<const char *>(bytes), length));
}

bool GifWriter::failWith(int gifError) {
  // A failed write says more than giflib's "failed to write".
  if (file_.error() != QFileDevice::NoError)
    return fail(file_.errorString());
  const char *text = GifErrorString(gifError);
  return fail(text ? QString::fromLocal8Bit(text) : tr("giflib failed"));
}

bool GifWriter::putLoopForEver() {
  // The Netscape extension: a loop count of 0 repeats for ever.
  static const char application[] = "NETSCAPE2.0";
  static const std::array<GifByteType, 3> loop{1, 0, 0};
  return EGifPutExtensionLeader(gif_, APPLICATION_EXT_FUNC_CODE) != GIF_ERROR &&
         EGifPutExtensionBlock(gif_, 11, application) != GIF_ERROR &&
         EGifPutExtensionBlock(gif_, int(loop.size()), loop.data()) != GIF_ERROR &&
         EGifPutExtensionTrailer(gif_) != GIF_ERROR;
}

bool GifWriter::addFrame(const QImage &frame) {
  if (failed())
    return false;
  if (!fits(frame, size_))
    return false;
  indexing_.push_back(std::async(std::launch::async, GifPalette::index, frame, exactColours_));
  return indexing_.size() < framesInFlight() || writeOldest();
}

bool GifWriter::writeOldest() {
  const IndexedFrame indexed = indexing_.front().get();
  indexing_.pop_front();
  return writeIndexed(indexed);
}

bool GifWriter::writeIndexed(const IndexedFrame &indexed) {
  ColourMap map(GifMakeMapObject(indexed.palette.size(), nullptr), GifFreeMapObject);
  if (!map)
    return fail(tr("no memory for a colour table"));
  for (int k = 0; k < indexed.palette.size(); ++k)
    map->Colors[k] = {static_cast<GifByteType>(qRed(indexed.palette[k])),
                      static_cast<GifByteType>(qGreen(indexed.palette[k])),
                      static_cast<GifByteType>(qBlue(indexed.palette[k]))};

  GraphicsControlBlock control{};
  control.DisposalMode = DISPOSE_DO_NOT;
  control.DelayTime = schedule_.delayCentiseconds(frame_);
  control.TransparentColor = NO_TRANSPARENT_COLOR;
  std::array<GifByteType, 4> extension{};
  EGifGCBToExtension(&control, extension.data());
  if (EGifPutExtension(gif_, GRAPHICS_EXT_FUNC_CODE, int(extension.size()), extension.data()) == GIF_ERROR ||
      EGifPutImageDesc(gif_, 0, 0, size_.width(), size_.height(), false, map.get()) == GIF_ERROR)
    return failWith(gif_->Error);
  auto *pixels = reinterpret_cast<GifPixelType *>(const_cast<char *>(indexed.indices.constData()));
  for (int y = 0; y < size_.height(); ++y) {
    if (EGifPutLine(gif_, pixels + std::size_t(y) * std::size_t(size_.width()), size_.width()) == GIF_ERROR)
      return failWith(gif_->Error);
  }
  ++frame_;
  return true;
}

void GifWriter::close() {
  if (!gif_)
    return;
  int error = 0;
  const bool closed = EGifCloseFile(gif_, &error) != GIF_ERROR;
  gif_ = nullptr;
  if (!closed)
    failWith(error);
}

bool GifWriter::finish() {
  while (!failed() && !indexing_.empty())
    writeOldest();
  close();
  if (failed())
    return false;
  // QSaveFile buffers: a full disk shows only on the flush, and commit()
  // would still rename a short file.
  if (!file_.flush() || file_.error() != QFileDevice::NoError)
    return fail(file_.errorString());
  if (!file_.commit())
    return fail(file_.errorString());
  return true;
}
