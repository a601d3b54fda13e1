// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The window may use every layer of the Lab below it.
#include "labexport/animationwriter.h"
#include "labmodel/labscene.h"
#include <QWidget>
