// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Includes of its own layer and of the layers below are fine.
#include "curves/curvegeometry.h"
#include "points/selection.h"
#include <QGLViewer/vec.h>
