// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What a repaint sends to OpenGL: the strips of the enabled
// parameterizations, their colours, widths and shifts, and the grey rest.
#include "tests/classic/glfeedback.h"
#include "tests/support/glrecorder.h"
#include "tests/classic/shownwindow.h"
#include "tests/support/uiactions.h"

#include "points/selectablething.h"

#include <QTest>

#include <cmath>
#include <vector>

namespace {

using UiActions::expectedWalk;

// The tests set the state of one shared viewer, record the OpenGL calls of a repaint or of draw()
// alone, and compare them with strips rebuilt from the viewer's own curve functions and an
// expected walk of u. One test uses feedback mode instead, to see where the lines land in the
// window. Since the window outlives each test, those that move the points or choose an odd curve
// value put them back, and setState fixes the rest before drawing.
bool inTickZone(float u) {
  const double v = u;
  return (v > 0.23 && v < 0.27) || (v > 0.48 && v < 0.52) || (v > 0.73 && v < 0.77);
}

// What one strip must look like. The curve parameter is u raised to the exponent, while a colour
// channel is either fixed or equal to u: at u = 0.4 Accel lies at 0.4 * 0.4 = 0.16 with the colour
// (0.5, 0.4, 0.4).
struct Expected {
  const char *name;
  double exponent;  // 1: the uniform strip
  float shift;
  float r, g, b;    // -1: u
};

const Expected uniformStrip{"uniform", 1.0, 0.0f, -1, -1, 0.5f};
const Expected accelStrip{"Accel", 2.0, 0.01f, 0.5f, -1, -1};
const Expected decelStrip{"Decel", 0.7, -0.01f, -1, 0.5f, -1};

float channel(float rule, float u) { return rule < 0 ? u : rule; }

}  // namespace

// Qt Test runs the slots in declaration order, with initTestCase before and cleanupTestCase after
// them, so a test starts from whatever state the previous one left.
class DrawingTest : public QObject {
  Q_OBJECT

private Q_SLOTS:
  void initTestCase();
  void cleanupTestCase();
  void repaintSendsStripsAndRest_data();
  void repaintSendsStripsAndRest();
  void ticksAreFortyWhiteVerticesPerZone();
  void otherCurveValuesDrawOnlyThePoints();
  void drawLeavesLightingOnAndWidthOne();
  void feedbackShowsTheShiftedStrips();
  void hugeAlphaStillEnds();

private:
  void setState(int curve, bool uniform, bool accel, bool decel, int slider, bool ticks);
  ShownWindow *shown = nullptr;
  JViewer *viewer = nullptr;
};

// Writing the frames directly works because draw leaves an unselected point where it is and only
// updates its offset.
void DrawingTest::initTestCase() {
  shown = new ShownWindow();
  viewer = shown->viewer;
  // Control points off the axes, so every coordinate is exercised.
  viewer->things[0]->frame.setPosition(qglviewer::Vec(0.3, -0.2, 0.1));
  viewer->things[1]->frame.setPosition(qglviewer::Vec(-0.2, 0.5, -0.3));
}

void DrawingTest::cleanupTestCase() { delete shown; }

void DrawingTest::setState(int curve, bool uniform, bool accel, bool decel, int slider, bool ticks) {
  viewer->curve = curve;
  viewer->S_ToggleParam1(uniform);
  viewer->S_ToggleParam2(accel);
  viewer->S_ToggleParam3(decel);
  viewer->S_SetAlpha(slider);
  // Called only on a difference: the ticks test shows that passing true while the ticks are
  // visible hides them, so an unconditional call could undo the wanted state.
  if (viewer->showTicks != ticks)
    viewer->S_ToggleTicks(ticks);
}

// Four states for each of the three curves, then five mixed cases: strips that end at different
// places, the smallest slider step, no strip at all, and an alpha past the end of the curve.
void DrawingTest::repaintSendsStripsAndRest_data() {
  QTest::addColumn<int>("curve");
  QTest::addColumn<bool>("uniform");
  QTest::addColumn<bool>("accel");
  QTest::addColumn<bool>("decel");
  QTest::addColumn<int>("slider");
  QTest::addColumn<bool>("ticks");
  for (int curve = 1; curve <= 3; ++curve) {
    const QByteArray c = QByteArray::number(curve);
    QTest::newRow("curve " + c + ", start state") << curve << true << false << false << 0 << true;
    QTest::newRow("curve " + c + ", all at 1") << curve << true << true << true << 200 << true;
    QTest::newRow("curve " + c + ", all at 0.5, no ticks") << curve << true << true << true << 100 << false;
    QTest::newRow("curve " + c + ", Accel alone at 0.5") << curve << false << true << false << 100 << true;
  }
  QTest::newRow("Accel and Decel at 0.6") << 1 << false << true << true << 120 << true;
  QTest::newRow("uniform and Accel at 0.3") << 2 << true << true << false << 60 << true;
  QTest::newRow("Decel alone at 0.005") << 3 << false << false << true << 1 << true;
  QTest::newRow("none at 0.7") << 1 << false << false << false << 140 << true;
  QTest::newRow("all beyond the end") << 2 << true << true << true << 300 << true;
}

void DrawingTest::repaintSendsStripsAndRest() {
  QFETCH(int, curve);
  QFETCH(bool, uniform);
  QFETCH(bool, accel);
  QFETCH(bool, decel);
  QFETCH(int, slider);
  QFETCH(bool, ticks);
  setState(curve, uniform, accel, decel, slider, ticks);
  // One slider step is 0.005, so 100 gives 0.5, 200 gives 1 and 300 gives 1.5. The product is
  // rounded to float once, as vertices and colours are later compared without tolerance.
  const float alpha = static_cast<float>(slider * 0.005);

  GlRecorder::start();
  shown->renderFrame();
  const std::vector<GlRecorder::Strip> strips = GlRecorder::stop().lineStrips();

  // The order matters, because strips are matched by index: uniform, Accel, Decel, and last the
  // grey rest, which is the extra one in the count below and is sent even when it has no vertices.
  std::vector<Expected> expected;
  if (uniform)
    expected.push_back(uniformStrip);
  if (accel)
    expected.push_back(accelStrip);
  if (decel)
    expected.push_back(decelStrip);
  QCOMPARE(strips.size(), expected.size() + 1);

  auto curveAt = [&](float t) {
    return curve == 1 ? viewer->lineAt(t) : curve == 2 ? viewer->loopAt(t) : viewer->helixAt(t);
  };
  auto sameVertex = [](const GlRecorder::Vertex &v, const qglviewer::Vec &p) {
    return v.x == float(p.x) && v.y == float(p.y) && v.z == float(p.z);
  };

  const std::vector<float> us = expectedWalk(0.0f, alpha);
  float reach = 0.0f;
  for (std::size_t k = 0; k < expected.size(); ++k) {
    const Expected &e = expected[k];
    const GlRecorder::Strip &strip = strips[k];
    QVERIFY2(strip.lineWidth == 3.0f, e.name);
    QCOMPARE(strip.translationX, e.shift);
    QCOMPARE(strip.translationY, 0.0f);
    QCOMPARE(strip.translationZ, 0.0f);
    QCOMPARE(strip.vertices.size(), us.size());
    for (std::size_t i = 0; i < us.size(); ++i) {
      const float u = us[i];
      // The power is computed in double and narrowed once, to match the drawn vertex exactly.
      // Decel at u = 0.5 gives about 0.616, ahead of u, where Accel gives 0.25.
      const float t = e.exponent == 1.0 ? u : static_cast<float>(std::pow(double(u), e.exponent));
      const GlRecorder::Vertex &v = strip.vertices[i];
      if (!sameVertex(v, curveAt(t)))
        QFAIL(qPrintable(QStringLiteral("%1 strip, vertex %2 is not the curve at %3").arg(e.name).arg(i).arg(t)));
      const bool white = ticks && inTickZone(u);
      // The colour always comes from u, never from the curve parameter.
      if (v.r != (white ? 1.0f : channel(e.r, u)) || v.g != (white ? 1.0f : channel(e.g, u)) ||
          v.b != (white ? 1.0f : channel(e.b, u)))
        QFAIL(qPrintable(QStringLiteral("%1 strip, vertex %2 has the wrong colour").arg(e.name).arg(i)));
    }
    // The rest begins where the furthest strip ends, measured in the curve parameter and not in u.
    // At alpha 0.6 Accel ends at 0.36 and Decel at about 0.70, so grey starts at 0.70; with no
    // strip enabled it starts at 0.
    reach = std::max(reach, static_cast<float>(std::pow(double(alpha), e.exponent)));
  }

  const GlRecorder::Strip &rest = strips.back();
  QCOMPARE(rest.lineWidth, 1.0f);
  QCOMPARE(rest.translationX, 0.0f);
  const std::vector<float> ts = expectedWalk(reach, 1.0);
  QCOMPARE(rest.vertices.size(), ts.size());
  for (std::size_t i = 0; i < ts.size(); ++i) {
    const GlRecorder::Vertex &v = rest.vertices[i];
    QVERIFY(sameVertex(v, curveAt(ts[i])));
    QVERIFY(v.r == 0.5f && v.g == 0.5f && v.b == 0.5f);
  }
  if (!expected.empty() && slider == 0)
    QCOMPARE(rest.vertices.size(), std::size_t(1001));  // the whole curve
  // Any power of 1 is 1, so at alpha 1 the strips cover the whole curve and nothing is left for
  // the rest.
  if (slider == 200)
    QCOMPARE(rest.vertices.size(), std::size_t(0));
  // Accel alone at 0.5 has only reached 0.5 * 0.5 = 0.25 on the curve; a rest starting at alpha
  // would leave a gap from there to 0.5.
  if (accel && !uniform && !decel && slider == 100)
    QVERIFY(sameVertex(rest.vertices.front(), curveAt(0.25f)));
}

void DrawingTest::ticksAreFortyWhiteVerticesPerZone() {
  setState(3, true, true, true, 200, true);
  GlRecorder::start();
  shown->renderFrame();
  const std::vector<GlRecorder::Strip> strips = GlRecorder::stop().lineStrips();
  QCOMPARE(strips.size(), std::size_t(4));
  const double zones[3][2] = {{0.23, 0.27}, {0.48, 0.52}, {0.73, 0.77}};
  // Only the three coloured strips are checked, not the rest. Each has one channel fixed at 0.5
  // outside the ticks, so a vertex with three full channels can only be a tick.
  for (int k = 0; k < 3; ++k) {
    QCOMPARE(strips[k].vertices.size(), std::size_t(1001));
    int whitePerZone[3] = {0, 0, 0};
    int white = 0;
    for (std::size_t i = 0; i < strips[k].vertices.size(); ++i) {
      const GlRecorder::Vertex &v = strips[k].vertices[i];
      if (v.r != 1.0f || v.g != 1.0f || v.b != 1.0f)
        continue;
      ++white;
      const double u = i * 0.001;
      // The index gives the nominal u, which can differ from the drawn one by rounding, so the
      // bounds are widened by 1e-4. Indices 230 to 270 then count for the first zone, 41
      // candidates of which forty must be white.
      for (int z = 0; z < 3; ++z)
        whitePerZone[z] += (u > zones[z][0] - 1e-4 && u < zones[z][1] + 1e-4);
    }
    // Three separate zones of forty make 120, so this total also proves that no white vertex lies
    // outside them.
    QCOMPARE(white, 120);
    for (int z = 0; z < 3; ++z)
      QCOMPARE(whitePerZone[z], 40);
  }
  // Turning the box on hides them.
  viewer->S_ToggleTicks(true);
  GlRecorder::start();
  shown->renderFrame();
  for (const GlRecorder::Strip &strip : GlRecorder::stop().lineStrips())
    for (const GlRecorder::Vertex &v : strip.vertices)
      QVERIFY(!(v.r == 1.0f && v.g == 1.0f && v.b == 1.0f));
}

void DrawingTest::otherCurveValuesDrawOnlyThePoints() {
  for (int curve : {0, 4, -1}) {
    setState(1, true, true, true, 100, true);
    viewer->curve = curve;
    // Calling draw() directly needs the context made current by hand, but keeps what paintGL does
    // around it out of the recording.
    shown->viewer->makeCurrent();
    GlRecorder::start();
    viewer->draw();
    const GlRecorder::Recording calls = GlRecorder::stop();
    shown->viewer->doneCurrent();
    // No curve, whose parts are line strips (the points' spheres are fans and quad strips).
    QCOMPARE(calls.lineStrips().size(), std::size_t(0));
    QCOMPARE(calls.pushName, 2);  // the two points
    QCOMPARE(calls.disabled, std::vector<GLenum>{GL_LIGHTING});
    QCOMPARE(calls.enabled, std::vector<GLenum>{GL_LIGHTING});
  }
  viewer->curve = 1;
}

void DrawingTest::drawLeavesLightingOnAndWidthOne() {
  setState(3, true, true, true, 120, true);
  viewer->makeCurrent();
  glEnable(GL_LIGHTING);
  GLdouble before[16], after[16];
  glGetDoublev(GL_MODELVIEW_MATRIX, before);
  GlRecorder::start();
  viewer->draw();
  const GlRecorder::Recording calls = GlRecorder::stop();
  glGetDoublev(GL_MODELVIEW_MATRIX, after);
  GLfloat width = 0;
  glGetFloatv(GL_LINE_WIDTH, &width);
  QVERIFY(glIsEnabled(GL_LIGHTING));
  QCOMPARE(width, 1.0f);
  // Compared without tolerance: the sideways shifts of the Accel and Decel strips must leave no
  // trace in the modelview matrix.
  for (int i = 0; i < 16; ++i)
    QCOMPARE(after[i], before[i]);
  // One width of 3 for each coloured strip, then 1 for the rest; being set last, that 1 is also
  // the width left behind.
  QCOMPARE(calls.lineWidths, (std::vector<float>{3.0f, 3.0f, 3.0f, 1.0f}));
  // Points first, lighting off for the curve only.
  QCOMPARE(calls.disabled, std::vector<GLenum>{GL_LIGHTING});
  QCOMPARE(calls.enabled, std::vector<GLenum>{GL_LIGHTING});
  viewer->doneCurrent();
}

void DrawingTest::feedbackShowsTheShiftedStrips() {
  // The line from P1 straight down to P0 at x = 0, uniform and Accel at 1.
  viewer->things[0]->frame.setPosition(qglviewer::Vec(0, -0.5, 0));
  viewer->things[1]->frame.setPosition(qglviewer::Vec(0, 0.5, 0));
  setState(1, true, true, false, 200, true);
  viewer->makeCurrent();
  GLint viewport[4];
  glGetIntegerv(GL_VIEWPORT, viewport);
  const auto primitives = GlFeedback::capture([&] { viewer->draw(); });
  viewer->doneCurrent();

  const float centre = viewport[0] + viewport[2] / 2.0f;
  // A shift of 0.01 moves a line by 0.005 of the viewport width, 4 pixels in one 800 wide, so the
  // 0.01 pixel tolerance below keeps the two strips apart.
  const float shifted = viewport[0] + (1.0f + 0.01f) / 2.0f * viewport[2];
  int uniformSegments = 0, accelSegments = 0;
  for (const auto &p : primitives) {
    if (!GlFeedback::isLine(p))
      continue;
    const GlFeedback::Vertex &a = p.vertices[0], &b = p.vertices[1];
    const bool white = b.r == 1.0f && b.g == 1.0f && b.b == 1.0f;
    if (std::abs(a.x - centre) < 0.01f && std::abs(b.x - centre) < 0.01f) {
      ++uniformSegments;
      QVERIFY(white || (b.r == b.g && b.b == 0.5f));  // (u, u, 0.5)
    } else if (std::abs(a.x - shifted) < 0.01f && std::abs(b.x - shifted) < 0.01f) {
      ++accelSegments;
      QVERIFY(white || (b.r == 0.5f && b.g == b.b));  // (0.5, u, u)
    }
  }
  // A strip of 1001 vertices has 1000 segments. Alpha 1 leaves the grey rest empty, so it adds
  // none at the centre, and the line from -0.5 to 0.5 lies well inside the clip volume, so none is
  // cut off.
  QCOMPARE(uniformSegments, 1000);
  QCOMPARE(accelSegments, 1000);
  viewer->things[0]->frame.setPosition(qglviewer::Vec(0.3, -0.2, 0.1));
  viewer->things[1]->frame.setPosition(qglviewer::Vec(-0.2, 0.5, -0.3));
}

void DrawingTest::hugeAlphaStillEnds() {
  // Far beyond the slider: the walk stops where the float step is lost.
  setState(1, true, false, false, 0, true);
  // This makes alpha 50000. From 32768 on, neighbouring floats are about 0.004 apart, so adding
  // 0.001 no longer changes u, and a loop that only waited for u to pass alpha would never return.
  viewer->S_SetAlpha(10000000);
  shown->renderFrame();
  QCOMPARE(viewer->alpha, 50000.0f);
  viewer->S_SetAlpha(0);
  shown->renderFrame();
}

QTEST_MAIN(DrawingTest)
#include "tst_drawing.moc"
