// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "labmodel/curvekinds.h"

#include "curves/catmullromspline.h"

#include <QCoreApplication>

#include <array>

namespace {

// Keeps one row per curve kind and finds it by the kind's numeric value, without a search, so the
// rows must stand in the order of CurveKind's values and a kind must lie within 0..4.
const std::array<CurveKindRow, CurveKinds::count> rows{{
    {CurveKind::Line, "line", QT_TRANSLATE_NOOP("CurveKinds", "Line"), 0, 0},
    {CurveKind::Loop, "loop", QT_TRANSLATE_NOOP("CurveKinds", "Loop"), 0, 0},
    {CurveKind::Helix, "helix", QT_TRANSLATE_NOOP("CurveKinds", "3D Helix"), 0, 0},
    {CurveKind::Bezier, "bezier", QT_TRANSLATE_NOOP("CurveKinds", "Bézier"), 2, 2},
    {CurveKind::Spline, "spline", QT_TRANSLATE_NOOP("CurveKinds", "Spline"), 0,
     CatmullRomSpline::maxInnerPoints},
}};

}  // namespace

namespace CurveKinds {

const CurveKindRow &row(CurveKind kind) { return rows[static_cast<std::size_t>(indexOf(kind))]; }

QString key(CurveKind kind) { return QLatin1String(row(kind).key); }

// Translated at each call, so a change of language shows; the context must match the one the rows
// are marked with.
QString name(CurveKind kind) { return QCoreApplication::translate("CurveKinds", row(kind).name); }

}  // namespace CurveKinds
