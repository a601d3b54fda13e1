// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef CORVELIN_VIEWER_HELPPAGE_H
#define CORVELIN_VIEWER_HELPPAGE_H

#include <QString>

// The HTML page of the viewer's help window.
namespace HelpPage {

QString text();

}  // namespace HelpPage

#endif
