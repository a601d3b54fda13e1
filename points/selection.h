// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef CORVELIN_POINTS_SELECTION_H
#define CORVELIN_POINTS_SELECTION_H

#include <QGLViewer/manipulatedFrame.h>

class SelectableThing;

// The selection is the points' selected flags; the selection frame sits on
// their centroid and carries them through the offsets recorded in it.
namespace Selection {

constexpr int thingCount = 2;

// Mean position of the selected points; the origin when none is selected.
qglviewer::Vec centroid(SelectableThing *const things[thingCount]);

// Moves the frame (not its orientation) onto the selection's centroid and
// records every selected entry's offset in it, so nothing jumps.
void recentre(SelectableThing *const things[thingCount],
              qglviewer::ManipulatedFrame *selectionFrame);

// Clears every flag; the frame and the offsets stay as they are.
void clear(SelectableThing *const things[thingCount]);

}  // namespace Selection

#endif
