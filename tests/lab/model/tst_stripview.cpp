// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

// How the strips are looked at, without a window: the same point on
// every strip puts each marker at the reference's point of the curve, at
// the smallest u that reaches it; solo shows one strip alone and ends
// with it; the strips' cache lays out what is shown, apart each on the
// curve; the copies of the curve lie apart.
#include "tests/lab/model/everyparameterization.h"

#include "curves/copygrid.h"
#include "labmodel/curvekinds.h"
#include "labmodel/scenegeometry.h"
#include "labmodel/stripcache.h"
#include "labmodel/stripview.h"

#include <QSignalSpy>
#include <QTest>

#include <cmath>


namespace {

int namedEasingIndex(const QString &name) {
  for (int k = 0; k < Parameterizations::namedEasingCount(); ++k)
    if (Parameterizations::namedEasingName(k) == name)
      return k;
  return -1;
}

}  // namespace

class TestStripView : public QObject {
  Q_OBJECT

private Q_SLOTS:
  void samePointPutsEveryMarkerAtOnePoint_data();
  void samePointPutsEveryMarkerAtOnePoint();
  void samePointTakesTheFirstUReachingThePoint();
  void soloShowsOneAloneUntilItEnds();
  void theCacheLaysOutWhatIsShown();
  void copiesLieApart();
};

void TestStripView::samePointPutsEveryMarkerAtOnePoint_data() {
  QTest::addColumn<CurveKind>("curve");
  QTest::addColumn<double>("u");
  for (const CurveKind curve : {CurveKind::Line, CurveKind::Loop, CurveKind::Helix, CurveKind::Bezier,
                                CurveKind::Spline})
    for (const double u : {0.0, 0.3, 0.77, 1.0})
      QTest::addRow("%s at u = %g", qPrintable(CurveKinds::key(curve)), u) << curve << u;
}

void TestStripView::samePointPutsEveryMarkerAtOnePoint() {
  QFETCH(CurveKind, curve);
  QFETCH(double, u);
  LabScene scene;
  scene.setState(sceneOf(curve));
  scene.setU(u);
  SceneGeometry geometry(&scene);
  StripView view(&scene, &geometry);
  QSignalSpy changes(&view, &StripView::changed);
  for (const Parameterization reference : {Parameterization::ConstantSpeed, Parameterization::EaseIn}) {
    view.setReference(reference);
    view.setSamePoint(false);
    for (int k = 0; k < parameterizationCount; ++k)
      QCOMPARE(view.markerU(Parameterizations::at(k)), u);
    view.setSamePoint(true);
    const Vec3d there = geometry.motionAt(reference, u).point;
    const double length = geometry.arcLengthTable().length();
    for (int k = 0; k < parameterizationCount; ++k) {
      const Parameterization p = Parameterizations::at(k);
      const double markedU = view.markerU(p);
      const Vec3d at = geometry.motionAt(p, markedU).point;
      QVERIFY2((at - there).norm() < 1e-6 * length,
               qPrintable(QStringLiteral("%1 at u = %2 is %3 off").arg(Parameterizations::name(p)).arg(markedU).arg((at - there).norm())));
    }
  }
  QVERIFY(changes.count() >= 3);
}

void TestStripView::samePointTakesTheFirstUReachingThePoint() {
  // Bouncing out, the named easing rises through t = 0.9 as 7.5625 u^2,
  // lands on the end and bounces back through it: the marker stands
  // where it first gets there.
  LabScene scene;
  scene.setState(sceneOf(CurveKind::Loop));
  scene.setNamedEasing(namedEasingIndex(QStringLiteral("easeOutBounce")));
  scene.setU(0.9);
  SceneGeometry geometry(&scene);
  StripView view(&scene, &geometry);
  view.setReference(Parameterization::Uniform);
  view.setSamePoint(true);
  const double firstU = std::sqrt(0.9 / 7.5625);
  QVERIFY2(std::abs(view.markerU(Parameterization::Named) - firstU) < 1e-9,
           qPrintable(QString::number(view.markerU(Parameterization::Named), 'g', 17)));
  // At the end it lands first at u = 1 / 2.75 and only touches the end
  // there, without passing it.
  scene.setU(1.0);
  QVERIFY2(std::abs(view.markerU(Parameterization::Named) - 1.0 / 2.75) < 1e-9,
           qPrintable(QString::number(view.markerU(Parameterization::Named), 'g', 17)));
  // Ease-in, t = u^2.5, reaches t = 0.3 at 0.3^(1 / 2.5).
  scene.setU(0.3);
  QVERIFY(std::abs(view.markerU(Parameterization::EaseIn) - std::pow(0.3, 1.0 / 2.5)) < 1e-9);
  // Another u for the same scene: the marker at that u, as a trail asks.
  QVERIFY(std::abs(view.markerU(Parameterization::EaseIn, 0.6) - std::pow(0.6, 1.0 / 2.5)) < 1e-9);
}

void TestStripView::soloShowsOneAloneUntilItEnds() {
  LabScene scene;
  scene.setState(sceneOf(CurveKind::Helix));
  scene.setEnabled(Parameterization::Named, false);
  SceneGeometry geometry(&scene);
  StripView view(&scene, &geometry);
  QSignalSpy shown(&view, &StripView::shownChanged);
  const auto shownOnes = [&view] {
    QList<Parameterization> ones;
    for (int k = 0; k < parameterizationCount; ++k)
      if (view.isShown(Parameterizations::at(k)))
        ones << Parameterizations::at(k);
    return ones;
  };
  QCOMPARE(shownOnes().size(), parameterizationCount - 1);
  view.toggleSolo(Parameterization::EaseOut);
  QCOMPARE(shownOnes(), QList<Parameterization>{Parameterization::EaseOut});
  QCOMPARE(shown.count(), 1);
  // Another one alone instead; then the same again shows every one.
  view.toggleSolo(Parameterization::Uniform);
  QCOMPARE(shownOnes(), QList<Parameterization>{Parameterization::Uniform});
  view.toggleSolo(Parameterization::Uniform);
  QCOMPARE(shownOnes().size(), parameterizationCount - 1);
  QCOMPARE(shown.count(), 3);
  // One that is off cannot be shown alone.
  view.toggleSolo(Parameterization::Named);
  QVERIFY(!view.solo());
  QCOMPARE(shown.count(), 3);
  // One switched on stays hidden under the solo; the solo one switched
  // off shows every other again.
  view.setSolo(Parameterization::EaseIn);
  scene.setEnabled(Parameterization::Named, true);
  QCOMPARE(shownOnes(), QList<Parameterization>{Parameterization::EaseIn});
  scene.setExponent(Parameterization::EaseIn, 1.5);
  QCOMPARE(view.solo(), std::optional<Parameterization>(Parameterization::EaseIn));
  scene.setEnabled(Parameterization::EaseIn, false);
  QVERIFY(!view.solo());
  QCOMPARE(shownOnes().size(), parameterizationCount - 1);
}

void TestStripView::theCacheLaysOutWhatIsShown() {
  LabScene scene;
  scene.setState(sceneOf(CurveKind::Loop));
  SceneGeometry geometry(&scene);
  StripView view(&scene, &geometry);
  StripCache cache(&scene, &geometry, &view);
  const auto onTheCurve = [&cache](Parameterization p) {
    const std::vector<Vec3f> &strip = cache.strip(p);
    const std::vector<Vec3f> &curve = cache.curve();
    if (strip.size() != curve.size())
      return false;
    for (std::size_t j = 0; j < curve.size(); ++j)
      if ((strip[j] - curve[j]).norm() > 1e-6f)
        return false;
    return true;
  };
  // Side by side, every strip beside the curve, none on it (an odd count
  // puts the middle one on it).
  QVERIFY(!onTheCurve(Parameterization::Uniform));
  // Alone, a strip lies on the curve; the others are not drawn.
  view.setSolo(Parameterization::Uniform);
  cache.invalidate();
  QVERIFY(onTheCurve(Parameterization::Uniform));
  QVERIFY(cache.strip(Parameterization::EaseIn).empty());
  QVERIFY(cache.samples(Parameterization::EaseIn).empty());
  // Apart, each shown strip on the curve, its copy placed where drawn.
  view.setSolo(std::nullopt);
  view.setLayout(StripView::Layout::Apart);
  cache.invalidate();
  for (int k = 0; k < parameterizationCount; ++k)
    QVERIFY(onTheCurve(Parameterizations::at(k)));
  QCOMPARE(cache.stripAt(Parameterization::EaseOut, 0.25), geometry.curve().at(0.25));
}

void TestStripView::copiesLieApart() {
  // Any count of copies of any box: copy 0 unmoved, no two overlapping,
  // at most three in a row while they fit one.
  const Vec3f low(-0.2f, 0.1f, -1.0f), high(0.4f, 0.2f, 1.0f);
  for (int count = 1; count <= parameterizationCount; ++count) {
    QCOMPARE(CopyGrid::offset(0, count, low, high), Vec3f());
    for (int a = 0; a < count; ++a) {
      const Vec3f moved = CopyGrid::offset(a, count, low, high);
      QCOMPARE(moved.z, 0.0f);
      for (int b = a + 1; b < count; ++b) {
        const Vec3f other = CopyGrid::offset(b, count, low, high);
        const bool apartInX = std::abs(other.x - moved.x) > high.x - low.x;
        const bool apartInY = std::abs(other.y - moved.y) > high.y - low.y;
        QVERIFY2(apartInX || apartInY, qPrintable(QStringLiteral("copies %1 and %2 of %3").arg(a).arg(b).arg(count)));
      }
    }
  }
  QCOMPARE(CopyGrid::columns(3), 3);
  QCOMPARE(CopyGrid::columns(5), 3);
  // A curve of no size still has its copies apart.
  QVERIFY(CopyGrid::offset(1, 2, Vec3f(), Vec3f()).x > 0.0f);
}

QTEST_GUILESS_MAIN(TestStripView)
#include "tst_stripview.moc"
