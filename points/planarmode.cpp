// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "points/planarmode.h"

#include "points/selectablething.h"
#include "points/selection.h"

#include <QGLViewer/quaternion.h>

namespace PlanarMode {

// Entering puts the camera at (0, 0, 1) with the identity orientation, looking down negative z,
// and flattens the things before it measures the selection. Leaving swaps the projection and both
// constraints but moves nothing, so flattened points keep z = 0.
void enter(qglviewer::Camera *camera, qglviewer::Constraint *lockedCamera,
           Selection::Things things,
           qglviewer::ManipulatedFrame *selectionFrame,
           qglviewer::Constraint *plane) {
  camera->setType(qglviewer::Camera::ORTHOGRAPHIC);
  camera->frame()->setPosition(qglviewer::Vec(0.0, 0.0, 1.0));
  camera->setOrientation(qglviewer::Quaternion(0.0, 0.0, 0.0, 1.0));
  camera->frame()->setConstraint(lockedCamera);
  for (SelectableThing *thing : things) {
    const qglviewer::Vec p = thing->position();
    thing->frame.setPosition(qglviewer::Vec(p.x, p.y, 0.0));
  }
  selectionFrame->setConstraint(plane);
  // Must follow the flattening: offsets measured from the old positions would lift selected points
  // back to their old z at the next draw.
  Selection::recentre(things, selectionFrame);
}

void leave(qglviewer::Camera *camera, qglviewer::Constraint *freeCamera,
           qglviewer::ManipulatedFrame *selectionFrame,
           qglviewer::Constraint *free) {
  camera->setType(qglviewer::Camera::PERSPECTIVE);
  camera->frame()->setConstraint(freeCamera);
  selectionFrame->setConstraint(free);
}

}  // namespace PlanarMode
