// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/pictures.h"

#include "app/legend.xpm"
#include "app/logo.xpm"

namespace Pictures {

QPixmap logo() { return QPixmap(logo_xpm); }
QPixmap legend() { return QPixmap(legend_xpm); }

}  // namespace Pictures
