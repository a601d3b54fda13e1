// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef CORVELIN_LABMODEL_CURVEPICK_H
#define CORVELIN_LABMODEL_CURVEPICK_H

#include <optional>
#include <vector>

// The point of a drawn curve that a click on the screen means: the curve
// as its vertices appear on the screen, in pixels, with their depth (0
// nearest the camera), at t = k / (vertices - 1). Of the points of the
// drawn line within a radius of the click, the nearest on each pass of the
// curve under it; where it passes there more than once (a loop seen edge
// on, a helix's turns), the pass nearest the camera.
namespace CurvePick {

struct ScreenPoint {
  double x, y, depth;
};

// The t of the point picked, or nullopt where the line passes no nearer
// than the radius.
std::optional<double> pick(const std::vector<ScreenPoint> &vertices, double x, double y, double radius);

}  // namespace CurvePick

#endif
