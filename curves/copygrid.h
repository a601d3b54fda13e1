// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef CORVELIN_CURVES_COPYGRID_H
#define CORVELIN_CURVES_COPYGRID_H

#include "curves/vec3f.h"

// Where copies of one curve lie apart in a plane of z: up to three in a
// row, more in a grid about as wide as it is high, filled a row at a time
// from the left, top row first. Copy 0 stays where the curve is, so that
// its points are where the scene has them; the others move right and
// down by the box's width and height and a gap of a quarter of the
// larger of the two.
namespace CopyGrid {

int columns(int count);

// The move of copy (0 .. count - 1) of a curve held in the box from low
// to high.
Vec3f offset(int copy, int count, const Vec3f &low, const Vec3f &high);

}  // namespace CopyGrid

#endif
