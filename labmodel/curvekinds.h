// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef CORVELIN_LABMODEL_CURVEKINDS_H
#define CORVELIN_LABMODEL_CURVEKINDS_H

#include "curves/curvekind.h"

#include <QString>

// The curve kinds the Lab offers, in the side panel's order, one row each:
// the side panel and scene files are built from the rows. The curve itself
// is worked out in curves/ (LabCurve).
struct CurveKindRow {
  CurveKind kind;
  // Its name in scene files and the start of its button's object name.
  const char *key;
  const char *name;  // as the window shows it
  // How many points it has besides its two ends, at least and at most:
  // a Bézier's two handles, a spline's inner points.
  int fewestInnerPoints;
  int mostInnerPoints;
};

namespace CurveKinds {

constexpr int count = 5;

const CurveKindRow &row(CurveKind kind);
constexpr CurveKind at(int index) { return static_cast<CurveKind>(index); }
constexpr int indexOf(CurveKind kind) { return static_cast<int>(kind); }

QString key(CurveKind kind);
QString name(CurveKind kind);

}  // namespace CurveKinds

#endif
