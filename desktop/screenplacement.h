// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef CORVELIN_DESKTOP_SCREENPLACEMENT_H
#define CORVELIN_DESKTOP_SCREENPLACEMENT_H

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QVector>

// Where a window's frame may go on the desktop: rectangle arithmetic only,
// in the desktop's logical pixels. A frame is given by its top-left corner
// and its size, as a saved state holds them: they may lie anywhere, even
// where a QRect of them would overflow.
namespace ScreenPlacement {

// The frame moved, and shrunk where it is larger than the area, as little as
// needed to lie whole on the available area; never smaller than the
// minimum. A frame whose minimum does not fit keeps its top-left corner (and
// so its title bar) on the area.
QRect fitted(const QPoint &topLeft, const QSize &size, const QRect &available,
             const QSize &minimum);

// The index of the area holding the largest part of the frame; when none
// holds any of it, the area nearest to the frame's centre; -1 for no areas.
// Ties go to the earlier area (the primary screen comes first).
int bestArea(const QPoint &topLeft, const QSize &size, const QVector<QRect> &areas);

}  // namespace ScreenPlacement

#endif
