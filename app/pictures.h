// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef CORVELIN_APP_PICTURES_H
#define CORVELIN_APP_PICTURES_H

#include <QPixmap>

// The pictures compiled into the program: no image file is read at run time.
namespace Pictures {

QPixmap logo();    // 200 x 96, top of the control column
QPixmap legend();  // 559 x 32, the strips' colours under the slider

}  // namespace Pictures

#endif
