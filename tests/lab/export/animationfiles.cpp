// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tests/lab/export/animationfiles.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QtEndian>

#include <gif_lib.h>

#include <cstring>
#include <memory>

namespace {

int loopCountOf(const SavedImage &image) {
  for (int k = 0; k + 1 < image.ExtensionBlockCount; ++k) {
    const ExtensionBlock &block = image.ExtensionBlocks[k];
    const ExtensionBlock &data = image.ExtensionBlocks[k + 1];
    // The lengths are tested before the bytes are read. The count is stored low byte first, so
    // data bytes 1, 5, 1 give 5 + 256 = 261.
    if (block.Function == APPLICATION_EXT_FUNC_CODE && block.ByteCount == 11 &&
        std::memcmp(block.Bytes, "NETSCAPE2.0", 11) == 0 && data.ByteCount == 3 && data.Bytes[0] == 1)
      return data.Bytes[1] | (data.Bytes[2] << 8);
  }
  return -1;
}

// Top-level boxes of an MP4 file, in order.
QList<QByteArray> boxesOf(const QString &path) {
  QList<QByteArray> boxes;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    return boxes;
  qint64 at = 0;
  while (at + 8 <= file.size()) {
    file.seek(at);
    // Eight bytes hold a box's size and type; the next eight are read along because a size of 1
    // says that the real, 64-bit size follows there.
    const QByteArray header = file.read(16);
    quint64 size = qFromBigEndian<quint32>(header.constData());
    if (size == 1 && header.size() == 16)
      size = qFromBigEndian<quint64>(header.constData() + 8);
    boxes << header.mid(4, 4);
    // A size of 0 means the box runs to the end of the file. Its type is already listed, and
    // stopping here keeps the walk from staying on the same spot for ever.
    if (size < 8)
      break;
    at += qint64(size);
  }
  return boxes;
}

}  // namespace

GifContents readGif(const QString &path) {
  GifContents contents;
  int error = 0;
  // The deleter closes the file on every return below; it is not called for the null pointer of a
  // failed open.
  std::unique_ptr<GifFileType, void (*)(GifFileType *)> gif(
      DGifOpenFileName(QFile::encodeName(path).constData(), &error), [](GifFileType *g) {
        int ignored = 0;
        DGifCloseFile(g, &ignored);
      });
  if (!gif) {
    contents.error = QString::fromLatin1(GifErrorString(error));
    return contents;
  }
  if (DGifSlurp(gif.get()) == GIF_ERROR) {
    contents.error = QString::fromLatin1(GifErrorString(gif->Error));
    return contents;
  }
  contents.size = QSize(gif->SWidth, gif->SHeight);
  // giflib attaches extensions to the image that follows them, so a loop count placed ahead of the
  // frames is found on the first one.
  if (gif->ImageCount > 0)
    contents.loopCount = loopCountOf(gif->SavedImages[0]);
  QImage canvas(contents.size, QImage::Format_RGB32);
  canvas.fill(Qt::black);
  for (int k = 0; k < gif->ImageCount; ++k) {
    const SavedImage &image = gif->SavedImages[k];
    GraphicsControlBlock control{};
    // Without a control block giflib fills in a delay of 0 and no transparent index, so the result
    // needs no check.
    DGifSavedExtensionToGCB(gif.get(), k, &control);
    contents.delays << control.DelayTime;
    const ColorMapObject *map = image.ImageDesc.ColorMap ? image.ImageDesc.ColorMap : gif->SColorMap;
    // This frame's delay is already listed but its picture is not, so after this error delays is
    // one longer than frames.
    if (!map) {
      contents.error = QStringLiteral("frame %1 has no colour table").arg(k);
      return contents;
    }
    const GifImageDesc &at = image.ImageDesc;
    for (int y = 0; y < at.Height; ++y)
      for (int x = 0; x < at.Width; ++x) {
        const int index = image.RasterBits[y * at.Width + x];
        // Skipped pixels keep what the earlier frames painted, as canvas is carried from frame to
        // frame.
        if (index == control.TransparentColor || index >= map->ColorCount)
          continue;
        const GifColorType c = map->Colors[index];
        canvas.setPixel(at.Left + x, at.Top + y, qRgb(c.Red, c.Green, c.Blue));
      }
    contents.frames << canvas.copy();
  }
  return contents;
}

VideoStream probeVideo(const QString &path) {
  VideoStream stream;
  QProcess ffprobe;
  ffprobe.start(QStringLiteral("ffprobe"),
                {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-count_frames"),
                 QStringLiteral("-select_streams"), QStringLiteral("v:0"), QStringLiteral("-show_entries"),
                 QStringLiteral("stream=codec_name,profile,pix_fmt,width,height,r_frame_rate,nb_read_frames,duration"),
                 QStringLiteral("-of"), QStringLiteral("json"), path});
  if (!ffprobe.waitForFinished(60000) || ffprobe.exitCode() != 0) {
    stream.error = QStringLiteral("ffprobe failed: %1").arg(QString::fromLocal8Bit(ffprobe.readAllStandardError()));
    return stream;
  }
  // Output that is not JSON ends up as an empty array here, and so as the error of 0 video
  // streams.
  const QJsonArray streams = QJsonDocument::fromJson(ffprobe.readAllStandardOutput()).object()["streams"].toArray();
  if (streams.size() != 1) {
    stream.error = QStringLiteral("%1 video streams").arg(streams.size());
    return stream;
  }
  const QJsonObject video = streams.first().toObject();
  stream.codec = video["codec_name"].toString();
  stream.profile = video["profile"].toString();
  stream.pixelFormat = video["pix_fmt"].toString();
  stream.size = QSize(video["width"].toInt(), video["height"].toInt());
  stream.frameRate = video["r_frame_rate"].toString();
  stream.frameCount = video["nb_read_frames"].toString().toInt();
  stream.seconds = video["duration"].toString().toDouble();
  const QList<QByteArray> boxes = boxesOf(path);
  // indexOf() gives -1 for a missing box, which would count as lying first without the contains()
  // tests.
  stream.indexFirst = boxes.contains("moov") && boxes.contains("mdat") &&
                      boxes.indexOf("moov") < boxes.indexOf("mdat");
  return stream;
}

QString VideoStream::summary() const {
  if (!error.isEmpty())
    return error;
  return QStringLiteral("%1 %2 %3 %4x%5 at %6: %7 frames over %8 s, %9")
      .arg(codec, profile, pixelFormat)
      .arg(size.width())
      .arg(size.height())
      .arg(frameRate)
      .arg(frameCount)
      .arg(seconds)
      .arg(indexFirst ? QStringLiteral("index first") : QStringLiteral("index last"));
}
