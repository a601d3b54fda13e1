// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "labmodel/curvekinds.h"

#include <QCoreApplication>

#include <array>

namespace {

const std::array<CurveKindRow, CurveKinds::count> rows{{
    {CurveKind::Line, "line", QT_TRANSLATE_NOOP("CurveKinds", "Line"), 2},
    {CurveKind::Loop, "loop", QT_TRANSLATE_NOOP("CurveKinds", "Loop"), 2},
    {CurveKind::Helix, "helix", QT_TRANSLATE_NOOP("CurveKinds", "3D Helix"), 2},
}};

}  // namespace

namespace CurveKinds {

const CurveKindRow &row(CurveKind kind) { return rows[static_cast<std::size_t>(indexOf(kind))]; }

QString key(CurveKind kind) { return QLatin1String(row(kind).key); }

QString name(CurveKind kind) { return QCoreApplication::translate("CurveKinds", row(kind).name); }

}  // namespace CurveKinds
