// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Animations without a window: the frames of a pass and their delays, the
// sizes and rates each format takes, and GIF and MP4 files written from
// painted frames, read back by giflib's reader and by ffprobe.
#include "labexport/animationformat.h"
#include "labexport/animationwriter.h"
#include "labexport/frameschedule.h"
#include "labexport/gifpalette.h"
#include "tests/lab/export/animationfiles.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

// addColumn() and QFETCH need the type known to Qt's meta-type system, and the macro must stand
// outside any namespace.
Q_DECLARE_METATYPE(AnimationFormat)

namespace {

constexpr QRgb strip = 0xff1f77b4;  // a colour no gradient below passes through exactly

// A frame with more colours than a GIF holds (a smooth gradient) and a bar
// of one colour that grows with k, as a strip does.
QImage paintedFrame(const QSize &size, int k, int frames) {
  QImage image(size, QImage::Format_RGB32);
  for (int y = 0; y < size.height(); ++y)
    for (int x = 0; x < size.width(); ++x)
      image.setPixel(x, y, qRgb(x * 255 / size.width(), y * 255 / size.height(), (x + y) % 256));
  QPainter painter(&image);
  // The bar starts 10 pixels wide and ends 10 pixels short of the right edge: in a frame 200 wide,
  // k = 0 of 4 gives 10 and k = 3 gives 10 + 170 * 3 / 3 = 180, so x then runs from 10 to 189. The
  // max() keeps a single frame from dividing by zero.
  painter.fillRect(QRect(10, 10, 10 + (size.width() - 30) * k / std::max(1, frames - 1), 20), QColor(strip));
  return image;
}

mode_t modeOf(const QString &path) {
  struct stat status {};
  // A file that cannot be examined gives 0, which is not the mode expected below; the mask drops
  // the file type bits.
  return stat(QFile::encodeName(path).constData(), &status) == 0 ? (status.st_mode & 0777) : 0;
}

// Writes frames painted as above; the writer's error, or empty.
QString writeAnimation(const QString &path, AnimationFormat format, const FrameSchedule &schedule,
                       const QSize &size) {
  // The writer lives only in this function, so an early return destroys it without finish() having
  // been called.
  auto writer = AnimationWriter::create(path, format, schedule, size, {strip});
  for (int k = 0; k < schedule.frameCount(); ++k) {
    if (!writer->addFrame(paintedFrame(size, k, schedule.frameCount())))
      return writer->error();
  }
  return writer->finish() ? QString() : writer->error();
}

}  // namespace

// Qt Test runs each slot once for every row added by the slot of the same name ending in _data;
// those without one run once.
class AnimationExportTest : public QObject {
  Q_OBJECT

private Q_SLOTS:
  void schedule_data();
  void schedule();
  void limits_data();
  void limits();
  void parsedSize_data();
  void parsedSize();
  void rareColourKeptExact();
  void gifReadBack();
  void mp4ReadBack();
  void oddSizeRefused();
  void nothingLeft_data();
  void nothingLeft();
  void modeFollowsUmask_data();
  void modeFollowsUmask();
};

void AnimationExportTest::schedule_data() {
  QTest::addColumn<double>("seconds");
  QTest::addColumn<int>("rate");
  QTest::addColumn<int>("frames");
  QTest::addColumn<QList<int>>("firstDelays");
  QTest::newRow("4 s at 25") << 4.0 << 25 << 101 << QList<int>{4, 4, 4, 4};
  // 100 / 30 is no whole number: the delays alternate so as not to drift.
  QTest::newRow("1 s at 30") << 1.0 << 30 << 31 << QList<int>{3, 4, 3, 3, 4, 3};
  QTest::newRow("1 s at 60") << 1.0 << 60 << 61 << QList<int>{2, 1, 2, 2, 1, 2};
  // The frame count is the number of steps, rounded, plus one: 2.5 * 7 = 17.5 becomes 18 steps and
  // 19 frames. The first frames end at 14.29, 28.57, 42.86 and 57.14 hundredths, rounded 14, 29,
  // 43 and 57, whose differences are the delays listed.
  QTest::newRow("2.5 s at 7, n rounded") << 2.5 << 7 << 19 << QList<int>{14, 15, 14, 14};
  QTest::newRow("1 s at 1") << 1.0 << 1 << 2 << QList<int>{100, 100};
  QTest::newRow("20 s at 50") << 20.0 << 50 << 1001 << QList<int>{2, 2, 2};
}

void AnimationExportTest::schedule() {
  QFETCH(double, seconds);
  QFETCH(int, rate);
  QFETCH(int, frames);
  QFETCH(QList<int>, firstDelays);
  const FrameSchedule schedule(seconds, rate);
  QCOMPARE(schedule.frameCount(), frames);
  // n steps lead from u = 0 to u = 1. For n = 1 the middle index n / 2 is 0, so that row checks
  // the start twice.
  const int n = frames - 1;
  QCOMPARE(schedule.uAt(0), 0.0);
  QCOMPARE(schedule.uAt(n), 1.0);
  QCOMPARE(schedule.uAt(n / 2), double(n / 2) / n);
  for (int k = 0; k < firstDelays.size(); ++k)
    QCOMPARE(schedule.delayCentiseconds(k), firstDelays[k]);
  // The delays end where the n + 1 frames' time ends, to the hundredth.
  int total = 0;
  // For 31 frames at a rate of 30 the sum must be 103, from 103.33; rounding each delay to 3 on
  // its own would give only 93.
  for (int k = 0; k < frames; ++k)
    total += schedule.delayCentiseconds(k);
  QCOMPARE(total, qRound(100.0 * frames / rate));
}

void AnimationExportTest::limits_data() {
  QTest::addColumn<AnimationFormat>("format");
  QTest::addColumn<QSize>("size");
  QTest::addColumn<int>("rate");
  QTest::addColumn<bool>("sizeTaken");
  QTest::addColumn<bool>("rateTaken");
  // Each row goes wrong in at most one of size and rate, and the two flags say which, so a refusal
  // for the wrong reason shows.
  const auto gif = AnimationFormat::Gif, mp4 = AnimationFormat::Mp4;
  QTest::newRow("defaults") << gif << QSize(1280, 720) << 25 << true << true;
  QTest::newRow("least") << mp4 << QSize(160, 90) << 1 << true << true;
  QTest::newRow("most mp4") << mp4 << QSize(3840, 2160) << 60 << true << true;
  // A rate of 51 lies within what MP4 takes, up to 60, so this row shows that GIF has a lower
  // limit of its own; the next row sits on it.
  QTest::newRow("gif above 50") << gif << QSize(3840, 2160) << 51 << true << false;
  QTest::newRow("gif 50") << gif << QSize(640, 360) << 50 << true << true;
  QTest::newRow("rate 0") << mp4 << QSize(640, 360) << 0 << true << false;
  QTest::newRow("rate 61") << mp4 << QSize(640, 360) << 61 << true << false;
  QTest::newRow("too narrow") << gif << QSize(159, 90) << 25 << false << true;
  QTest::newRow("too low") << gif << QSize(160, 89) << 25 << false << true;
  // 3842 is even, so it is the width beyond 3840 that is refused and not an odd number.
  QTest::newRow("too wide") << mp4 << QSize(3842, 2160) << 25 << false << true;
  QTest::newRow("odd gif") << gif << QSize(641, 361) << 25 << true << true;
  QTest::newRow("odd width mp4") << mp4 << QSize(641, 360) << 25 << false << true;
  QTest::newRow("odd height mp4") << mp4 << QSize(640, 361) << 25 << false << true;
}

void AnimationExportTest::limits() {
  QFETCH(AnimationFormat, format);
  QFETCH(QSize, size);
  QFETCH(int, rate);
  QFETCH(bool, sizeTaken);
  QFETCH(bool, rateTaken);
  QCOMPARE(AnimationLimits::sizeProblem(size, format).isEmpty(), sizeTaken);
  QCOMPARE(AnimationLimits::rateProblem(rate, format).isEmpty(), rateTaken);
}

void AnimationExportTest::parsedSize_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<QSize>("size");  // empty: refused
  QTest::newRow("x") << "1280x720" << QSize(1280, 720);
  QTest::newRow("times sign") << "640×360" << QSize(640, 360);
  QTest::newRow("capital") << " 800X600 " << QSize(800, 600);
  QTest::newRow("no height") << "1280x" << QSize();
  QTest::newRow("zero") << "0x720" << QSize();
  QTest::newRow("negative") << "-1280x720" << QSize();
  QTest::newRow("fraction") << "1280.5x720" << QSize();
  QTest::newRow("words") << "large" << QSize();
  QTest::newRow("huge") << "999999x720" << QSize();
}

void AnimationExportTest::parsedSize() {
  QFETCH(QString, text);
  QFETCH(QSize, size);
  // A refused text gives no value, which becomes the invalid QSize() that the rows list for it.
  QCOMPARE(AnimationLimits::parseSize(text).value_or(QSize()), size);
}

void AnimationExportTest::rareColourKeptExact() {
  // 4096 colours in blocks of 16 pixels each, and the strip's colour on
  // two pixels only: it is no frequent colour, yet it stays exact.
  QImage frame(256, 256, QImage::Format_RGB32);
  // Integer division makes blocks of 4 by 4 pixels, 64 across and 64 down. Every channel here is a
  // multiple of 4 while the strip's red is 31, so the two pixels set below are the only ones of
  // that colour.
  for (int y = 0; y < frame.height(); ++y)
    for (int x = 0; x < frame.width(); ++x)
      frame.setPixel(x, y, qRgb((x / 4) * 4, (y / 4) * 4, ((x / 4) ^ (y / 4)) * 4));
  frame.setPixel(100, 100, strip);
  frame.setPixel(101, 100, strip);
  const IndexedFrame indexed = GifPalette::index(frame, {strip});
  QVERIFY(indexed.palette.size() <= GifPalette::maxColours);
  const auto shown = [&indexed, &frame](int x, int y) {
    // Indices may go above 127, and the cast keeps these from becoming negative positions where
    // char is signed.
    return indexed.palette[uchar(indexed.indices[y * frame.width() + x])];
  };
  QCOMPARE(shown(100, 100), strip);
  QCOMPARE(shown(101, 100), strip);
  // The rest is near what it was; and with no more colours than a table
  // holds, every colour is exact.
  QVERIFY(qAbs(qRed(shown(10, 200)) - qRed(frame.pixel(10, 200))) <= 64);
  // 64 reds with 4 blues make 256 colours, one for each pixel and as many as a GIF colour table
  // can hold.
  QImage few(64, 4, QImage::Format_RGB32);
  for (int x = 0; x < few.width(); ++x)
    for (int y = 0; y < few.height(); ++y)
      few.setPixel(x, y, qRgb(x * 4, 255 - x * 4, y * 60));
  const IndexedFrame exact = GifPalette::index(few, {});
  for (int x = 0; x < few.width(); ++x)
    for (int y = 0; y < few.height(); ++y)
      QCOMPARE(exact.palette[uchar(exact.indices[y * few.width() + x])], few.pixel(x, y));
}

void AnimationExportTest::gifReadBack() {
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("pass.gif"));
  const FrameSchedule schedule(1.0, 3);  // delays 33, 34, 33, 33
  const QSize size(200, 120);
  QCOMPARE(writeAnimation(path, AnimationFormat::Gif, schedule, size), QString());
  const GifContents gif = readGif(path);
  QCOMPARE(gif.error, QString());
  QCOMPARE(gif.size, size);
  QCOMPARE(gif.loopCount, 0);  // for ever
  QCOMPARE(gif.delays, (QList<int>{33, 34, 33, 33}));
  QCOMPARE(gif.frames.size(), 4);
  const QImage &last = gif.frames.back();
  const QImage painted = paintedFrame(size, 3, 4);
  // The strip's colour exact, the bar grown across the frame; the rest
  // near what was painted.
  for (const QPoint at : {QPoint(12, 12), QPoint(180, 28)})
    QCOMPARE(QColor(last.pixel(at)), QColor(strip));
  // At k = 0 the bar ends at x = 19, so a file that repeated one frame throughout would fail here.
  QVERIFY(gif.frames.front().pixel(180, 28) != strip);
  int worst = 0;
  // Steps of 7 and 5 sample 18 rows and 40 columns. The largest difference in any channel is kept,
  // so the failure message can show it.
  for (int y = 0; y < size.height(); y += 7)
    for (int x = 0; x < size.width(); x += 5) {
      const QRgb a = last.pixel(x, y), b = painted.pixel(x, y);
      worst = std::max({worst, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                        std::abs(qBlue(a) - qBlue(b))});
    }
  QVERIFY2(worst <= 64, qPrintable(QString::number(worst)));
}

void AnimationExportTest::mp4ReadBack() {
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("pass.mp4"));
  // 25 steps make 26 frames, and 26 / 25 gives the 1.04 s expected below.
  const FrameSchedule schedule(1.0, 25);
  QCOMPARE(writeAnimation(path, AnimationFormat::Mp4, schedule, QSize(320, 180)), QString());
  // The last frame lasts as long as the others.
  QCOMPARE(probeVideo(path).summary(), QStringLiteral("h264 High yuv420p 320x180 at 25/1: 26 frames over 1.04 s, index first"));
}

void AnimationExportTest::oddSizeRefused() {
  // The limits say so first; a writer given one anyway fails, writing nothing.
  QVERIFY(AnimationLimits::sizeProblem(QSize(321, 180), AnimationFormat::Mp4).contains(QStringLiteral("even")));
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("odd.mp4"));
  QVERIFY(!writeAnimation(path, AnimationFormat::Mp4, FrameSchedule(1.0, 5), QSize(321, 180)).isEmpty());
  // Hidden entries are listed too, so a temporary file left under a dotted name would be found.
  QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
}

void AnimationExportTest::nothingLeft_data() {
  QTest::addColumn<AnimationFormat>("format");
  QTest::addColumn<bool>("cancelled");  // else written into a missing folder
  QTest::newRow("gif cancelled") << AnimationFormat::Gif << true;
  QTest::newRow("mp4 cancelled") << AnimationFormat::Mp4 << true;
  QTest::newRow("gif, no folder") << AnimationFormat::Gif << false;
  QTest::newRow("mp4, no folder") << AnimationFormat::Mp4 << false;
}

void AnimationExportTest::nothingLeft() {
  QFETCH(AnimationFormat, format);
  QFETCH(bool, cancelled);
  QTemporaryDir folder;
  const QString name = QStringLiteral("pass.") + AnimationLimits::suffixOf(format);
  // The folder named missing is never made, so the writer has no place to write to.
  const QString path = cancelled ? folder.filePath(name) : folder.filePath(QStringLiteral("missing/") + name);
  const QByteArray earlier("an earlier file");
  if (cancelled) {
    // A file already at the path shows whether a cancelled pass replaces or harms it.
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(earlier);
  }
  const QSize size(160, 90);
  {
    // The block ends the writer's life before the folder is listed. Cancelling here means just
    // that: three of the 11 frames are added and the writer is destroyed without finish().
    auto writer = AnimationWriter::create(path, format, FrameSchedule(1.0, 10), size, {strip});
    bool written = true;
    // addFrame() stands first in the &&, so all three frames are offered even after one has
    // failed.
    for (int k = 0; k < 3; ++k)
      written = writer->addFrame(paintedFrame(size, k, 11)) && written;
    if (!cancelled) {
      // The failure may come from addFrame() or only from finish(); either will do, as long as
      // error() then says something.
      QVERIFY(!(written && writer->finish()));
      QVERIFY(!writer->error().isEmpty());
    }
  }
  QStringList left = QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
  QCOMPARE(left, cancelled ? QStringList{name} : QStringList());
  if (cancelled) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), earlier);
  }
}

void AnimationExportTest::modeFollowsUmask_data() {
  QTest::addColumn<AnimationFormat>("format");
  QTest::newRow("gif") << AnimationFormat::Gif;
  QTest::newRow("mp4") << AnimationFormat::Mp4;
}

void AnimationExportTest::modeFollowsUmask() {
  QFETCH(AnimationFormat, format);
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("pass.") + AnimationLimits::suffixOf(format));
  // The umask belongs to the whole process. It is put back before the first QCOMPARE, which
  // returns from the test when it fails. The usual 0666 for new files less 002 gives the 0664
  // expected.
  const mode_t earlier = umask(002);
  const QString error = writeAnimation(path, format, FrameSchedule(1.0, 2), QSize(160, 90));
  umask(earlier);
  QCOMPARE(error, QString());
  QCOMPARE(modeOf(path), mode_t(0664));
}

// A QCoreApplication is enough here: filling a rectangle in a QImage needs no window system.
QTEST_GUILESS_MAIN(AnimationExportTest)
#include "tst_animationexport.moc"
