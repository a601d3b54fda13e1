// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "points/selection.h"

#include "points/selectablething.h"
#include "points/vecconversion.h"

namespace Selection {

namespace {
// Turns the selected flags into a frame position and per-point offsets, which a selected point's
// draw reads back to place itself. This one test decides what counts, so null entries and
// non-points stay out of the centroid, the offsets and the index list.
bool isSelectedPoint(SelectableThing *thing) {
  return thing != nullptr && thing->isPoint() && thing->selected;
}
}  // namespace

qglviewer::Vec centroid(Things things) {
  Vec3f sum;
  float count = 0.0f;
  for (SelectableThing *thing : things) {
    if (isSelectedPoint(thing)) {
      sum = sum + toVec3f(thing->position());
      count += 1.0f;
    }
  }
  if (count > 0.0f)
    return toVec(Vec3f(sum.x / count, sum.y / count, sum.z / count));
  return qglviewer::Vec(0.0, 0.0, 0.0);
}

void recentre(Things things, qglviewer::ManipulatedFrame *selectionFrame) {
  selectionFrame->setPosition(centroid(things));
  for (SelectableThing *thing : things) {
    // The offset is in the frame's own, possibly turned, axes; it is taken after the frame has
    // moved, or the point would jump by that move.
    if (isSelectedPoint(thing))
      thing->offsetFrame.setPosition(selectionFrame->coordinatesOf(thing->position()));
  }
}

void clear(Things things) {
  for (SelectableThing *thing : things) {
    if (thing != nullptr)
      thing->selected = false;
  }
}

void pick(Things things, int name, qglviewer::ManipulatedFrame *selectionFrame) {
  if (name >= 0 && name < things.size()) {
    SelectableThing *thing = things.begin()[name];
    thing->selected = !thing->selected;
    // Deselecting moves the centroid too: with x = 0 and x = 1 selected the frame sits at 0.5, and
    // dropping the second takes it to 0.
    recentre(things, selectionFrame);
  } else {
    clear(things);
  }
}

std::vector<int> selected(Things things) {
  std::vector<int> indices;
  for (int k = 0; k < things.size(); ++k) {
    if (isSelectedPoint(things.begin()[k]))
      indices.push_back(k);
  }
  return indices;
}

}  // namespace Selection
