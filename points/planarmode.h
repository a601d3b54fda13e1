// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef CORVELIN_POINTS_PLANARMODE_H
#define CORVELIN_POINTS_PLANARMODE_H

#include <QGLViewer/camera.h>
#include <QGLViewer/manipulatedCameraFrame.h>
#include <QGLViewer/constraint.h>
#include <QGLViewer/manipulatedFrame.h>

#include "points/selection.h"

class SelectableThing;

// Switching the planar mode: an orthographic camera along world Z that may
// not turn, the points flattened onto z = 0, the selection frame held to
// its plane. Leaving restores only the camera type and free constraints.
namespace PlanarMode {

void enter(qglviewer::Camera *camera, qglviewer::Constraint *lockedCamera,
           Selection::Things things,
           qglviewer::ManipulatedFrame *selectionFrame,
           qglviewer::Constraint *plane);

void leave(qglviewer::Camera *camera, qglviewer::Constraint *freeCamera,
           qglviewer::ManipulatedFrame *selectionFrame,
           qglviewer::Constraint *free);

}  // namespace PlanarMode

#endif
