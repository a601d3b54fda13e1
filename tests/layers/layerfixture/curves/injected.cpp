// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A geometry source that reaches up into the viewer.
#include "curves/vec3f.h"
#include "viewer/jviewer.h"
