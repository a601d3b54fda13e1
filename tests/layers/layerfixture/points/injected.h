// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A points header that reaches up into the application.
#include "curves/vec3f.h"
#include "points/tdpoint.h"
  #  include <app/viewerinterface.h>
