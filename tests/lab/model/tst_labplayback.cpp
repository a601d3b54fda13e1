// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Playback of u: passes timed by a clock the test drives, repeat and
// ping-pong, what Play does at either end, and no timer while paused.

#include "labmodel/labscene.h"
#include "labmodel/playback.h"

#include <QAbstractEventDispatcher>
#include <QSignalSpy>
#include <QtTest>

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

QTEST_GUILESS_MAIN(TestLabPlayback)
#include "tst_labplayback.moc"
