// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef CORVELIN_LABMODEL_JSONTEXTCHECK_H
#define CORVELIN_LABMODEL_JSONTEXTCHECK_H

#include <QByteArray>
#include <QString>

// What the toolkit's JSON parser must not be given, found in one pass over
// the text before it is parsed: nesting deeper than a limit, which the
// parser would descend into, and a name given twice in one object. JSON
// leaves open which of the two values counts (Qt takes the last one
// silently, and leaks the whole document while doing so), so a file whose
// author edited the other one would open as a scene they did not make.
namespace JsonTextCheck {

// Why the text is refused (one phrase naming the field by its path from
// the top, "points.start"), or an empty string. Names are compared with
// their escapes undone: "sa\u006dples" is "samples". Text that is not JSON
// may pass; the parser refuses it.
QString refusal(const QByteArray &text, int maxDepth);

}  // namespace JsonTextCheck

#endif
