// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef CORVELIN_LAB_SCENERENDERER_H
#define CORVELIN_LAB_SCENERENDERER_H

#include "curves/vec3d.h"
#include "labmodel/labscene.h"
#include "labmodel/scenegeometry.h"
#include "labmodel/stripcache.h"

#include <QColor>

#include <memory>
#include <optional>
#include <vector>

struct GLUquadric;
class SelectableThing;
namespace qglviewer {
class ManipulatedFrame;
}

// The scene's drawing, in the current GL context under the matrices set
// for it: each enabled parameterization as a thick strip from u = 0 to
// the current u with a marker sphere at u and dots at the equal-u
// samples, the rest of the curve thin and grey, the control points and a
// Bézier's handle lines, and what is switched on at the markers. The
// viewer widget draws its frames through it, and so does whatever draws
// the view off screen, so that a picture shows what the view shows.
class SceneRenderer {
public:
  SceneRenderer(const LabScene *scene, const SceneGeometry *geometry);
  ~SceneRenderer();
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
  static constexpr QRgb background = 0xfffafafa;
  // The control points alone, as draw() draws them (each under its name
  // when the viewer picks).
  void drawPoints(const Frame &frame);

  // What is drawn at the markers besides them; none at first. The
  // velocity dC(f(u))/du as an arrow from each marker, velocityScale times
  // its length; the tangential acceleration (d speed/du times the curve's
  // length, so in the velocity's units per u) as an arrow of its own
  // along the tangent, accelerationScale times its length; the Frenet
  // frame and the osculating circle at the marker of one parameterization;
  // and every other marker moved to that marker's point of the curve (at
  // the smallest u at which it gets there).
  struct Extras {
    bool velocity = false;
    bool acceleration = false;
    bool frame = false;
    bool samePoint = false;
    Parameterization frameOf = Parameterization::ConstantSpeed;
  };
  static constexpr double velocityScale = 0.2;
  static constexpr double accelerationScale = 0.05;
  Extras &extras() { return extras_; }
  const Extras &extras() const { return extras_; }
  // Where p's marker stands: u itself, or with the same point on every
  // strip, the first u at which p reaches the frame's point.
  double markerU(Parameterization p) const;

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
  // The hover mark and the guess of an exercise.
  void drawExerciseMarks();
  void drawStartMark(float scale);

  const LabScene *scene_;
  const SceneGeometry *geometry_;
  StripCache stripCache_;
  std::unique_ptr<GLUquadric, void (*)(GLUquadric *)> quadric_;
  Extras extras_;
  Exercise exercise_;
};

#endif
