// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef CORVELIN_LAB_SCENERENDERER_H
#define CORVELIN_LAB_SCENERENDERER_H

#include "curves/vec3d.h"
#include "lab/dotsprite.h"
#include "labmodel/labscene.h"
#include "labmodel/scenegeometry.h"
#include "labmodel/stripcache.h"
#include "labmodel/stripview.h"

#include <QColor>

#include <array>
#include <deque>
#include <optional>
#include <utility>
#include <vector>

class SelectableThing;
namespace qglviewer {
class ManipulatedFrame;
}

// The scene's drawing, in the current GL context under the matrices set
// for it: each shown parameterization (see StripView) as a thick strip
// from u = 0 to the current u with a marker sphere at its marker's u and
// dots at the equal-u samples, the rest of the curve thin and grey, the
// control points and a Bézier's handle lines, and what is switched on at
// the markers. Laid out apart, each strip has a copy of the curve of its
// own, with its marker, dots and arrows; the control points and handle
// lines are drawn on the first copy alone, which stays where the scene
// has the curve, so that they are picked and dragged where they are. The
// viewer widget draws its frames through it, and so does whatever draws
// the view off screen, so that a picture shows what the view shows.
class SceneRenderer {
public:
  SceneRenderer(const LabScene *scene, const SceneGeometry *geometry, const StripView *view);
  SceneRenderer(const SceneRenderer &) = delete;
  SceneRenderer &operator=(const SceneRenderer &) = delete;

  // What one frame is drawn for.
  struct Frame {
    // Device pixels per logical pixel: the screen's factor, or a
    // picture's, which grows lines and dots with its size.
    float pixelScale = 1.0f;
    // The camera's, which arrows turn to, and the scene's radius, which
    // sizes their heads and the frame's axes.
    Vec3d viewDirection;
    double sceneRadius = 1.0;
    // The control points as the viewer holds them, and the frame that
    // carries the selected ones (each point follows it as it is drawn);
    // a Bézier's handles are drawn on lines to their ends.
    const std::vector<SelectableThing *> *points = nullptr;
    qglviewer::ManipulatedFrame *selectionFrame = nullptr;
    bool bezierHandles = false;
  };
  void draw(const Frame &frame);
  // The GL state the drawing expects, in a context of its own (a widget's
  // or one off screen), once: what the viewer library sets up in every
  // context it makes, blending and smoothing, and the near-white
  // background as the clear colour.
  static void setUpContext();
  // Deletes what draw() made in the current context (the dots' textures):
  // with that context current, before it goes.
  void releaseGL() { dotSprite_.release(); }
  static constexpr QRgb background = 0xfffafafa;
  // The control points alone, as draw() draws them (each under its name
  // when the viewer picks).
  void drawPoints(const Frame &frame);

  // What is drawn at the markers besides them; none at first. The
  // velocity dC(f(u))/du as an arrow from each marker, velocityScale times
  // its length; the tangential acceleration (d speed/du times the curve's
  // length, so in the velocity's units per u) as an arrow of its own
  // along the tangent, accelerationScale times its length; the Frenet
  // frame and the osculating circle at the marker of the view's reference
  // parameterization; and the trail of the markers' last places.
  struct Extras {
    bool velocity = false;
    bool acceleration = false;
    bool frame = false;
    bool trail = false;
  };
  static constexpr double velocityScale = 0.2;
  static constexpr double accelerationScale = 0.05;
  Extras &extras() { return extras_; }
  const Extras &extras() const { return extras_; }

  // The trail: at each of the last frames, oldest first, at most
  // trailLength of them, the scene's u and where each shown marker stood
  // (worked out once, as the frame is added: a marker with the same point
  // on every strip is a search along u). It goes stale with the scene or
  // the strips' view, which clear it.
  static constexpr int trailLength = 30;
  struct TrailStep {
    double u;
    std::array<Vec3f, parameterizationCount> at;
  };
  void addTrailU(double u);
  void clearTrail() { trail_.clear(); }
  const std::deque<TrailStep> &trail() const { return trail_; }

  // The box of the curve and its control points, and the move of each
  // copy of the curve: one, unmoved, side by side; apart, one for each
  // shown parameterization in their order.
  std::pair<Vec3f, Vec3f> curveBox();
  static std::pair<Vec3f, Vec3f> boxOf(const std::vector<Vec3f> &curve, const std::vector<Vec3f> &points);
  std::vector<Vec3f> copyOffsets();

  // An exercise's view, which hides what would give its answer away: the
  // control points, the dots and what is drawn at the markers always; the
  // strips (the thin curve alone), their colours (one grey) or the markers
  // as the question asks. The hover mark follows the pointer along the
  // curve; the guess stays where the student clicked.
  struct Exercise {
    bool active = false;
    bool strips = true;
    bool grey = false;
    bool markers = true;
    std::optional<Vec3f> hover;
    std::optional<Vec3f> guess;
  };
  Exercise &exercise() { return exercise_; }
  const Exercise &exercise() const { return exercise_; }
  static const QColor &guessColour();
  static const QColor &exerciseStripColour();
  // The bar across the curve at u = 0 in an exercise: its half length in
  // scene units (beyond the widest band of strips) and its width in
  // logical pixels.
  static constexpr float startMarkReach = 0.045f;
  static constexpr float startMarkWidth = 3.0f;
  static const QColor &startMarkColour();

  // The arrays the strips, the dots and the grey rest are drawn from.
  StripCache &stripCache() { return stripCache_; }

  // Sizes in scene units: a marker stands out from the strips beside it.
  static constexpr float markerRadius = 0.0125f;
  // The guess as large as the marker it is set against, so that both read
  // on a projector; the hover mark smaller, as it is not yet an answer.
  static constexpr float hoverRadius = 0.008f;
  static constexpr float guessRadius = markerRadius;
  // Sizes of the dots in logical pixels (the dark outline and the dot on
  // it): twice a strip's width and more, so that they can be counted on a
  // projector beside the strip they sit under.
  static constexpr float dotOutlineSize = 12.0f;
  static constexpr float dotSize = 8.0f;

private:
  void drawHandleLines(const Frame &frame);
  // end: the strip's point at t, where it ends between two vertices.
  void drawStrip(Parameterization p, double t, const Vec3f &end);
  void drawRest(double reach);
  void drawDots(Parameterization p, double u, float size);
  void drawSphere(const Vec3f &centre, float radius);
  // A line from a point with a head at its far end, turned to the camera.
  void drawArrow(const Frame &frame, const Vec3d &from, const Vec3d &along, float width);
  void drawMotionVectors(const Frame &frame, Parameterization p, double u);
  void drawFrenetFrame(const Frame &frame);
  // One copy of the curve: its grey rest and the strips on it.
  struct Shown;
  void drawCopy(const Frame &frame, const Shown *first, const Shown *last);
  void drawTrail(Parameterization p);
  // A strip's colour, or an exercise's one grey.
  QColor stripColour(Parameterization p) const;
  // The hover mark and the guess of an exercise.
  void drawExerciseMarks();
  void drawStartMark(float scale);

  const LabScene *scene_;
  const SceneGeometry *geometry_;
  const StripView *view_;
  StripCache stripCache_;
  DotSprite dotSprite_;
  Extras extras_;
  std::deque<TrailStep> trail_;
  Exercise exercise_;
};

#endif
