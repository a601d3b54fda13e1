// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "lab/scenerenderer.h"

#include "curves/copygrid.h"
#include "lab/spheremesh.h"
#include "labmodel/parameterizations.h"
#include "points/selectablething.h"
#include "points/vecconversion.h"

#include <QOpenGLFunctions>

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace {

// In logical pixels, scaled by the frame's pixel scale.
// The strips are solid bands, wide enough to read but narrower than their
// spacing at a framed view; the dots lie under them and stand out on either
// side, so that however many there are the strips stay whole on top.
constexpr float stripLineWidth = 5.0f;
constexpr float restLineWidth = 1.5f;
constexpr float restGrey = 0.55f;
constexpr float exerciseRestGrey = 0.3f;
constexpr float exerciseRestLineWidth = 2.5f;
// Thinner and darker than the rest of the curve, so that a handle's line
// is not taken for a piece of it.
constexpr float handleLineWidth = 1.0f;
constexpr float handleLineGrey = 0.35f;
// Dark on the near-white background and on every strip colour.
constexpr float dotOutlineGrey = 0.1f;
constexpr int solidSphereStyle = 0;  // TDPoint's draw styles
constexpr int sphereSlices = 16;
constexpr int sphereStacks = 12;
// Values within this of a sample (u = k / n, t = k / segments) count as
// reaching it, so that a u set to k / n by hand or by playback shows the
// k-th sample, and a strip ending on a vertex does not repeat it.
constexpr double sampleTolerance = 1e-9;
// The arrows at the markers: the velocity's in the strip's colour, the
// tangential acceleration's darker and half as wide; the frame's axes as
// long as this share of the scene's radius; the osculating circle grey.
constexpr float arrowLineWidth = 3.0f;
constexpr int acceleratingDarker = 160;
constexpr double frameAxisShare = 0.25;
constexpr float circleGrey = 0.3f;
constexpr int circleSegments = 96;
constexpr double pi = 3.14159265358979323846;
// The trail's dots, smaller than the samples', white where the marker
// has just been and fading into the strip's colour with age, so that
// they show on the strip they lie on and are not taken for samples.
constexpr float trailDotSize = 5.0f;

void colour(const QColor &c) {
  glColor3f(static_cast<float>(c.redF()), static_cast<float>(c.greenF()),
            static_cast<float>(c.blueF()));
}

void vertex(const Vec3f &v) { glVertex3f(v.x, v.y, v.z); }

// How many of the values k / n, k = 0..n, are at most u.
int reached(double u, int n) {
  return std::min(n, static_cast<int>(std::floor(u * n + sampleTolerance))) + 1;
}

}  // namespace

// Each shown strip, the u of its marker, where it ends, t = f(u), and its
// point there, where its marker sits.
struct SceneRenderer::Shown {
  Parameterization p;
  double u;
  double t;
  Vec3f end;
};

SceneRenderer::SceneRenderer(const LabScene *scene, const SceneGeometry *geometry, const StripView *view)
    : scene_(scene), geometry_(geometry), view_(view), stripCache_(scene, geometry, view) {}

const QColor &SceneRenderer::guessColour() {
  // Black: apart from the grey rest and from every strip colour.
  static const QColor black(20, 20, 20);
  return black;
}

const QColor &SceneRenderer::startMarkColour() {
  // Dark red: apart from the greys and from the guess.
  static const QColor darkRed(150, 20, 20);
  return darkRed;
}

const QColor &SceneRenderer::exerciseStripColour() {
  static const QColor grey(110, 110, 110);
  return grey;
}

void SceneRenderer::drawPoints(const Frame &frame) {
  // Each point draws itself as in the classic window, in its colour for
  // selected or not.
  if (frame.points == nullptr)
    return;
  for (SelectableThing *thing : *frame.points)
    thing->draw(frame.selectionFrame, solidSphereStyle);
}

void SceneRenderer::drawHandleLines(const Frame &frame) {
  // Each handle on a line to the end it belongs to: H1 to the start, H2
  // to the end.
  if (!frame.bezierHandles || frame.points == nullptr || frame.points->size() != 4)
    return;
  const std::vector<SelectableThing *> &things = *frame.points;
  glColor3f(handleLineGrey, handleLineGrey, handleLineGrey);
  glBegin(GL_LINES);
  for (const auto &[end, handle] : {std::pair{0, 1}, std::pair{3, 2}}) {
    vertex(toVec3f(things[std::size_t(end)]->position()));
    vertex(toVec3f(things[std::size_t(handle)]->position()));
  }
  glEnd();
}

// Motion at the markers

void SceneRenderer::drawArrow(const Frame &frame, const Vec3d &from, const Vec3d &along, float width) {
  const double length = along.norm();
  if (!(length > 0.0) || !std::isfinite(length))
    return;
  const Vec3d to = from + along;
  const Vec3d direction = (1.0 / length) * along;
  Vec3d aside = cross(direction, frame.viewDirection);
  if (!(aside.norm() > 1e-9))
    aside = cross(direction, Vec3d(0.0, 0.0, 1.0));
  // A head of a fixed share of the view's size, at most half the arrow.
  const double head = std::min(0.5 * length, 0.03 * frame.sceneRadius);
  aside = (0.5 * head / std::max(aside.norm(), 1e-12)) * aside;
  glLineWidth(width * frame.pixelScale);
  glBegin(GL_LINES);
  for (const Vec3d &end : {from, to, to, to - head * direction + aside, to,
                           to - head * direction - aside})
    vertex(end.rounded());
  glEnd();
}

void SceneRenderer::drawMotionVectors(const Frame &frame, Parameterization p, double u) {
  const Motion motion = geometry_->motionAt(p, u);
  const QColor c = Parameterizations::colour(p);
  if (extras_.velocity) {
    colour(c);
    drawArrow(frame, motion.point, velocityScale * motion.velocity, arrowLineWidth);
  }
  if (extras_.acceleration && motion.frame.hasTangent && std::isfinite(motion.tangentialAcceleration)) {
    colour(c.darker(acceleratingDarker));
    const double length = geometry_->arcLengthTable().length();
    drawArrow(frame, motion.point,
              (accelerationScale * motion.tangentialAcceleration * length) * motion.frame.tangent,
              0.5f * arrowLineWidth);
  }
}

void SceneRenderer::drawFrenetFrame(const Frame &frame) {
  const Motion motion = geometry_->motionAt(view_->reference(), scene_->u());
  const FrenetFrame &f = motion.frame;
  const double axis = frameAxisShare * frame.sceneRadius;
  if (f.hasTangent) {
    glColor3f(0.8f, 0.1f, 0.1f);
    drawArrow(frame, motion.point, axis * f.tangent, arrowLineWidth);
  }
  // Straight here: no normal, binormal or circle (the readouts say why).
  if (!f.hasNormal)
    return;
  glColor3f(0.1f, 0.6f, 0.1f);
  drawArrow(frame, motion.point, axis * f.normal, arrowLineWidth);
  glColor3f(0.1f, 0.2f, 0.8f);
  drawArrow(frame, motion.point, axis * f.binormal, arrowLineWidth);
  glColor3f(circleGrey, circleGrey, circleGrey);
  glLineWidth(restLineWidth * frame.pixelScale);
  glBegin(GL_LINE_LOOP);
  for (int k = 0; k < circleSegments; ++k) {
    const double a = 2.0 * pi * k / circleSegments;
    // From the marker (a = 0) round through the direction of travel.
    vertex((f.centre + (f.radius * std::sin(a)) * f.tangent - (f.radius * std::cos(a)) * f.normal).rounded());
  }
  glEnd();
}

// Drawing

void SceneRenderer::drawSphere(const Vec3f &centre, float radius) {
  static const SphereMesh sphere(sphereSlices, sphereStacks);
  glPushMatrix();
  glTranslatef(centre.x, centre.y, centre.z);
  // Closed and wound outward: the far half, hidden anyway, is left out
  // before it is rasterized.
  glEnable(GL_CULL_FACE);
  glBegin(GL_TRIANGLES);
  for (const Vec3f &v : sphere.triangles()) {
    glNormal3f(v.x, v.y, v.z);
    vertex(v * radius);
  }
  glEnd();
  glDisable(GL_CULL_FACE);
  glPopMatrix();
}

void SceneRenderer::drawStrip(Parameterization p, double t, const Vec3f &end) {
  const std::vector<Vec3f> &strip = stripCache_.strip(p);
  const int count = reached(t, StripCache::segments);
  glBegin(GL_LINE_STRIP);
  for (int j = 0; j < count; ++j)
    vertex(strip[j]);
  // t between two vertices: the strip ends exactly at t.
  if (t * StripCache::segments - (count - 1) > sampleTolerance)
    vertex(end);
  glEnd();
}

void SceneRenderer::drawDots(Parameterization p, double u, float size) {
  const std::vector<Vec3f> &samples = stripCache_.samples(p);
  const int count = reached(u, static_cast<int>(samples.size()) - 1);
  dotSprite_.setSize(size);
  glBegin(GL_POINTS);
  for (int j = 0; j < count; ++j)
    vertex(samples[j]);
  glEnd();
}

void SceneRenderer::drawRest(double reach) {
  const std::vector<Vec3f> &curve = stripCache_.curve();
  const int first = reached(reach, StripCache::segments);
  glBegin(GL_LINE_STRIP);
  vertex(geometry_->curve().at(reach));
  for (int j = first; j < static_cast<int>(curve.size()); ++j)
    vertex(curve[j]);
  glEnd();
}

void SceneRenderer::setUpContext() {
  // As QGLViewer::initializeGL leaves them.
  glEnable(GL_LIGHT0);
  glEnable(GL_LIGHTING);
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_COLOR_MATERIAL);
  const QColor clear(background);
  glClearColor(float(clear.redF()), float(clear.greenF()), float(clear.blueF()), 1.0f);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glEnable(GL_POINT_SMOOTH);
  glEnable(GL_LINE_SMOOTH);
}

void SceneRenderer::addTrailU(double u) {
  TrailStep step{u, {}};
  for (int k = 0; k < parameterizationCount; ++k) {
    const Parameterization p = Parameterizations::at(k);
    if (view_->isShown(p))
      step.at[std::size_t(k)] = stripCache_.stripAt(p, geometry_->heldParameterAt(p, view_->markerU(p, u)));
  }
  trail_.push_back(step);
  while (static_cast<int>(trail_.size()) > trailLength)
    trail_.pop_front();
}

void SceneRenderer::drawTrail(Parameterization p) {
  const QColor c = Parameterizations::colour(p);
  const float count = static_cast<float>(trail_.size());
  glBegin(GL_POINTS);
  float age = count;
  for (const TrailStep &step : trail_) {
    // The oldest nearly the strip's colour, the newest nearly white.
    const float fade = age-- / (count + 1.0f);
    const auto mixed = [fade](double channel) { return static_cast<float>(channel) * fade + (1.0f - fade); };
    glColor3f(mixed(c.redF()), mixed(c.greenF()), mixed(c.blueF()));
    vertex(step.at[std::size_t(Parameterizations::indexOf(p))]);
  }
  glEnd();
}

std::pair<Vec3f, Vec3f> SceneRenderer::curveBox() {
  return boxOf(stripCache_.curve(), scene_->curvePoints());
}

std::pair<Vec3f, Vec3f> SceneRenderer::boxOf(const std::vector<Vec3f> &curve, const std::vector<Vec3f> &points) {
  // A Bézier's handles lie off the curve; the box holds them too.
  Vec3f low = curve.front(), high = curve.front();
  const auto take = [&low, &high](const Vec3f &v) {
    low = Vec3f(std::min(low.x, v.x), std::min(low.y, v.y), std::min(low.z, v.z));
    high = Vec3f(std::max(high.x, v.x), std::max(high.y, v.y), std::max(high.z, v.z));
  };
  for (const Vec3f &v : curve)
    take(v);
  for (const Vec3f &v : points)
    take(v);
  return {low, high};
}

std::vector<Vec3f> SceneRenderer::copyOffsets() {
  int count = 0;
  for (int k = 0; k < parameterizationCount; ++k)
    count += view_->isShown(Parameterizations::at(k)) ? 1 : 0;
  // An exercise is answered on the one curve where the scene has it.
  if (view_->layout() != StripView::Layout::Apart || count == 0 || exercise_.active)
    return {Vec3f()};
  const auto [low, high] = curveBox();
  std::vector<Vec3f> offsets;
  for (int copy = 0; copy < count; ++copy)
    offsets.push_back(CopyGrid::offset(copy, count, low, high));
  return offsets;
}

QColor SceneRenderer::stripColour(Parameterization p) const {
  return exercise_.active && exercise_.grey ? exerciseStripColour() : Parameterizations::colour(p);
}

void SceneRenderer::drawCopy(const Frame &frame, const Shown *first, const Shown *last) {
  const float scale = frame.pixelScale;
  // An exercise hides what would give its answer away.
  const bool extrasShown = !exercise_.active;
  const Shown *extrasEnd = extrasShown ? last : first;
  double reach = 0.0;
  for (const Shown *s = first; s != last; ++s)
    reach = std::max(reach, s->t);
  // Darker and a little wider in an exercise, where the thin curve alone
  // is what to click.
  glLineWidth((exercise_.active ? exerciseRestLineWidth : restLineWidth) * scale);
  const float rest = exercise_.active ? exerciseRestGrey : restGrey;
  glColor3f(rest, rest, rest);
  // Solid there too: smoothed, it comes out pale, as the strips would.
  if (exercise_.active)
    glDisable(GL_LINE_SMOOTH);
  drawRest(reach);
  if (exercise_.active)
    drawStartMark(scale);
  glEnable(GL_LINE_SMOOTH);
  // The dots first, without the depth test, which leaves the depth buffer
  // as it was: the strips then cover them where they overlap, and each dot
  // shows as a bead on both sides of its strip, in a dark outline that
  // shows on the background and on every colour.
  glDisable(GL_DEPTH_TEST);
  dotSprite_.begin();
  for (const Shown *s = first; s != extrasEnd; ++s) {
    glColor3f(dotOutlineGrey, dotOutlineGrey, dotOutlineGrey);
    drawDots(s->p, s->u, dotOutlineSize * scale);
    colour(Parameterizations::colour(s->p));
    drawDots(s->p, s->u, dotSize * scale);
  }
  dotSprite_.end();
  glEnable(GL_DEPTH_TEST);
  // Solid: smoothed wide lines come out pale and broken on some drivers.
  glDisable(GL_LINE_SMOOTH);
  glLineWidth(stripLineWidth * scale);
  for (const Shown *s = first; s != last; ++s) {
    colour(stripColour(s->p));
    drawStrip(s->p, s->t, s->end);
  }
  // The trail over the strips it lies on, seen through them.
  if (extras_.trail && !trail_.empty()) {
    glDisable(GL_DEPTH_TEST);
    dotSprite_.begin();
    dotSprite_.setSize(trailDotSize * scale);
    for (const Shown *s = first; s != extrasEnd; ++s)
      drawTrail(s->p);
    dotSprite_.end();
    glEnable(GL_DEPTH_TEST);
  }
  for (const Shown *s = first; s != extrasEnd; ++s)
    drawMotionVectors(frame, s->p, s->u);
  // The frame and circle on the copy that holds the reference's marker.
  if (extras_.frame && std::any_of(first, extrasEnd, [this](const Shown &s) { return s.p == view_->reference(); }))
    drawFrenetFrame(frame);
  glEnable(GL_LINE_SMOOTH);
  // The markers last, over the dots and the strips' ends.
  glEnable(GL_LIGHTING);
  for (const Shown *s = first; s != (!exercise_.active || exercise_.markers ? last : first); ++s) {
    colour(stripColour(s->p));
    drawSphere(s->end, markerRadius);
  }
  glDisable(GL_LIGHTING);
}

void SceneRenderer::draw(const Frame &frame) {
  const Exercise &ex = exercise_;
  std::array<Shown, parameterizationCount> shown{};
  int shownCount = 0;
  for (int k = 0; k < parameterizationCount; ++k) {
    const auto p = static_cast<Parameterization>(k);
    if (view_->isShown(p) && (!ex.active || ex.strips)) {
      const double markedU = view_->markerU(p);
      const double t = geometry_->heldParameterAt(p, markedU);
      shown[shownCount++] = {p, markedU, t, stripCache_.stripAt(p, t)};
    }
  }

  if (!ex.active)
    drawPoints(frame);
  glDisable(GL_LIGHTING);
  glLineWidth(handleLineWidth * frame.pixelScale);
  if (!ex.active)
    drawHandleLines(frame);
  const std::vector<Vec3f> offsets = copyOffsets();
  if (offsets.size() == 1) {
    drawCopy(frame, shown.data(), shown.data() + shownCount);
  } else {
    // The arrows' heads and the frame's axes sized for one copy, as they
    // would be on the one curve, not for the whole grid the camera holds.
    Frame copyFrame = frame;
    const auto [low, high] = curveBox();
    copyFrame.sceneRadius = std::min(frame.sceneRadius, 0.5 * double((high - low).norm()));
    for (int k = 0; k < shownCount; ++k) {
      glPushMatrix();
      glTranslatef(offsets[k].x, offsets[k].y, offsets[k].z);
      drawCopy(copyFrame, &shown[k], &shown[k] + 1);
      glPopMatrix();
    }
  }
  glEnable(GL_LIGHTING);
  if (ex.active)
    drawExerciseMarks();
}

void SceneRenderer::drawStartMark(float scale) {
  // A bar across the curve where u = 0: with the control points hidden,
  // nothing else tells the start from the end.
  const LabCurve::Frame start = geometry_->curve().frameAt(0.0);
  glLineWidth(startMarkWidth * scale);
  colour(startMarkColour());
  glBegin(GL_LINES);
  vertex(start.point - start.across * startMarkReach);
  vertex(start.point + start.across * startMarkReach);
  glEnd();
}

void SceneRenderer::drawExerciseMarks() {
  if (exercise_.hover) {
    // Grey, lighter than the guess it would become.
    glColor3f(0.5f, 0.5f, 0.5f);
    drawSphere(*exercise_.hover, hoverRadius);
  }
  if (exercise_.guess) {
    colour(guessColour());
    drawSphere(*exercise_.guess, guessRadius);
  }
}
