// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef CORVELIN_DESKTOP_HIGHDPI_H
#define CORVELIN_DESKTOP_HIGHDPI_H

namespace HighDpi {

// Widget places and sizes are logical pixels at any screen scale factor,
// unrounded (1.25 stays 1.25). Call before the application object exists.
void enableScaling();

}  // namespace HighDpi

#endif
