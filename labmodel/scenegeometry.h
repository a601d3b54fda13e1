// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef CORVELIN_LABMODEL_SCENEGEOMETRY_H
#define CORVELIN_LABMODEL_SCENEGEOMETRY_H

#include "curves/arclengthtable.h"
#include "curves/labcurve.h"
#include "labmodel/labscene.h"
#include "labmodel/motion.h"

#include <QObject>

// The scene's curve and its arc-length table, rebuilt at once when the
// curve or a point changes, and every parameterization evaluated on it.
class SceneGeometry : public QObject {
  Q_OBJECT

public:
  explicit SceneGeometry(const LabScene *scene, QObject *parent = nullptr);

  const LabCurve &curve() const { return curve_; }
  const ArcLengthTable &arcLengthTable() const { return arcLengthTable_; }

  // t = f(u) under the scene's current easing values, outside [0, 1]
  // where the easing overshoots; along the length, t = u on a curve of
  // zero length, and the nearer end where the eased fraction overshoots.
  double parameterAt(Parameterization p, double u) const;
  // Where the marker is: t, held at the nearer end while it is outside
  // the curve.
  double heldParameterAt(Parameterization p, double u) const;
  // The fraction of the curve's length reached at u (0 or 1 while t is
  // outside the curve).
  double fractionAt(Parameterization p, double u) const;
  // |dC/du| divided by the curve's length (1 everywhere for constant
  // speed, 0 while the marker holds at an end); infinite where it has no
  // bound.
  double speedAt(Parameterization p, double u) const;
  // Velocity, speed, tangential acceleration and the curve's frame at u,
  // from the curve's derivatives.
  Motion motionAt(Parameterization p, double u) const;
  // The smallest u in [0, 1] at which p reaches the curve's parameter t
  // (within 1e-12 of u); NaN where it never does.
  double firstUReaching(Parameterization p, double t) const;

Q_SIGNALS:
  // After a rebuild: the curve's shape or place changed.
  void geometryChanged();
  // After the rebuild for a curve of another kind, following
  // geometryChanged: listeners read the new curve whichever of them
  // listens to the scene first.
  void curveKindChanged();

private:
  // From the scene as it is now, then geometryChanged; nothing when the
  // curve and its points are those it was built from.
  void rebuild();
  // The table of the curve as it is now, quietly.
  void rebuildTable();

  const LabScene *scene_;
  LabCurve curve_;
  std::vector<Vec3f> curvePoints_;  // those curve_ was built from
  ArcLengthTable arcLengthTable_;
};

#endif
