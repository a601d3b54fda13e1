// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef CORVELIN_LAB_SETTINGSTEXT_H
#define CORVELIN_LAB_SETTINGSTEXT_H

#include <QString>
#include <QStringList>

#include <optional>

// How a text, or a list of texts, is written as the value of a settings
// line, in the quoting and escapes the toolkit's own INI files use, so that
// settings written as plain text before read the same: "..." around a text
// with a comma or spaces at its ends, a backslash before a quote, a
// backslash or a control character (\n, \x1b), and ", " between the items
// of a list. Beyond ASCII the text is written as it is (the file is UTF-8).
//
// A value that the toolkit would decode as one of its own kinds
// (@ByteArray(...), @Variant(...), @Rect(...)) is never decoded: its bytes
// are whatever the file says, such as a list of 2^31-1 items.
namespace SettingsText {

QString escaped(const QString &text);
QString escapedList(const QStringList &texts);

// The texts of a value as written, in order: none for an empty value, one
// for a plain text. Nothing when an item is of one of the toolkit's own
// kinds.
std::optional<QStringList> texts(const QString &value);

}  // namespace SettingsText

#endif
