// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Playback of u: passes timed by a clock the test drives, repeat and
// ping-pong, what Play does at either end, and no timer while paused; the
// frames asked for on the cadence of the screen's refresh, never back to
// back, with passes that keep their duration however long frames take.

#include "labmodel/labscene.h"
#include "labmodel/playback.h"

#include <QAbstractEventDispatcher>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

Q_DECLARE_METATYPE(std::vector<qint64>)

namespace {

// A clock that moves only when told.
struct SteppedClock {
  qint64 now = 0;
  Playback::Clock clock() {
    return [this] { return now; };
  }
};

int timersOf(const QObject *object) {
  int count = static_cast<int>(
      QAbstractEventDispatcher::instance()->registeredTimers(const_cast<QObject *>(object)).size());
  for (const QObject *child : object->children())
    count += timersOf(child);
  return count;
}

// Plays a pass in once mode the way the event loop would run it: each
// frame starts when the timer set by the previous one fires, or when the
// previous frame has been drawn if that takes longer; the frame drawn at
// about 1 s takes stallCost instead (a file opened, a dialog), when that is
// longer. Keeps the clock's time of every advance, the first being play.
struct PlayedPass {
  std::vector<double> frames;
  // u at each advance against the share of the pass the clock says.
  double largestUError = 0.0;
  bool ended = false;
};

PlayedPass playOnce(double refreshRate, double passSeconds, double frameCost, double stallCost = 0.0) {
  LabScene scene;
  scene.setPlaybackMode(PlaybackMode::Once);
  scene.setPassSeconds(passSeconds);
  Playback playback(&scene);
  playback.setRefreshRate(refreshRate);
  double now = 0.0;
  playback.setClock([&now] { return now; });
  const auto *timer = playback.findChild<QTimer *>();
  PlayedPass pass;
  playback.play();
  pass.frames.push_back(now);
  const double limit = 3.0 * passSeconds * 1000.0;
  bool stalled = false;
  while (playback.isPlaying() && now < limit) {
    const bool stallHere = !stalled && now >= 1000.0;
    stalled = stalled || stallHere;
    const double drawn = now + (stallHere ? std::max(stallCost, frameCost) : frameCost);
    now = std::max(now + timer->interval(), drawn);
    playback.advance();
    pass.frames.push_back(now);
    const double expected = std::min(now / 1000.0 / passSeconds, 1.0);
    pass.largestUError = std::max(pass.largestUError, std::abs(scene.u() - expected));
  }
  pass.ended = !playback.isPlaying();
  return pass;
}

}  // namespace

class TestLabPlayback : public QObject {
  Q_OBJECT

private Q_SLOTS:
  void passesFollowTheClock_data();
  void passesFollowTheClock();
  void playAtTheEnds_data();
  void playAtTheEnds();
  void pausedItStopsAndHoldsNoTimer();
  void playingRunsOnItsTimer();
  void uMovedByHandIsWherePlayingGoesOn();
  void framesFollowTheRefreshRate_data();
  void framesFollowTheRefreshRate();
  void passKeepsItsDurationWhateverTheFrames_data();
  void passKeepsItsDurationWhateverTheFrames();
};

void TestLabPlayback::passesFollowTheClock_data() {
  QTest::addColumn<PlaybackMode>("mode");
  QTest::addColumn<double>("passSeconds");
  QTest::addColumn<double>("startU");
  // Milliseconds between one advance and the next.
  QTest::addColumn<std::vector<qint64>>("steps");
  QTest::addColumn<double>("expectedU");
  QTest::addColumn<int>("expectedDirection");
  QTest::addColumn<bool>("stillPlaying");

  using V = std::vector<qint64>;
  QTest::newRow("repeat: a quarter pass") << PlaybackMode::Loop << 4.0 << 0.0 << V{1000} << 0.25 << 1 << true;
  QTest::newRow("repeat: in small steps") << PlaybackMode::Loop << 4.0 << 0.0
                                        << V{16, 16, 17, 16, 935} << 0.25 << 1 << true;
  QTest::newRow("repeat: shorter pass, faster") << PlaybackMode::Loop << 1.0 << 0.1 << V{500} << 0.6 << 1 << true;
  QTest::newRow("repeat: longest pass") << PlaybackMode::Loop << 20.0 << 0.0 << V{5000} << 0.25 << 1 << true;
  QTest::newRow("repeat: wraps past the end") << PlaybackMode::Loop << 4.0 << 0.9 << V{800} << 0.1 << 1 << true;
  QTest::newRow("repeat: several passes") << PlaybackMode::Loop << 2.0 << 0.0 << V{2000, 2000, 1000} << 0.5 << 1 << true;
  QTest::newRow("repeat: no time, no move") << PlaybackMode::Loop << 4.0 << 0.3 << V{0} << 0.3 << 1 << true;
  QTest::newRow("ping-pong: forward") << PlaybackMode::PingPong << 4.0 << 0.2 << V{1000} << 0.45 << 1 << true;
  QTest::newRow("ping-pong: turns back at 1") << PlaybackMode::PingPong << 4.0 << 0.9 << V{800} << 0.9 << -1 << true;
  QTest::newRow("ping-pong: runs back") << PlaybackMode::PingPong << 4.0 << 0.9 << V{800, 2000} << 0.4 << -1 << true;
  QTest::newRow("ping-pong: turns again at 0") << PlaybackMode::PingPong << 4.0 << 0.9
                                               << V{800, 2000, 2000} << 0.1 << 1 << true;
  QTest::newRow("ping-pong: out and back in one step") << PlaybackMode::PingPong << 1.0 << 0.25
                                                       << V{1500} << 0.25 << -1 << true;
  QTest::newRow("ping-pong: a whole cycle") << PlaybackMode::PingPong << 1.0 << 0.3 << V{2000} << 0.3 << 1 << true;
  QTest::newRow("once: advances") << PlaybackMode::Once << 4.0 << 0.0 << V{1000} << 0.25 << 1 << true;
  QTest::newRow("once: stops at the end") << PlaybackMode::Once << 4.0 << 0.9 << V{800} << 1.0 << 1 << false;
  QTest::newRow("once: ends on 1 exactly") << PlaybackMode::Once << 1.0 << 0.5 << V{500} << 1.0 << 1 << false;
  QTest::newRow("once: no step after the end") << PlaybackMode::Once << 2.0 << 0.5
                                               << V{1500, 1000} << 1.0 << 1 << false;
}

void TestLabPlayback::passesFollowTheClock() {
  QFETCH(PlaybackMode, mode);
  QFETCH(double, passSeconds);
  QFETCH(double, startU);
  QFETCH(std::vector<qint64>, steps);
  QFETCH(double, expectedU);
  QFETCH(int, expectedDirection);
  QFETCH(bool, stillPlaying);

  LabScene scene;
  scene.setPlaybackMode(mode);
  scene.setPassSeconds(passSeconds);
  scene.setU(startU);
  Playback playback(&scene);
  SteppedClock time;
  playback.setClock(time.clock());
  playback.play();
  QVERIFY(playback.isPlaying());
  for (qint64 step : steps) {
    time.now += step;
    playback.advance();
    QVERIFY(scene.u() >= 0.0 && scene.u() <= 1.0);
  }
  QVERIFY2(qAbs(scene.u() - expectedU) < 1e-9, qPrintable(QString::number(scene.u(), 'g', 17)));
  QCOMPARE(playback.direction(), expectedDirection);
  QCOMPARE(playback.isPlaying(), stillPlaying);
}

void TestLabPlayback::playAtTheEnds_data() {
  QTest::addColumn<PlaybackMode>("mode");
  QTest::addColumn<double>("startU");
  QTest::addColumn<double>("uAfterPlay");
  QTest::addColumn<double>("uAfterATenth");

  // Repeat and once modes start a pass again from 0 at the end; ping-pong
  // runs back.
  QTest::newRow("repeat at 1") << PlaybackMode::Loop << 1.0 << 0.0 << 0.1;
  QTest::newRow("repeat at 0") << PlaybackMode::Loop << 0.0 << 0.0 << 0.1;
  QTest::newRow("repeat inside") << PlaybackMode::Loop << 0.5 << 0.5 << 0.6;
  QTest::newRow("ping-pong at 1") << PlaybackMode::PingPong << 1.0 << 1.0 << 0.9;
  QTest::newRow("ping-pong at 0") << PlaybackMode::PingPong << 0.0 << 0.0 << 0.1;
  QTest::newRow("once at 1") << PlaybackMode::Once << 1.0 << 0.0 << 0.1;
  QTest::newRow("once inside") << PlaybackMode::Once << 0.5 << 0.5 << 0.6;
}

void TestLabPlayback::playAtTheEnds() {
  QFETCH(PlaybackMode, mode);
  QFETCH(double, startU);
  QFETCH(double, uAfterPlay);
  QFETCH(double, uAfterATenth);

  LabScene scene;
  scene.setPlaybackMode(mode);
  scene.setPassSeconds(10.0);
  scene.setU(startU);
  Playback playback(&scene);
  SteppedClock time;
  playback.setClock(time.clock());
  playback.play();
  QCOMPARE(scene.u(), uAfterPlay);
  time.now += 1000;
  playback.advance();
  QVERIFY2(qAbs(scene.u() - uAfterATenth) < 1e-9, qPrintable(QString::number(scene.u(), 'g', 17)));
}

void TestLabPlayback::pausedItStopsAndHoldsNoTimer() {
  LabScene scene;
  Playback playback(&scene);
  QSignalSpy playing(&playback, &Playback::playingChanged);
  QCOMPARE(timersOf(&playback), 0);
  SteppedClock time;
  playback.setClock(time.clock());

  playback.play();
  QCOMPARE(timersOf(&playback), 1);
  time.now += 400;
  playback.advance();
  const double reached = scene.u();
  QVERIFY(reached > 0.0);

  playback.pause();
  QVERIFY(!playback.isPlaying());
  QCOMPARE(timersOf(&playback), 0);
  time.now += 1000;
  playback.advance();
  QCOMPARE(scene.u(), reached);

  // Time spent paused does not count when playing goes on.
  playback.play();
  time.now += 400;
  playback.advance();
  QVERIFY(qAbs(scene.u() - 2.0 * reached) < 1e-9);
  playback.togglePlaying();
  QVERIFY(!playback.isPlaying());
  QCOMPARE(playing.count(), 4);
  QCOMPARE(playing.at(0).at(0).toBool(), true);
  QCOMPARE(playing.at(3).at(0).toBool(), false);
  // Pausing twice reports nothing new.
  playback.pause();
  QCOMPARE(playing.count(), 4);
}

void TestLabPlayback::playingRunsOnItsTimer() {
  LabScene scene;
  scene.setPassSeconds(1.0);
  Playback playback(&scene);
  QSignalSpy moved(&scene, &LabScene::uChanged);
  playback.play();
  QTRY_VERIFY_WITH_TIMEOUT(moved.count() >= 3, 2000);
  // Each step is a short tick, not one jump to the end.
  QVERIFY(moved.at(0).at(0).toDouble() < 0.5);
  playback.pause();
}

void TestLabPlayback::uMovedByHandIsWherePlayingGoesOn() {
  LabScene scene;
  Playback playback(&scene);
  SteppedClock time;
  playback.setClock(time.clock());
  playback.play();
  scene.setU(0.7);
  time.now += 400;
  playback.advance();
  QVERIFY(qAbs(scene.u() - 0.8) < 1e-9);
}

void TestLabPlayback::framesFollowTheRefreshRate_data() {
  QTest::addColumn<double>("reportedRate");
  QTest::addColumn<double>("usedRate");

  QTest::newRow("60 Hz") << 60.0 << 60.0;
  QTest::newRow("144 Hz") << 144.0 << 144.0;
  QTest::newRow("30 Hz") << 30.0 << 30.0;
  QTest::newRow("59.94 Hz") << 59.94 << 59.94;
  // Some screens report no rate at all.
  QTest::newRow("none reported") << 0.0 << Playback::defaultRefreshRate;
  QTest::newRow("negative") << -60.0 << Playback::defaultRefreshRate;
  QTest::newRow("absurdly high") << 1e6 << Playback::defaultRefreshRate;
  QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << Playback::defaultRefreshRate;
}

void TestLabPlayback::framesFollowTheRefreshRate() {
  QFETCH(double, reportedRate);
  QFETCH(double, usedRate);

  const double interval = 1000.0 / usedRate;
  const PlayedPass pass = playOnce(reportedRate, 4.0, 0.0);
  QVERIFY(pass.ended);
  // One frame per refresh, and over the pass as many as the display shows.
  for (std::size_t i = 1; i < pass.frames.size(); ++i) {
    const double gap = pass.frames[i] - pass.frames[i - 1];
    QVERIFY2(std::abs(gap - interval) <= 1.0,
             qPrintable(QStringLiteral("frame %1 came %2 ms after the one before").arg(i).arg(gap)));
  }
  const double expectedFrames = 4.0 * usedRate;
  QVERIFY2(std::abs(static_cast<double>(pass.frames.size() - 1) - expectedFrames) <= 1.0,
           qPrintable(QStringLiteral("%1 frames in 4 s").arg(pass.frames.size() - 1)));
}

void TestLabPlayback::passKeepsItsDurationWhateverTheFrames_data() {
  QTest::addColumn<double>("refreshRate");
  // Milliseconds each frame takes to draw, and one frame at about 1 s.
  QTest::addColumn<double>("frameCost");
  QTest::addColumn<double>("stallCost");

  QTest::newRow("60 Hz, light frames") << 60.0 << 3.0 << 0.0;
  QTest::newRow("60 Hz, frames just within the interval") << 60.0 << 16.0 << 0.0;
  QTest::newRow("60 Hz, frames a little too long") << 60.0 << 18.0 << 0.0;
  QTest::newRow("60 Hz, frames a refresh and a half") << 60.0 << 25.0 << 0.0;
  QTest::newRow("60 Hz, very slow frames") << 60.0 << 70.0 << 0.0;
  QTest::newRow("144 Hz, frames longer than two refreshes") << 144.0 << 15.0 << 0.0;
  QTest::newRow("30 Hz, frames a little too long") << 30.0 << 40.0 << 0.0;
  // The refreshes missed during a long frame are not made up afterwards.
  QTest::newRow("60 Hz, light frames, one of 100 ms") << 60.0 << 3.0 << 100.0;
  QTest::newRow("60 Hz, one frame of 2 s") << 60.0 << 10.0 << 2000.0;
}

void TestLabPlayback::passKeepsItsDurationWhateverTheFrames() {
  QFETCH(double, refreshRate);
  QFETCH(double, frameCost);
  QFETCH(double, stallCost);

  const double interval = 1000.0 / refreshRate;
  const PlayedPass pass = playOnce(refreshRate, 4.0, frameCost, stallCost);
  QVERIFY(pass.ended);
  // u is the clock's share of the pass at every frame.
  QVERIFY2(pass.largestUError < 1e-9, qPrintable(QString::number(pass.largestUError)));

  // Never two frames back to back, nor more than one per refresh: a late
  // frame lets the refreshes it missed go.
  double longestGap = 0.0;
  for (std::size_t i = 1; i < pass.frames.size(); ++i) {
    const double gap = pass.frames[i] - pass.frames[i - 1];
    longestGap = std::max(longestGap, gap);
    QVERIFY2(gap >= interval / 2.0,
             qPrintable(QStringLiteral("frame %1 came %2 ms after the one before").arg(i).arg(gap)));
  }
  for (std::size_t first = 0; first < pass.frames.size(); ++first) {
    const auto windowEnd = std::lower_bound(pass.frames.begin() + static_cast<std::ptrdiff_t>(first),
                                            pass.frames.end(), pass.frames[first] + 1000.0);
    const auto inOneSecond = windowEnd - pass.frames.begin() - static_cast<std::ptrdiff_t>(first);
    QVERIFY2(inOneSecond <= std::ceil(refreshRate) + 1,
             qPrintable(QStringLiteral("%1 frames within a second").arg(inOneSecond)));
  }

  // The pass lasts 4 s within one frame.
  const double lasted = pass.frames.back();
  QVERIFY2(lasted >= 4000.0 && lasted <= 4000.0 + longestGap,
           qPrintable(QStringLiteral("the pass lasted %1 ms, frames up to %2 ms apart").arg(lasted).arg(longestGap)));
  QVERIFY(longestGap <= std::max({frameCost, stallCost, interval}) + interval);
}

QTEST_GUILESS_MAIN(TestLabPlayback)
#include "tst_labplayback.moc"
