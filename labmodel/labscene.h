// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef CORVELIN_LABMODEL_LABSCENE_H
#define CORVELIN_LABMODEL_LABSCENE_H

#include "labmodel/scenestate.h"

#include <QMetaType>
#include <QObject>

// The one model of the Lab. Each setter checks its value (clamps it into
// range, ignores a value that is not a number), returns if nothing
// changes, stores it and emits its own signal, then changed(). Views
// listen; nobody else keeps a copy of this state.
class LabScene : public QObject {
  Q_OBJECT

public:
  enum Point { Start = 0, End = 1 };

  static constexpr double minExponent = 0.1;
  static constexpr double maxExponent = 5.0;
  static constexpr int minSampleCount = 2;
  static constexpr int maxSampleCount = 200;
  static constexpr double minPassSeconds = 1.0;
  static constexpr double maxPassSeconds = 20.0;
  // Each coordinate of a point stays within this distance of the origin:
  // far beyond any drag, near enough for single precision.
  static constexpr float pointLimit = 1000.0f;

  explicit LabScene(QObject *parent = nullptr);

  const SceneState &state() const { return state_; }
  CurveKind curve() const { return state_.curve; }
  Vec3f point(Point which) const;
  // The points the curve is drawn through or pulled by, in order along
  // it: the start, a Bézier's handles or a spline's inner points, the end.
  std::vector<Vec3f> curvePoints() const;
  const CurveShape &shape() const { return state_.shape; }
  // The scene's curve, worked out.
  LabCurve labCurve() const;
  bool isEnabled(Parameterization p) const;
  // The exponent of a parameterization whose formula has one.
  double exponent(Parameterization p) const { return state_.exponents[Parameterizations::indexOf(p)]; }
  // The cubic-bezier easing's handles, the named easing (an index into
  // namedEasings), and whether p eases the distance travelled.
  const BezierHandles &handles() const { return state_.handles; }
  int namedEasing() const { return state_.namedEasing; }
  bool isAlongDistance(Parameterization p) const { return state_.easingOf(p).alongDistance; }
  // What p's easing reads from the scene.
  EasingValues easingOf(Parameterization p) const { return state_.easingOf(p); }
  double u() const { return state_.u; }
  int sampleCount() const { return state_.sampleCount; }
  double passSeconds() const { return state_.passSeconds; }
  PlaybackMode playbackMode() const { return state_.playbackMode; }

public Q_SLOTS:
  void setCurve(CurveKind curve);
  void setPoint(LabScene::Point which, const Vec3f &position);
  void setPoints(const Vec3f &start, const Vec3f &end);
  // As many points as curvePoints() gives, in its order; a list of
  // another length is ignored.
  void setCurvePoints(const std::vector<Vec3f> &points);
  // A spline's inner points: a point more after curve point index (on the
  // segment after it, or before the end if index is the end) where the
  // curve already passes, so that it barely moves; and the inner points
  // among indices taken out. Nothing for another curve, beyond
  // maxInnerPoints, or where no inner point is named.
  void insertCurvePoint(int index);
  void removeCurvePoints(const std::vector<int> &indices);
  void resetPoints();
  void setEnabled(Parameterization p, bool on);
  void setExponent(Parameterization p, double exponent);
  // x1 and x2 into [0, 1], y1 and y2 into the range CubicBezierEasing
  // keeps; handles with a value that is not a number are ignored.
  void setHandles(const BezierHandles &handles);
  // An index out of range is ignored.
  void setNamedEasing(int index);
  // Ignored for a parameterization without the switch.
  void setAlongDistance(Parameterization p, bool on);
  void setU(double u);
  void setSampleCount(int count);
  void setPassSeconds(double seconds);
  void setPlaybackMode(PlaybackMode mode);
  // Every value at once (an opened scene, a reset), each checked as by its
  // setter and all stored first; then the signals of what changed, each
  // once, and one changed() if anything did.
  void setState(const SceneState &state);

Q_SIGNALS:
  void curveChanged(CurveKind curve);
  void pointsChanged();
  void parameterizationChanged(Parameterization p);
  void uChanged(double u);
  void sampleCountChanged(int count);
  void playbackSettingsChanged();
  void changed();

private:
  // Each stores its value, checked, and says whether it changed; the
  // setters and setState signal.
  bool storeCurve(CurveKind curve);
  bool storePoint(Vec3f &stored, const Vec3f &position);
  bool storePoints(const Vec3f &start, const Vec3f &end);
  bool storeShape(const CurveShape &shape);
  // A new shape for the curve kind and the points it has now: a Bézier's
  // handles bowing it, a spline's inner points winding about the line.
  CurveShape shapeFor(CurveKind curve) const;
  void announcePoints();
  bool storeEnabled(Parameterization p, bool on);
  bool storeExponent(Parameterization p, double exponent);
  bool storeHandles(const BezierHandles &handles);
  bool storeNamedEasing(int index);
  bool storeAlongDistance(Parameterization p, bool on);
  // Signals that p changed, then changed().
  void announceParameterization(Parameterization p);
  bool storeU(double u);
  bool storeSampleCount(int count);
  bool storePassSeconds(double seconds);
  bool storePlaybackMode(PlaybackMode mode);

  SceneState state_;
};

Q_DECLARE_METATYPE(CurveKind)
Q_DECLARE_METATYPE(Parameterization)
Q_DECLARE_METATYPE(PlaybackMode)

#endif
