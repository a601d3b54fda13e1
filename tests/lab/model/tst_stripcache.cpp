// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the Lab's viewer draws along the curve, without a window: each
// strip's vertices at the curve's points t = k / segments and its equal-u
// dots at the curve's point for t = f(u), moved across the curve into the
// strip's slot, and the curve itself; all of it worked out again after the
// scene changes.
#include "tests/geometry/labcurvereference.h"
#include "tests/lab/model/scenereference.h"

#include "curves/striplayout.h"
#include "labmodel/labscene.h"
#include "labmodel/scenegeometry.h"
#include "labmodel/stripcache.h"

#include <QTest>

#include <array>
#include <utility>
#include <cmath>
#include <vector>

namespace {

// Which parameterizations are on, with what exponents and how many dots.
struct Setup {
  const char *name;
  std::array<bool, parameterizationCount> enabled;
  double easeInExponent;
  double easeOutExponent;
  int sampleCount;
};

const std::vector<Setup> setups{
    {"all five", {true, true, true, true, true}, 2.0, 2.0, 11},
    {"ease-in alone, a = 0.5", {false, true, false, false, false}, 0.5, 2.0, 200},
    {"uniform, ease-out and constant speed, b = 3", {true, false, true, false, true}, 2.0, 3.0, 2},
};

void apply(LabScene &scene, const Setup &setup) {
  for (int k = 0; k < parameterizationCount; ++k)
    scene.setEnabled(static_cast<Parameterization>(k), setup.enabled[size_t(k)]);
  scene.setExponent(Parameterization::EaseIn, setup.easeInExponent);
  scene.setExponent(Parameterization::EaseOut, setup.easeOutExponent);
  scene.setSampleCount(setup.sampleCount);
}

// The largest error seen and the parameter (t, or u for a dot) where.
struct Worst {
  double error = 0.0;
  double at = 0.0;
  void take(double e, double where) {
    if (e > error) {
      error = e;
      at = where;
    }
  }
};

QByteArray where(const Setup &setup, Parameterization p, const char *what, double u) {
  return QStringLiteral("%1, parameterization %2, %3 = %4")
      .arg(setup.name)
      .arg(static_cast<int>(p))
      .arg(what)
      .arg(u, 0, 'g', 9)
      .toLatin1();
}

}  // namespace

class TestStripCache : public QObject {
  Q_OBJECT

private Q_SLOTS:
  void everythingSitsAtItsParameter_data() { LabCurveCases::addRows(LabCurveCases::allKinds, true); }
  void everythingSitsAtItsParameter();
};

// One cache, read on the default scene first and then after each change of
// the curve, the points and the setup, so that each check also shows that
// nothing of the scene before is left.
void TestStripCache::everythingSitsAtItsParameter() {
  QFETCH(CurveCase, curve);
  LabScene scene;
  SceneGeometry geometry(&scene);
  StripCache cache(&scene, &geometry);
  QVERIFY(!cache.strip(Parameterization::Uniform).empty());

  placeCurve(scene, curve);
  const LabCurveReference exact = curve.reference();
  const LabCurve &lab = geometry.curve();
  const double w = StripLayout::defaultSpacing;
  const double tolerance = curve.roundingTolerance();

  for (const Setup &setup : setups) {
    apply(scene, setup);
    cache.invalidate();
    int count = 0;
    for (bool on : setup.enabled)
      count += on ? 1 : 0;

    int slot = 0;  // strips lie in the order of the parameterizations
    for (int k = 0; k < parameterizationCount; ++k) {
      const auto p = static_cast<Parameterization>(k);
      if (!setup.enabled[size_t(k)]) {
        QVERIFY2(cache.strip(p).empty() && cache.samples(p).empty(), (QByteArray(setup.name) + ": a disabled parameterization shown").constData());
        continue;
      }
      const double offset = StripLayout::offset(slot++, count, w);
      // How far from the exact curve's point for t, moved by the slot's
      // offset along the direction across the curve there.
      auto misplacement = [&](const Vec3f &shown, double t) {
        const Vec3d away = Vec3d(shown) - exact.at(t);
        return std::max(std::abs(away.norm() - std::abs(offset)),
                        std::abs(dot(away, Vec3d(lab.across(t))) - offset));
      };
      Worst vertices, dots, markers;
      const std::vector<Vec3f> strip = cache.strip(p);
      QCOMPARE(strip.size(), size_t(StripCache::segments) + 1);
      for (int j = 0; j <= StripCache::segments; ++j) {
        const double t = static_cast<double>(j) / StripCache::segments;
        vertices.take(misplacement(strip[size_t(j)], t), t);
      }
      const std::vector<Vec3f> dotsShown = cache.samples(p);
      QCOMPARE(dotsShown.size(), size_t(setup.sampleCount));
      for (int j = 0; j < setup.sampleCount; ++j) {
        const double u = static_cast<double>(j) / (setup.sampleCount - 1);
        const double t = p == Parameterization::ConstantSpeed ? geometry.arcLengthTable().parameterAt(u)
                                                              : formulaAt(scene, p, u);
        dots.take(misplacement(dotsShown[size_t(j)], t), u);
      }
      for (double t : {0.0, 1e-3, 0.123456, 0.5, 0.87, 1.0})
        markers.take(misplacement(cache.stripAt(p, t), t), t);
      for (const auto &[worst, what] : {std::pair{vertices, "strip vertex at t"}, {dots, "dot at u"}, {markers, "marker at t"}}) {
        QVERIFY2(worst.error <= tolerance,
                 (where(setup, p, what, worst.at) + ": off by " + QByteArray::number(worst.error)).constData());
      }
      // The marker lies on its own strip, not beside it.
      for (int j : {0, 250, 500, StripCache::segments}) {
        const Vec3f marker = cache.stripAt(p, static_cast<double>(j) / StripCache::segments);
        const Vec3f &vertex = strip[size_t(j)];
        QVERIFY2(marker.x == vertex.x && marker.y == vertex.y && marker.z == vertex.z,
                 where(setup, p, "marker on its strip at t", static_cast<double>(j) / StripCache::segments).constData());
      }
    }
  }

  const std::vector<Vec3f> &thin = cache.curve();
  QCOMPARE(thin.size(), size_t(StripCache::segments) + 1);
  for (int j = 0; j <= StripCache::segments; ++j) {
    const double t = static_cast<double>(j) / StripCache::segments;
    const double error = (Vec3d(thin[size_t(j)]) - exact.at(t)).norm();
    QVERIFY2(error <= tolerance, ("the curve off by " + QByteArray::number(error) + " at t = " + QByteArray::number(t)).constData());
  }
}

QTEST_GUILESS_MAIN(TestStripCache)
#include "tst_stripcache.moc"
