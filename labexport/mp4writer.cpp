// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "labexport/mp4writer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/error.h>
#include <libavutil/log.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

#include <sys/stat.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

// Encodes frames as H.264 and muxes them into a temporary file that takes the path's place at the
// end. The constructor sets up encoder, scaler and muxer through open(); addFrame() converts an
// image into the one shared picture_, and encode() sends it and muxes the packets that are ready.
// finish() drains the encoder, ends the file and renames it. After a failure the reason stays in
// error(), and addFrame() and finish() return false at once.
QString tr(const char *text) { return QCoreApplication::translate("Mp4Writer", text); }

QString errorText(int averror) {
  std::array<char, AV_ERROR_MAX_STRING_SIZE> text{};
  av_strerror(averror, text.data(), text.size());
  return QString::fromLocal8Bit(text.data());
}

// The mode a new file gets: 0666 less the umask, as for any other file
// the Lab writes (a temporary file is made 0600).
mode_t newFileMode() {
  // umask() tells the mask only by replacing it, so the second call puts the old one back. A mask
  // of 022 gives 0666 & ~022 = 0644.
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

}  // namespace

// file_ is built from path_, so path_ has to stay declared before it. For /out/pass.mp4 the
// template is /out/.pass.mp4.XXXXXX.part: the same directory, so that finish() can rename without
// crossing file systems.
Mp4Writer::Mp4Writer(const QString &path, const FrameSchedule &schedule, const QSize &size)
    : path_(QFileInfo(path).absoluteFilePath()), size_(size),
      file_(QFileInfo(path_).absolutePath() + QStringLiteral("/.") + QFileInfo(path_).fileName() +
            QStringLiteral(".XXXXXX.part")) {
  if (!open(schedule))
    release();
}

// Runs before the members are destroyed, so FFmpeg has closed the file by the time file_ removes
// it.
Mp4Writer::~Mp4Writer() { release(); }

bool Mp4Writer::failWith(const char *what, int averror) {
  return fail(tr("%1: %2").arg(tr(what), errorText(averror)));
}

bool Mp4Writer::open(const FrameSchedule &schedule) {
  // What went wrong comes back in the writer's error: FFmpeg's own log
  // would add lines of its own to a command's one line.
  av_log_set_level(AV_LOG_QUIET);
  if (!file_.open())
    return fail(file_.errorString());
  // Only the name is needed from here on: avio_open() below opens the file again by it, and file_
  // still removes it unless finish() succeeds.
  file_.close();
  const QByteArray fileName = QFile::encodeName(file_.fileName());
  const AVCodec *encoder = avcodec_find_encoder_by_name("libx264");
  if (!encoder)
    return fail(tr("FFmpeg has no H.264 encoder (libx264)"));
  int result = avformat_alloc_output_context2(&format_, nullptr, "mp4", fileName.constData());
  if (result < 0)
    return failWith("cannot start an MP4 file", result);
  stream_ = avformat_new_stream(format_, nullptr);
  codec_ = avcodec_alloc_context3(encoder);
  picture_ = av_frame_alloc();
  packet_ = av_packet_alloc();
  // One check serves all four: the constructor calls release() when open() fails, and that copes
  // with those still null.
  if (!stream_ || !codec_ || !picture_ || !packet_)
    return fail(tr("no memory for the encoder"));
  codec_->width = size_.width();
  codec_->height = size_.height();
  codec_->pix_fmt = AV_PIX_FMT_YUV420P;
  codec_->time_base = AVRational{1, schedule.rate()};
  codec_->framerate = AVRational{schedule.rate(), 1};
  // What swscale's conversion below assumes, so that players agree.
  codec_->colorspace = AVCOL_SPC_SMPTE170M;
  codec_->color_range = AVCOL_RANGE_MPEG;
  // MP4 keeps the H.264 parameter sets in its header rather than in the packets. The encoder has
  // to know this before avcodec_open2().
  if (format_->oformat->flags & AVFMT_GLOBALHEADER)
    codec_->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  av_opt_set(codec_->priv_data, "profile", "high", 0);
  av_opt_set(codec_->priv_data, "preset", "veryfast", 0);
  result = avcodec_open2(codec_, encoder, nullptr);
  if (result < 0)
    return failWith("cannot open the H.264 encoder", result);
  // Only after the encoder is open, since opening it fills in the parameter sets copied here.
  result = avcodec_parameters_from_context(stream_->codecpar, codec_);
  if (result < 0)
    return failWith("cannot describe the video", result);
  // A wish only: avformat_write_header() may choose another time base, which is why encode()
  // rescales each packet.
  stream_->time_base = codec_->time_base;
  stream_->avg_frame_rate = codec_->framerate;

  picture_->format = codec_->pix_fmt;
  picture_->width = codec_->width;
  picture_->height = codec_->height;
  result = av_frame_get_buffer(picture_, 0);
  if (result < 0)
    return failWith("no memory for a frame", result);
  scaler_ = sws_getContext(size_.width(), size_.height(), AV_PIX_FMT_RGB32, size_.width(),
                           size_.height(), AV_PIX_FMT_YUV420P, SWS_BILINEAR, nullptr, nullptr, nullptr);
  if (!scaler_)
    return fail(tr("cannot convert frames to yuv420p"));

  result = avio_open(&format_->pb, fileName.constData(), AVIO_FLAG_WRITE);
  if (result < 0)
    return failWith("cannot write the file", result);
  AVDictionary *options = nullptr;
  av_dict_set(&options, "movflags", "+faststart", 0);
  result = avformat_write_header(format_, &options);
  // avformat_write_header() leaves the options it did not use in the dictionary, so it is freed
  // before the result is looked at.
  av_dict_free(&options);
  if (result < 0)
    return failWith("cannot write the MP4 header", result);
  return true;
}

bool Mp4Writer::addFrame(const QImage &frame) {
  if (failed())
    return false;
  if (!fits(frame, size_))
    return false;
  // RGB32 is FFmpeg's RGB32: a native-endian 0xffRRGGBB a pixel.
  const QImage rgb = frame.convertToFormat(QImage::Format_RGB32);
  // The encoder may still hold a reference to the picture sent before; this gives picture_ a
  // buffer of its own then, so that the conversion does not overwrite a frame waiting to be
  // encoded.
  int result = av_frame_make_writable(picture_);
  if (result < 0)
    return failWith("no memory for a frame", result);
  const uint8_t *source[] = {rgb.constBits()};
  const int sourceStride[] = {static_cast<int>(rgb.bytesPerLine())};
  sws_scale(scaler_, source, sourceStride, 0, size_.height(), picture_->data, picture_->linesize);
  // Counted in the codec's time base of 1/rate: at 25 frames a second, frame 50 is shown at 2 s.
  picture_->pts = frame_++;
  return encode(picture_);
}

bool Mp4Writer::encode(const AVFrame *frame) {
  int result = avcodec_send_frame(codec_, frame);
  if (result < 0)
    return failWith("cannot encode a frame", result);
  for (;;) {
    result = avcodec_receive_packet(codec_, packet_);
    // EAGAIN: the encoder wants more frames first, so a frame may well give no packet yet. EOF: it
    // is drained, after the nullptr from finish().
    if (result == AVERROR(EAGAIN) || result == AVERROR_EOF)
      return true;
    if (result < 0)
      return failWith("cannot encode a frame", result);
    // One frame long, or the last frame would end where it starts.
    packet_->duration = 1;
    // From 1/rate to the muxer's units: at 25 frames a second and a stream time base of 1/12800, a
    // duration of 1 becomes 512.
    av_packet_rescale_ts(packet_, codec_->time_base, stream_->time_base);
    packet_->stream_index = stream_->index;
    // Takes over the packet's data and leaves packet_ blank for the next round.
    result = av_interleaved_write_frame(format_, packet_);
    if (result < 0)
      return failWith("cannot write the file", result);
  }
}

bool Mp4Writer::finish() {
  if (failed())
    return false;
  // The encoder holds frames back, so the last packets come only now and must be written before
  // the trailer.
  if (!encode(nullptr))
    return false;
  const int result = av_write_trailer(format_);
  if (result < 0)
    return failWith("cannot end the MP4 file", result);
  // Closing flushes what is still buffered, so a write error can first show here. It also nulls
  // pb, which makes the close in release() do nothing.
  const int closed = avio_closep(&format_->pb);
  if (closed < 0)
    return failWith("cannot write the file", closed);
  const QByteArray from = QFile::encodeName(file_.fileName());
  // The mode is set first, so that the file never stands at the path with the temporary file's
  // 0600.
  if (chmod(from.constData(), newFileMode()) != 0 ||
      std::rename(from.constData(), QFile::encodeName(path_).constData()) != 0)
    return fail(QString::fromLocal8Bit(std::strerror(errno)));
  // Renamed: the temporary file is the new file now.
  file_.setAutoRemove(false);
  return true;
}

void Mp4Writer::release() {
  // Unfinished, the file is not ended: the temporary file goes with file_.
  if (format_) {
    avio_closep(&format_->pb);
    // Frees the stream along with the context, so stream_ is only set to null below.
    avformat_free_context(format_);
    format_ = nullptr;
  }
  avcodec_free_context(&codec_);
  av_frame_free(&picture_);
  av_packet_free(&packet_);
  sws_freeContext(scaler_);
  scaler_ = nullptr;
  stream_ = nullptr;
}
