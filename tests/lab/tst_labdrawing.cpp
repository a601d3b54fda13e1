// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What Corvelin Lab's viewer draws, captured as it sends it to OpenGL and
// read from the arrays it draws from: the strips kept apart at every
// vertex, each strip ending at its marker at f(u), the dots at the equal-u
// samples, the grey rest; an exponent typed into its field; "Fit view";
// picking and dragging a point.

#include "curves/arclengthtable.h"
#include "curves/striplayout.h"
#include "labmodel/parameterizations.h"
#include "labmodel/sceneedits.h"
#include "lab/sidepanel.h"
#include "points/vecconversion.h"
#include "tests/support/bezierreference.h"
#include "tests/support/glrecorder.h"
#include "tests/lab/shownlab.h"

#include <QAction>
#include <QDoubleSpinBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QtTest>

#include <array>
#include <cmath>
#include <map>
#include <vector>

Q_DECLARE_METATYPE(SceneState)
Q_DECLARE_METATYPE(Vec3f)

namespace {

constexpr double spacing = StripLayout::defaultSpacing;
constexpr Parameterization allParameterizations[] = {
    Parameterization::Uniform, Parameterization::EaseIn, Parameterization::EaseOut,
    Parameterization::EaseInOut, Parameterization::ConstantSpeed};

double distance(const Vec3f &a, const Vec3f &b) { return double((a - b).norm()); }

QString text(const Vec3f &v) {
  return QStringLiteral("(%1, %2, %3)").arg(v.x).arg(v.y).arg(v.z);
}

// A scene state from the values that matter here.
SceneState state(CurveKind curve, const Vec3f &start, const Vec3f &end,
                 const std::vector<Parameterization> &enabled, double u = 0.0,
                 int samples = 11, double a = 2.0, double b = 2.0) {
  SceneState s;
  s.curve = curve;
  s.start = start;
  s.end = end;
  s.enabled.fill(false);
  for (Parameterization p : enabled)
    s.enabled[static_cast<int>(p)] = true;
  s.u = u;
  s.sampleCount = samples;
  s.exponents[int(Parameterization::EaseIn)] = a;
  s.exponents[int(Parameterization::EaseOut)] = b;
  return s;
}

std::vector<Parameterization> enabledIn(const SceneState &s) {
  std::vector<Parameterization> result;
  for (Parameterization p : allParameterizations) {
    if (s.enabled[static_cast<int>(p)])
      result.push_back(p);
  }
  return result;
}

// The constant-speed parameter worked out here on its own, in double:
// chord lengths at the table's parameters. Not finer: the helix's frame
// comes from float differences, whose noise adds length as the chords
// shorten (a tenth more length at ten times the samples).
class ReferenceArcLength {
public:
  explicit ReferenceArcLength(const LabCurve &curve) {
    cumulative_.push_back(0.0);
    Vec3f previous = curve.at(0.0);
    for (int k = 1; k <= samples; ++k) {
      const Vec3f next = curve.at(double(k) / samples);
      cumulative_.push_back(cumulative_.back() + distance(next, previous));
      previous = next;
    }
  }

  double parameterAt(double fraction) const {
    const double length = cumulative_.back();
    if (length == 0.0)
      return fraction;  // no length: t = u
    const double wanted = fraction * length;
    const auto above = std::lower_bound(cumulative_.begin(), cumulative_.end(), wanted);
    if (above == cumulative_.begin())
      return 0.0;
    if (above == cumulative_.end())
      return 1.0;
    const auto k = above - cumulative_.begin();
    const double low = cumulative_[k - 1];
    const double share = *above > low ? (wanted - low) / (*above - low) : 0.0;
    return (double(k - 1) + share) / samples;
  }

private:
  static constexpr int samples = ArcLengthTable::defaultSamples;
  std::vector<double> cumulative_;
};

// easeOutBounce as the cheat sheets write it: parabolas of n1 = 7.5625
// landing at 1/2.75, 2/2.75 and 2.5/2.75.
double easeOutBounce(double u) {
  const double n1 = 7.5625, d1 = 2.75;
  if (u < 1.0 / d1)
    return n1 * u * u;
  if (u < 2.0 / d1)
    return n1 * (u - 1.5 / d1) * (u - 1.5 / d1) + 0.75;
  if (u < 2.5 / d1)
    return n1 * (u - 2.25 / d1) * (u - 2.25 / d1) + 0.9375;
  return n1 * (u - 2.625 / d1) * (u - 2.625 / d1) + 0.984375;
}

// t = f(u) from each formula, worked out here.
double expectedParameter(Parameterization p, const SceneState &s, double u,
                         const ReferenceArcLength &arcLength) {
  switch (p) {
  case Parameterization::Uniform:
    return u;
  case Parameterization::EaseIn:
    return std::pow(u, s.exponents[int(Parameterization::EaseIn)]);
  case Parameterization::EaseOut:
    return 1.0 - std::pow(1.0 - u, s.exponents[int(Parameterization::EaseOut)]);
  case Parameterization::EaseInOut:
    return u * u * (3.0 - 2.0 * u);
  case Parameterization::CubicBezier: {
    const BezierReference::Handles h{s.handles[0], s.handles[1], s.handles[2], s.handles[3]};
    return double(BezierReference::referenceT(h, u));
  }
  case Parameterization::Named:
    if (Parameterizations::namedEasingName(s.namedEasing) != QLatin1String("easeOutBounce"))
      qFatal("the drawing test knows easeOutBounce only");
    return easeOutBounce(u);
  case Parameterization::ConstantSpeed:
    break;
  }
  return arcLength.parameterAt(u);
}

// How far the reference's t may lie from the program's: float rounding for
// the formulas, the table against the reference's own chords for constant
// speed.
double parameterTolerance(Parameterization p) {
  return p == Parameterization::ConstantSpeed ? 1e-6 : 1e-9;
}

// How far a point may lie from where it belongs: the analytic formulas
// meet float rounding only; constant speed also the float chords here
// against the table's double ones, a rounding in t that the helix's speed
// (about 16 scene units per unit of t) turns into distance.
double positionTolerance(Parameterization p) {
  return p == Parameterization::ConstantSpeed ? 2e-5 : 2e-6;
}

bool hasColour(const GlRecorder::Vertex &v, const QColor &c) {
  constexpr float tolerance = 1e-6f;
  return std::abs(v.r - float(c.redF())) < tolerance &&
         std::abs(v.g - float(c.greenF())) < tolerance &&
         std::abs(v.b - float(c.blueF())) < tolerance;
}

// Neither white nor black, nor a colour.
bool isGrey(const GlRecorder::Vertex &v) {
  return v.r == v.g && v.g == v.b && v.r > 0.1f && v.r < 0.9f;
}

// Dark enough to show on the background and on every strip colour.
bool isDark(const GlRecorder::Vertex &v) {
  return 0.2126f * v.r + 0.7152f * v.g + 0.0722f * v.b < 0.2f;
}

bool isShape(const GlRecorder::Strip &s) {
  return s.mode != GL_LINE_STRIP && s.mode != GL_POINTS && !s.vertices.empty();
}

// The spheres of one colour in a frame: their centres, and the largest
// distance of any of their vertices from the centre.
struct Sphere {
  Vec3f centre;
  double radius;
};

std::vector<Sphere> spheresOf(const GlRecorder::Recording &frame, const QColor &c) {
  std::map<std::tuple<float, float, float>, double> byCentre;
  for (const GlRecorder::Strip &s : frame.strips) {
    if (!isShape(s) || !hasColour(s.vertices.front(), c))
      continue;
    double &radius = byCentre[{s.translationX, s.translationY, s.translationZ}];
    for (const GlRecorder::Vertex &v : s.vertices)
      radius = std::max(radius, double(Vec3f(v.x, v.y, v.z).norm()));
  }
  std::vector<Sphere> result;
  for (const auto &[centre, radius] : byCentre)
    result.push_back({Vec3f(std::get<0>(centre), std::get<1>(centre), std::get<2>(centre)), radius});
  return result;
}

template <typename Colour>
std::vector<GlRecorder::Strip> primitivesOf(const GlRecorder::Recording &frame,
                                            GLenum mode, Colour isColour) {
  std::vector<GlRecorder::Strip> result;
  for (const GlRecorder::Strip &s : frame.strips) {
    if (s.mode == mode && !s.vertices.empty() && isColour(s.vertices.front()))
      result.push_back(s);
  }
  return result;
}

std::vector<GlRecorder::Strip> primitivesOf(const GlRecorder::Recording &frame,
                                            GLenum mode, const QColor &c) {
  return primitivesOf(frame, mode, [&c](const GlRecorder::Vertex &v) { return hasColour(v, c); });
}

Vec3f at(const GlRecorder::Vertex &v) { return Vec3f(v.x, v.y, v.z); }

}  // namespace

class TestLabDrawing : public QObject {
  Q_OBJECT

private Q_SLOTS:
  void init();
  void cleanup();
  void stripsKeepTheirSpacingAtEveryVertex_data();
  void stripsKeepTheirSpacingAtEveryVertex();
  void aFrameDrawsStripsMarkersDotsAndTheRest_data();
  void aFrameDrawsStripsMarkersDotsAndTheRest();
  void anExponentTypedIntoItsFieldChangesTheStrip_data();
  void anExponentTypedIntoItsFieldChangesTheStrip();
  void theFirstViewFramesTheCurve();
  void fitViewFramesTheWholeCurve_data();
  void fitViewFramesTheWholeCurve();
  void aPointIsPickedAndDraggedLive_data();
  void aPointIsPickedAndDraggedLive();
  void anotherCurveOrResetPointsIsFramed_data();
  void anotherCurveOrResetPointsIsFramed();
  void markersAndStripsShowOverTheDots();
  void dotsAreWideAndOutlinedDark_data();
  void dotsAreWideAndOutlinedDark();
  void everyColourStandsApart();

private:
  GlRecorder::Recording recordFrame();

  ShownLab *shown = nullptr;
  LabScene *scene = nullptr;
};

void TestLabDrawing::init() {
  shown = new ShownLab;
  scene = shown->window->scene();
}

void TestLabDrawing::cleanup() {
  delete shown;
  shown = nullptr;
}

GlRecorder::Recording TestLabDrawing::recordFrame() {
  GlRecorder::start();
  shown->renderFrame();
  return GlRecorder::stop();
}

void TestLabDrawing::stripsKeepTheirSpacingAtEveryVertex_data() {
  QTest::addColumn<SceneState>("scene");

  const Vec3f top(0.0f, 0.6f, 0.0f), origin(0.0f, 0.0f, 0.0f);
  const Vec3f aside(0.45f, -0.3f, 0.25f), far(-0.8f, 0.9f, -0.6f);
  const Vec3f near(0.02f, 0.03f, 0.0f), alongZ(0.0f, 0.0f, 0.5f);
  const std::vector<Parameterization> all(std::begin(allParameterizations),
                                          std::end(allParameterizations));
  const std::vector<Parameterization> two{Parameterization::EaseOut,
                                          Parameterization::ConstantSpeed};
  const struct {
    const char *name;
    Vec3f start, end;
  } placings[] = {{"default points", top, origin},
                  {"moved points", aside, far},
                  {"points close together", near, origin},
                  {"points along z", origin, alongZ},
                  {"both points at one place", aside, aside}};
  for (CurveKind curve : {CurveKind::Line, CurveKind::Loop, CurveKind::Helix}) {
    const char *curveName = curve == CurveKind::Line   ? "line"
                            : curve == CurveKind::Loop ? "loop"
                                                       : "helix";
    for (const auto &placing : placings) {
      QTest::addRow("%s, %s, all five", curveName, placing.name)
          << state(curve, placing.start, placing.end, all);
      QTest::addRow("%s, %s, two", curveName, placing.name)
          << state(curve, placing.start, placing.end, two);
    }
  }
}

// At every curve parameter the strips share (their vertices all lie at
// t = k / segments), each pair of strips is at least w/2 apart and each
// strip within 3w of the curve. Only points of one t are compared: where
// the helix bends tighter than its radius, other turns come closer.
void TestLabDrawing::stripsKeepTheirSpacingAtEveryVertex() {
  QFETCH(SceneState, scene);
  this->scene->setState(scene);
  StripCache &cache = shown->viewer->stripCache();
  const LabCurve &curve = shown->window->sceneGeometry()->curve();
  const std::vector<Parameterization> enabled = enabledIn(scene);
  for (Parameterization p : enabled)
    QCOMPARE(cache.strip(p).size(), std::size_t(StripCache::segments + 1));

  for (int k = 0; k <= StripCache::segments; ++k) {
    const Vec3f onCurve = curve.at(double(k) / StripCache::segments);
    for (std::size_t i = 0; i < enabled.size(); ++i) {
      const Vec3f mine = cache.strip(enabled[i])[k];
      const double fromCurve = distance(mine, onCurve);
      QVERIFY2(fromCurve <= 3.0 * spacing,
               qPrintable(QStringLiteral("%1 at vertex %2: %3 from the curve")
                              .arg(Parameterizations::name(enabled[i])).arg(k).arg(fromCurve)));
      for (std::size_t j = i + 1; j < enabled.size(); ++j) {
        const double apart = distance(mine, cache.strip(enabled[j])[k]);
        QVERIFY2(apart >= 0.5 * spacing,
                 qPrintable(QStringLiteral("%1 and %2 at vertex %3: %4 apart, %5 and %6")
                                .arg(Parameterizations::name(enabled[i]),
                                     Parameterizations::name(enabled[j]))
                                .arg(k).arg(apart)
                                .arg(text(mine), text(cache.strip(enabled[j])[k]))));
      }
    }
  }
}

void TestLabDrawing::aFrameDrawsStripsMarkersDotsAndTheRest_data() {
  QTest::addColumn<SceneState>("scene");

  const Vec3f top(0.0f, 0.6f, 0.0f), origin(0.0f, 0.0f, 0.0f);
  const Vec3f aside(0.45f, -0.3f, 0.25f), far(-0.8f, 0.9f, -0.6f);
  const std::vector<Parameterization> all(std::begin(allParameterizations),
                                          std::end(allParameterizations));
  using P = Parameterization;
  QTest::newRow("line, default, u = 0") << state(CurveKind::Line, top, origin, {P::Uniform, P::ConstantSpeed}, 0.0);
  QTest::newRow("line, all, inner u") << state(CurveKind::Line, top, origin, all, 0.37);
  QTest::newRow("line, all, u = 1") << state(CurveKind::Line, top, origin, all, 1.0);
  QTest::newRow("loop, all, u on a sample") << state(CurveKind::Loop, top, origin, all, 0.3, 11);
  QTest::newRow("loop, moved, decelerating ease-in") << state(CurveKind::Loop, aside, far, all, 0.62, 7, 0.4, 3.5);
  QTest::newRow("helix, all, most samples") << state(CurveKind::Helix, top, origin, all, 0.81, 200, 4.0, 0.3);
  QTest::newRow("helix, moved, fewest samples") << state(CurveKind::Helix, aside, far, all, 0.55, 2);
  QTest::newRow("helix, one strip, u = 1") << state(CurveKind::Helix, far, aside, {P::EaseInOut}, 1.0, 13);
  QTest::newRow("helix, three strips") << state(CurveKind::Helix, top, origin, {P::EaseIn, P::EaseOut, P::ConstantSpeed}, 0.5, 5, 0.1, 5.0);
  QTest::newRow("zero length") << state(CurveKind::Loop, aside, aside, all, 0.4);
}

// One frame, as sent to OpenGL: each enabled strip is its array from
// t = 0 up to f(u) and then exactly f(u), thicker than the grey rest;
// its marker sphere sits at f(u) on it; its dots are the equal-u samples
// up to u, in its colour over a white rim; the rest runs on from the
// furthest strip's end to the end of the curve.
void TestLabDrawing::aFrameDrawsStripsMarkersDotsAndTheRest() {
  QFETCH(SceneState, scene);
  this->scene->setState(scene);
  const GlRecorder::Recording frame = recordFrame();
  StripCache &cache = shown->viewer->stripCache();
  const LabCurve &curve = shown->window->sceneGeometry()->curve();
  const ReferenceArcLength arcLength(curve);
  const std::vector<Parameterization> enabled = enabledIn(scene);
  const int count = static_cast<int>(enabled.size());
  const double u = scene.u;
  const int last = scene.sampleCount - 1;

  const std::vector<GlRecorder::Strip> rests = primitivesOf(frame, GL_LINE_STRIP, isGrey);
  QCOMPARE(rests.size(), std::size_t(1));
  const GlRecorder::Strip &rest = rests.front();

  double reach = 0.0;
  for (int slot = 0; slot < count; ++slot) {
    const Parameterization p = enabled[slot];
    const QString name = Parameterizations::name(p);
    const QColor colour = Parameterizations::colour(p);
    const double t = expectedParameter(p, scene, u, arcLength);
    reach = std::max(reach, t);
    const Vec3f marker = StripLayout::point(curve, t, slot, count);
    const double tolerance = positionTolerance(p);

    const std::vector<Sphere> markers = spheresOf(frame, colour);
    QVERIFY2(markers.size() == 1, qPrintable(name));
    QVERIFY2(distance(markers.front().centre, marker) < tolerance,
             qPrintable(name + ": marker at " + text(markers.front().centre) + ", not " + text(marker)));
    QVERIFY2(std::abs(markers.front().radius - SceneRenderer::markerRadius) < 1e-6, qPrintable(name));

    const std::vector<GlRecorder::Strip> strips = primitivesOf(frame, GL_LINE_STRIP, colour);
    QVERIFY2(strips.size() == 1, qPrintable(name));
    const GlRecorder::Strip &strip = strips.front();
    QVERIFY2(strip.lineWidth > rest.lineWidth, qPrintable(name));
    const std::vector<Vec3f> &array = cache.strip(p);
    // The array's vertices up to t, then t itself unless t is one of them.
    // Near a vertex, within what this reference knows of t, either way will
    // do, and that vertex is checked as the strip's end.
    const double along = t * StripCache::segments;
    const double slack = parameterTolerance(p) * StripCache::segments;
    const int onGrid = static_cast<int>(std::floor(along + slack)) + 1;
    const int extra = int(strip.vertices.size()) - onGrid;
    const bool nearVertex = std::abs(along - std::round(along)) < slack;
    QVERIFY2(extra == 1 || (nearVertex && extra == 0),
             qPrintable(name + QStringLiteral(": %1 vertices for t = %2").arg(strip.vertices.size()).arg(t)));
    for (int k = 0; k < (nearVertex ? onGrid - 1 : onGrid); ++k)
      QVERIFY2(distance(at(strip.vertices[k]), array[k]) == 0.0,
               qPrintable(name + QStringLiteral(": vertex %1 is not the array's").arg(k)));
    QVERIFY2(distance(at(strip.vertices.back()), marker) < tolerance,
             qPrintable(name + ": the strip ends at " + text(at(strip.vertices.back()))));

    std::vector<Vec3f> dots;
    for (int k = 0; k <= last && double(k) / last <= u + 1e-12; ++k)
      dots.push_back(StripLayout::point(
          curve, expectedParameter(p, scene, double(k) / last, arcLength), slot, count));
    const std::vector<GlRecorder::Strip> drawnDots = primitivesOf(frame, GL_POINTS, colour);
    QVERIFY2(drawnDots.size() == 1, qPrintable(name));
    QVERIFY2(drawnDots.front().vertices.size() == dots.size(),
             qPrintable(name + QStringLiteral(": %1 dots, not %2")
                                   .arg(drawnDots.front().vertices.size()).arg(dots.size())));
    for (std::size_t k = 0; k < dots.size(); ++k)
      QVERIFY2(distance(at(drawnDots.front().vertices[k]), dots[k]) < tolerance,
               qPrintable(name + QStringLiteral(": dot %1 at ").arg(k) +
                          text(at(drawnDots.front().vertices[k])) + ", not " + text(dots[k])));
  }
  // Every strip's dots have their outline: dark points as many as the dots.
  std::size_t dotCount = 0, outlineCount = 0;
  for (const GlRecorder::Strip &s : frame.strips) {
    if (s.mode != GL_POINTS)
      continue;
    (isDark(s.vertices.front()) ? outlineCount : dotCount) += s.vertices.size();
  }
  QCOMPARE(outlineCount, dotCount);

  QVERIFY(distance(at(rest.vertices.front()), curve.at(reach)) < 2e-4);
  const int firstOnGrid = static_cast<int>(std::floor(reach * StripCache::segments + 1e-6));
  const std::vector<Vec3f> &wholeCurve = cache.curve();
  QCOMPARE(int(rest.vertices.size()), StripCache::segments - firstOnGrid + 1);
  for (std::size_t k = 1; k < rest.vertices.size(); ++k)
    QCOMPARE(distance(at(rest.vertices[k]), wholeCurve[firstOnGrid + k]), 0.0);
  QVERIFY(distance(at(rest.vertices.back()), curve.at(1.0)) < 1e-6);
}

void TestLabDrawing::anExponentTypedIntoItsFieldChangesTheStrip_data() {
  QTest::addColumn<Parameterization>("parameterization");
  QTest::addColumn<QString>("typed");
  QTest::addColumn<double>("exponent");

  QTest::newRow("ease-in, steeper") << Parameterization::EaseIn << "3.5" << 3.5;
  QTest::newRow("ease-in, below 1") << Parameterization::EaseIn << "0.4" << 0.4;
  QTest::newRow("ease-in, the lowest") << Parameterization::EaseIn << "0.1" << 0.1;
  QTest::newRow("ease-out, the highest") << Parameterization::EaseOut << "5" << 5.0;
  QTest::newRow("ease-out, below 1") << Parameterization::EaseOut << "0.7" << 0.7;
}

// Typed digit by digit and confirmed with Enter: one undo step, and the
// strip drawn next ends at the new f(u).
void TestLabDrawing::anExponentTypedIntoItsFieldChangesTheStrip() {
  QFETCH(Parameterization, parameterization);
  QFETCH(QString, typed);
  QFETCH(double, exponent);

  const double u = 0.6;
  scene->setState(state(CurveKind::Helix, Vec3f(0.0f, 0.6f, 0.0f), Vec3f(),
                        {Parameterization::Uniform, parameterization}, u));
  const bool easeIn = parameterization == Parameterization::EaseIn;
  SidePanel *panel = shown->window->sidePanel();
  QDoubleSpinBox *field = easeIn ? panel->exponentField(Parameterization::EaseIn) : panel->exponentField(Parameterization::EaseOut);
  const QColor colour = Parameterizations::colour(parameterization);
  const std::size_t before = primitivesOf(recordFrame(), GL_LINE_STRIP, colour).front().vertices.size();
  QUndoStack *undo = shown->window->edits()->undoStack();
  const int steps = undo->count();

  field->setFocus();
  field->selectAll();
  QTest::keyClicks(field, typed);
  QCOMPARE(easeIn ? scene->exponent(Parameterization::EaseIn) : scene->exponent(Parameterization::EaseOut), 2.0);
  QTest::keyClick(field, Qt::Key_Return);
  QCOMPARE(easeIn ? scene->exponent(Parameterization::EaseIn) : scene->exponent(Parameterization::EaseOut), exponent);
  QCOMPARE(undo->count(), steps + 1);

  const double t = easeIn ? std::pow(u, exponent) : 1.0 - std::pow(1.0 - u, exponent);
  const GlRecorder::Strip strip = primitivesOf(recordFrame(), GL_LINE_STRIP, colour).front();
  const Vec3f end = StripLayout::point(shown->window->sceneGeometry()->curve(), t, 1, 2);
  QVERIFY2(distance(at(strip.vertices.back()), end) < 2e-6, qPrintable(text(at(strip.vertices.back()))));
  QVERIFY(strip.vertices.size() != before);

  undo->undo();
  QCOMPARE(easeIn ? scene->exponent(Parameterization::EaseIn) : scene->exponent(Parameterization::EaseOut), 2.0);
  QCOMPARE(field->value(), 2.0);
  QCOMPARE(primitivesOf(recordFrame(), GL_LINE_STRIP, colour).front().vertices.size(), before);
}

namespace {

// Whether every point of the curve shows inside the viewer, and what is
// drawn along it (curve, strips, control points) is near enough to take a
// fair part of the view: its own bounding sphere, worked out here, fills a
// third of the view's narrower angle or more.
QString framingProblem(const ShownLab &shown) {
  const LabCurve &curve = shown.window->sceneGeometry()->curve();
  const QRect view = shown.viewer->rect();
  std::vector<Vec3f> drawn;
  for (int k = 0; k <= 1000; ++k) {
    const Vec3f v = curve.at(k / 1000.0);
    const QPoint p = shown.screenPointOf(toVec(v));
    if (!view.contains(p))
      return QStringLiteral("t = %1 shows at (%2, %3), outside %4 x %5")
          .arg(k / 1000.0).arg(p.x()).arg(p.y()).arg(view.width()).arg(view.height());
    drawn.push_back(v);
  }
  for (Parameterization p : allParameterizations) {
    for (const Vec3f &v : shown.viewer->stripCache().strip(p))
      drawn.push_back(v);
  }
  drawn.push_back(shown.window->scene()->point(LabScene::Start));
  drawn.push_back(shown.window->scene()->point(LabScene::End));
  qglviewer::Vec low = toVec(drawn.front()), high = low;
  for (const Vec3f &v : drawn) {
    low = qglviewer::Vec(std::min(low.x, double(v.x)), std::min(low.y, double(v.y)), std::min(low.z, double(v.z)));
    high = qglviewer::Vec(std::max(high.x, double(v.x)), std::max(high.y, double(v.y)), std::max(high.z, double(v.z)));
  }
  const qglviewer::Vec centre = 0.5 * (low + high);
  double radius = 0.0;
  for (const Vec3f &v : drawn)
    radius = std::max(radius, (toVec(v) - centre).norm());
  radius += LabViewer::pointRadius;
  const qglviewer::Camera *camera = shown.viewer->camera();
  const double halfAngle = 0.5 * std::min(camera->fieldOfView(), camera->horizontalFieldOfView());
  const double share = radius / ((camera->position() - centre).norm() * std::tan(halfAngle));
  return share >= 1.0 / 3.0 ? QString()
                            : QStringLiteral("what is drawn fills only %1 of the view").arg(share);
}

}  // namespace

void TestLabDrawing::theFirstViewFramesTheCurve() {
  const QString problem = framingProblem(*shown);
  QVERIFY2(problem.isEmpty(), qPrintable(problem));
}

void TestLabDrawing::fitViewFramesTheWholeCurve_data() {
  QTest::addColumn<CurveKind>("curve");
  QTest::addColumn<Vec3f>("start");
  QTest::addColumn<Vec3f>("end");

  const struct {
    const char *name;
    Vec3f start, end;
  } placings[] = {{"default points", {0.0f, 0.6f, 0.0f}, {0.0f, 0.0f, 0.0f}},
                  {"points far apart", {-1.5f, 1.2f, 0.8f}, {1.4f, -0.9f, -1.1f}},
                  {"points close together", {0.32f, 0.31f, 0.0f}, {0.3f, 0.3f, 0.0f}},
                  {"points off the origin", {4.0f, 5.0f, -3.0f}, {4.5f, 5.2f, -3.4f}}};
  for (CurveKind curve : {CurveKind::Line, CurveKind::Loop, CurveKind::Helix}) {
    const char *curveName = curve == CurveKind::Line   ? "line"
                            : curve == CurveKind::Loop ? "loop"
                                                       : "helix";
    for (const auto &placing : placings)
      QTest::addRow("%s, %s", curveName, placing.name) << curve << placing.start << placing.end;
  }
}

// From a camera turned and moved away, "Fit view" shows every point of
// the curve, and not as a speck.
void TestLabDrawing::fitViewFramesTheWholeCurve() {
  QFETCH(CurveKind, curve);
  QFETCH(Vec3f, start);
  QFETCH(Vec3f, end);

  shown->window->edits()->setCurve(curve);
  scene->setPoints(start, end);
  // Looking past the curve, which lies well aside in front of the camera.
  qglviewer::Camera *camera = shown->viewer->camera();
  const qglviewer::Vec middle = toVec(shown->window->sceneGeometry()->curve().at(0.5));
  camera->setPosition(middle + qglviewer::Vec(5.0, 0.0, 3.0));
  camera->lookAt(middle + qglviewer::Vec(5.0, 0.0, 0.0));
  shown->renderFrame();
  QVERIFY(!framingProblem(*shown).isEmpty());

  QTest::mouseClick(shown->window->sidePanel()->fitViewButton(), Qt::LeftButton);
  shown->renderFrame();
  const QString problem = framingProblem(*shown);
  QVERIFY2(problem.isEmpty(), qPrintable(problem));
}

void TestLabDrawing::aPointIsPickedAndDraggedLive_data() {
  QTest::addColumn<CurveKind>("curve");
  QTest::addColumn<int>("point");

  QTest::newRow("line, start point") << CurveKind::Line << int(LabScene::Start);
  QTest::newRow("line, end point") << CurveKind::Line << int(LabScene::End);
  QTest::newRow("helix, start point") << CurveKind::Helix << int(LabScene::Start);
  QTest::newRow("loop, end point") << CurveKind::Loop << int(LabScene::End);
}

// Shift + click picks the point; a Ctrl + right drag carries it, the scene
// (and with it the curve and its strips) following during the drag; the
// whole drag is one undo step.
void TestLabDrawing::aPointIsPickedAndDraggedLive() {
  QFETCH(CurveKind, curve);
  QFETCH(int, point);
  const auto which = static_cast<LabScene::Point>(point);
  const auto other = which == LabScene::Start ? LabScene::End : LabScene::Start;
  LabViewer *viewer = shown->viewer;

  shown->window->edits()->setCurve(curve);
  shown->window->fitViewAction()->trigger();
  shown->renderFrame();
  const Vec3f before = scene->point(which);
  const Vec3f otherBefore = scene->point(other);
  const QPoint from = shown->screenPointOf(viewer->pointPosition(which));
  QTest::mouseClick(viewer, Qt::LeftButton, Qt::ShiftModifier, from);
  QTRY_VERIFY(viewer->isPointSelected(which));
  QVERIFY(!viewer->isPointSelected(other));

  QUndoStack *undo = shown->window->edits()->undoStack();
  const int steps = undo->count();
  QSignalSpy moves(scene, &LabScene::pointsChanged);
  const QPoint to = from + QPoint(60, 40);
  auto send = [&](QEvent::Type type, const QPoint &at, Qt::MouseButtons held) {
    QMouseEvent event(type, at, viewer->mapToGlobal(at), Qt::RightButton, held, Qt::ControlModifier);
    QApplication::sendEvent(viewer, &event);
  };
  send(QEvent::MouseButtonPress, from, Qt::RightButton);
  for (int i = 1; i <= 10; ++i) {
    send(QEvent::MouseMove, from + (to - from) * i / 10, Qt::RightButton);
    QTest::qWait(20);
  }
  // Live: the scene, the curve and its strips have followed before the
  // release.
  QVERIFY(moves.count() >= 5);
  QVERIFY(distance(scene->point(which), before) > 0.05);
  QCOMPARE(distance(toVec3f(viewer->pointPosition(which)), scene->point(which)), 0.0);
  const LabCurve &shape = shown->window->sceneGeometry()->curve();
  const std::vector<Vec3f> &drawn = viewer->stripCache().curve();
  for (int k = 0; k <= StripCache::segments; k += 100)
    QCOMPARE(distance(drawn[k], shape.at(double(k) / StripCache::segments)), 0.0);
  QVERIFY(distance(drawn.front(), scene->point(LabScene::Start)) < 1e-6);
  QCOMPARE(undo->count(), steps);
  send(QEvent::MouseButtonRelease, to, Qt::NoButton);
  shown->renderFrame();

  QCOMPARE(undo->count(), steps + 1);
  QVERIFY((shown->screenPointOf(viewer->pointPosition(which)) - to).manhattanLength() <= 4);
  QCOMPARE(distance(scene->point(other), otherBefore), 0.0);
  undo->undo();
  QCOMPARE(distance(scene->point(which), before), 0.0);
  QCOMPARE(distance(toVec3f(viewer->pointPosition(which)), before), 0.0);
}

void TestLabDrawing::anotherCurveOrResetPointsIsFramed_data() {
  QTest::addColumn<CurveKind>("from");
  QTest::addColumn<Vec3f>("start");
  QTest::addColumn<Vec3f>("end");
  QTest::addColumn<CurveKind>("to");
  // Reset points rather than another curve.
  QTest::addColumn<bool>("reset");

  const Vec3f top(0.0f, 0.6f, 0.0f), origin(0.0f, 0.0f, 0.0f);
  const Vec3f farStart(-2.5f, 2.0f, 1.0f), farEnd(2.4f, -1.9f, -1.5f);
  QTest::newRow("line to helix") << CurveKind::Line << top << origin << CurveKind::Helix << false;
  QTest::newRow("line to loop") << CurveKind::Line << top << origin << CurveKind::Loop << false;
  QTest::newRow("helix to line") << CurveKind::Helix << top << origin << CurveKind::Line << false;
  QTest::newRow("long line to helix") << CurveKind::Line << farStart << farEnd << CurveKind::Helix << false;
  QTest::newRow("reset points of a long helix") << CurveKind::Helix << farStart << farEnd << CurveKind::Helix << true;
  QTest::newRow("reset points of a long line") << CurveKind::Line << farStart << farEnd << CurveKind::Line << true;
}

// Framed on one curve, the view frames the next one picked with its
// button, and the curve that "Reset points" makes; moving the points by
// themselves leaves the camera where it is.
void TestLabDrawing::anotherCurveOrResetPointsIsFramed() {
  QFETCH(CurveKind, from);
  QFETCH(Vec3f, start);
  QFETCH(Vec3f, end);
  QFETCH(CurveKind, to);
  QFETCH(bool, reset);

  SidePanel *panel = shown->window->sidePanel();
  shown->window->edits()->setCurve(from);
  const qglviewer::Vec before = shown->viewer->camera()->position();
  scene->setPoints(start, end);
  QCOMPARE(shown->viewer->camera()->position(), before);
  shown->window->fitViewAction()->trigger();
  shown->renderFrame();
  QVERIFY(framingProblem(*shown).isEmpty());

  if (reset)
    QTest::mouseClick(panel->resetPointsButton(), Qt::LeftButton);
  else
    QTest::mouseClick(panel->curveButton(to), Qt::LeftButton);
  QCOMPARE(scene->curve(), to);
  shown->renderFrame();
  const QString problem = framingProblem(*shown);
  QVERIFY2(problem.isEmpty(), qPrintable(problem));
}

namespace {

// How many pixels of an image have exactly this colour.
int pixelsOf(const QImage &image, const QColor &c) {
  const QRgb wanted = c.rgb();
  int count = 0;
  for (int y = 0; y < image.height(); ++y) {
    const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x)
      count += (line[x] | 0xff000000u) == wanted ? 1 : 0;
  }
  return count;
}

}  // namespace

// The dots go under: each strip is drawn after every dot, each marker after
// every strip and dot, so that the most samples hide no strip, and a marker
// shows whole where u is; on the screen a marker is larger than a dot.
void TestLabDrawing::markersAndStripsShowOverTheDots() {
  const std::vector<Parameterization> all(std::begin(allParameterizations),
                                          std::end(allParameterizations));
  SceneState fewest = state(CurveKind::Helix, Vec3f(0.0f, 0.6f, 0.0f), Vec3f(), all, 0.81, 2);
  scene->setState(fewest);
  shown->window->fitViewAction()->trigger();
  shown->renderFrame();
  const QImage fewDots = shown->viewer->grabFramebuffer().convertToFormat(QImage::Format_RGB32);
  SceneState most = fewest;
  most.sampleCount = LabScene::maxSampleCount;
  scene->setState(most);
  const GlRecorder::Recording frame = recordFrame();
  const QImage manyDots = shown->viewer->grabFramebuffer().convertToFormat(QImage::Format_RGB32);

  int lastDot = -1, firstStrip = int(frame.strips.size()), lastStrip = -1;
  int firstMarker = int(frame.strips.size());
  for (int k = 0; k < int(frame.strips.size()); ++k) {
    const GlRecorder::Strip &s = frame.strips[k];
    for (Parameterization p : all) {
      if (!hasColour(s.vertices.front(), Parameterizations::colour(p)))
        continue;
      if (s.mode == GL_LINE_STRIP) {
        firstStrip = std::min(firstStrip, k);
        lastStrip = std::max(lastStrip, k);
      } else if (isShape(s)) {
        firstMarker = std::min(firstMarker, k);
      }
    }
    if (s.mode == GL_POINTS)
      lastDot = k;
  }
  QVERIFY(lastDot >= 0 && lastStrip >= 0);
  QVERIFY2(lastDot < firstStrip, "a dot is drawn after a strip");
  QVERIFY2(lastStrip < firstMarker, "a strip is drawn after a marker");

  for (Parameterization p : all) {
    const QColor colour = Parameterizations::colour(p);
    const int few = pixelsOf(fewDots, colour), many = pixelsOf(manyDots, colour);
    QVERIFY2(few > 0 && many >= few,
             qPrintable(Parameterizations::name(p) +
                        QStringLiteral(": %1 pixels of its colour with two dots, %2 with %3")
                            .arg(few).arg(many).arg(LabScene::maxSampleCount)));
  }

  const qglviewer::Camera *camera = shown->viewer->camera();
  for (const Sphere &marker : spheresOf(frame, Parameterizations::colour(Parameterization::Uniform))) {
    const qglviewer::Vec centre = toVec(marker.centre);
    const double pixels = 2.0 * SceneRenderer::markerRadius / camera->pixelGLRatio(centre);
    QVERIFY2(pixels >= 1.5 * SceneRenderer::dotOutlineSize,
             qPrintable(QStringLiteral("a marker %1 px across, a dot %2").arg(pixels).arg(SceneRenderer::dotOutlineSize)));
  }
}

void TestLabDrawing::dotsAreWideAndOutlinedDark_data() {
  QTest::addColumn<int>("factor");
  QTest::addColumn<bool>("moved");  // to another window, which gives the view a new context
  QTest::newRow("on the screen") << 1 << false;
  QTest::newRow("a picture at twice the size") << 2 << false;
  QTest::newRow("moved to another window") << 1 << true;
}

// The Loop with two strips, as on the screen or in a picture of twice its
// size: every dot is at least twice as wide as its strip and drawn in a
// dark outline, as sent to OpenGL and as seen around each dot's place,
// where dark pixels lie as far from its centre as the strip is wide; and
// a dot is round: the corners of the square it is drawn in are not dark.
void TestLabDrawing::dotsAreWideAndOutlinedDark() {
  QFETCH(int, factor);
  QFETCH(bool, moved);
  LabViewer *viewer = shown->viewer;
  // Its textures made in the first context, then drawn in a new one.
  shown->renderFrame();
  QWidget *home = viewer->parentWidget();
  QWidget elsewhere;
  const auto backHome = qScopeGuard([viewer, home] { viewer->setParent(home); });
  if (moved) {
    elsewhere.resize(viewer->size());
    viewer->setParent(&elsewhere);
    elsewhere.show();
    viewer->show();
    QVERIFY(QTest::qWaitForWindowExposed(&elsewhere));
  }
  const std::vector<Parameterization> two{Parameterization::Uniform, Parameterization::ConstantSpeed};
  // Short of u = 1, where the last dots lie under the markers.
  scene->setState(state(CurveKind::Loop, Vec3f(0.0f, 0.6f, 0.0f), Vec3f(), two, 0.95, 11));
  shown->window->fitViewAction()->trigger();
  shown->renderFrame();
  GlRecorder::start();
  const QImage image = (factor == 1 ? viewer->grabFramebuffer() : viewer->picture(viewer->size() * factor))
                           .convertToFormat(QImage::Format_RGB32);
  const GlRecorder::Recording frame = GlRecorder::stop();
  QVERIFY(!image.isNull());
  QCOMPARE(image.width(), qRound(viewer->width() * viewer->devicePixelRatioF()) * factor);

  for (Parameterization p : two) {
    const QString name = Parameterizations::name(p);
    const std::vector<GlRecorder::Strip> strips = primitivesOf(frame, GL_LINE_STRIP, Parameterizations::colour(p));
    QVERIFY2(strips.size() == 1, qPrintable(name));
    const float width = strips.front().lineWidth;
    const std::vector<GlRecorder::Strip> dots = primitivesOf(frame, GL_POINTS, Parameterizations::colour(p));
    QVERIFY2(dots.size() == 1, qPrintable(name));
    // The outline: dark points under the dots, at the same places.
    const GlRecorder::Strip *outline = nullptr;
    for (const GlRecorder::Strip &s : frame.strips)
      if (s.mode == GL_POINTS && isDark(s.vertices.front()) && s.vertices.size() == dots.front().vertices.size() &&
          distance(at(s.vertices.front()), at(dots.front().vertices.front())) == 0.0)
        outline = &s;
    QVERIFY2(outline != nullptr, qPrintable(name + ": the dots have a dark outline"));
    QVERIFY2(outline->pointSize >= 2.0f * width && outline->pointSize > dots.front().pointSize,
             qPrintable(name + QStringLiteral(": dots %1 px across in an outline of %2 on a strip %3 wide")
                                   .arg(dots.front().pointSize).arg(outline->pointSize).arg(width)));

    // Dots with no other dot near, where nothing else dark lies; short of
    // the last three, which lie by the markers at u = 0.95.
    std::vector<QPoint> lonelyDots;
    const std::vector<GlRecorder::Vertex> &own = dots.front().vertices;
    for (std::size_t j = 0; j + 3 < own.size(); ++j) {
      const QPoint centre = shown->screenPointOf(toVec(at(own[j]))) * factor;
      bool alone = true;
      for (const GlRecorder::Strip &s : frame.strips) {
        if (s.mode != GL_POINTS)
          continue;
        for (const GlRecorder::Vertex &v : s.vertices)
          alone = alone && (distance(at(v), at(own[j])) == 0.0 ||
                            (shown->screenPointOf(toVec(at(v))) * factor - centre).manhattanLength() >
                                3 * outline->pointSize);
      }
      if (alone)
        lonelyDots.push_back(centre);
    }
    QVERIFY2(!lonelyDots.empty(), qPrintable(name + ": every dot has another near it"));
    for (const GlRecorder::Vertex &dot : dots.front().vertices) {
      const QPoint centre = shown->screenPointOf(toVec(at(dot))) * factor;
      int dark = 0;
      const int reach = static_cast<int>(std::ceil(width)) + 1;
      for (int dy = -reach; dy <= reach; ++dy)
        for (int dx = -reach; dx <= reach; ++dx) {
          const double off = std::hypot(dx, dy);
          const QPoint pixel = centre + QPoint(dx, dy);
          dark += off >= width - 1.0 && off <= width + 1.0 && image.rect().contains(pixel) &&
                  qGray(image.pixel(pixel)) < 60;
        }
      if (dark < 2)
        image.save(QStringLiteral("dots.png"));
      QVERIFY2(dark >= 2, qPrintable(name + QStringLiteral(": %1 dark pixels %2 px from the dot at (%3, %4) "
                                                            "(see dots.png)")
                                                .arg(dark).arg(width).arg(centre.x()).arg(centre.y())));
    }
    for (const QPoint &centre : lonelyDots) {
      const int corner = static_cast<int>(outline->pointSize / 2.0f) - 1;
      for (const QPoint &off : {QPoint(-corner, -corner), QPoint(corner, -corner), QPoint(-corner, corner),
                                QPoint(corner, corner)}) {
        const QPoint pixel = centre + off;
        if (image.rect().contains(pixel) && qGray(image.pixel(pixel)) < 60)
          image.save(QStringLiteral("dots.png"));
        QVERIFY2(!image.rect().contains(pixel) || qGray(image.pixel(pixel)) >= 60,
                 qPrintable(name + QStringLiteral(": the corner (%1, %2) of the dot at (%3, %4) is dark: a square dot "
                                                  "(see dots.png)")
                                       .arg(pixel.x()).arg(pixel.y()).arg(centre.x()).arg(centre.y())));
      }
    }
  }
}

namespace {

// CIELAB of an sRGB colour (D65), where distances match seen differences.
std::array<double, 3> lab(const QColor &c) {
  auto linear = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
  const double r = linear(c.redF()), g = linear(c.greenF()), b = linear(c.blueF());
  const double x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047;
  const double y = 0.2126 * r + 0.7152 * g + 0.0722 * b;
  const double z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883;
  auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116.0; };
  return {116.0 * f(y) - 16.0, 500.0 * (f(x) - f(y)), 200.0 * (f(y) - f(z))};
}

double difference(const QColor &a, const QColor &b) {
  const std::array<double, 3> p = lab(a), q = lab(b);
  return std::hypot(p[0] - q[0], p[1] - q[1], p[2] - q[2]);
}

double contrast(const QColor &a, const QColor &b) {
  auto luminance = [](const QColor &c) {
    auto linear = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
  };
  const double la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

}  // namespace

// Each parameterization's colour is a colour (not black, white or grey,
// which read as shadow or background), shows against the view's background,
// and is far from every other colour drawn: the other parameterizations',
// the control points', the grey rest's.
void TestLabDrawing::everyColourStandsApart() {
  const std::vector<Parameterization> all(std::begin(allParameterizations),
                                          std::end(allParameterizations));
  scene->setState(state(CurveKind::Line, Vec3f(0.0f, 0.6f, 0.0f), Vec3f(), all, 0.5));
  const GlRecorder::Recording frame = recordFrame();
  std::vector<QColor> others;
  for (const GlRecorder::Strip &s : frame.strips) {
    const GlRecorder::Vertex &v = s.vertices.front();
    const QColor c = QColor::fromRgbF(double(v.r), double(v.g), double(v.b));
    bool ours = false;
    for (Parameterization p : all)
      ours = ours || hasColour(v, Parameterizations::colour(p));
    if (!ours)
      others.push_back(c);
  }
  // The rest and both points.
  QVERIFY(others.size() >= 3);
  const QColor background = shown->viewer->backgroundColor();

  for (Parameterization p : all) {
    const QString name = Parameterizations::name(p);
    const QColor colour = Parameterizations::colour(p);
    const std::array<double, 3> l = lab(colour);
    QVERIFY2(std::hypot(l[1], l[2]) >= 30.0, qPrintable(name + ": hardly a colour"));
    QVERIFY2(contrast(colour, background) >= 3.0, qPrintable(name + ": faint on the background"));
    for (Parameterization q : all) {
      if (q != p)
        QVERIFY2(difference(colour, Parameterizations::colour(q)) >= 20.0,
                 qPrintable(name + " and " + Parameterizations::name(q) + " look alike"));
    }
    for (const QColor &other : others)
      QVERIFY2(difference(colour, other) >= 20.0,
               qPrintable(name + " looks like the drawn " + other.name()));
  }
}

QTEST_MAIN(TestLabDrawing)
#include "tst_labdrawing.moc"
