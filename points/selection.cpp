// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "points/selection.h"

#include "points/selectablething.h"
#include "points/vecconversion.h"

namespace Selection {

namespace {
bool isSelectedPoint(SelectableThing *thing) {
  return thing != nullptr && thing->isPoint() && thing->selected;
}
}  // namespace

qglviewer::Vec centroid(SelectableThing *const things[thingCount]) {
  Vec3f sum;
  float count = 0.0f;
  for (int k = 0; k < thingCount; ++k) {
    if (isSelectedPoint(things[k])) {
      sum = sum + toVec3f(things[k]->position());
      count += 1.0f;
    }
  }
  if (count > 0.0f)
    return toVec(Vec3f(sum.x / count, sum.y / count, sum.z / count));
  return qglviewer::Vec(0.0, 0.0, 0.0);
}

void recentre(SelectableThing *const things[thingCount],
              qglviewer::ManipulatedFrame *selectionFrame) {
  selectionFrame->setPosition(centroid(things));
  for (int k = 0; k < thingCount; ++k) {
    if (isSelectedPoint(things[k]))
      things[k]->offsetFrame.setPosition(
          selectionFrame->coordinatesOf(things[k]->position()));
  }
}

void clear(SelectableThing *const things[thingCount]) {
  for (int k = 0; k < thingCount; ++k) {
    if (things[k] != nullptr)
      things[k]->selected = false;
  }
}

}  // namespace Selection
