// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef CORVELIN_LAB_TEXTSETTINGSFORMAT_H
#define CORVELIN_LAB_TEXTSETTINGSFORMAT_H

#include <QByteArray>
#include <QSettings>

class QIODevice;

// The Lab's settings file for QSettings: INI-like lines of UTF-8 text,
// "[section]" and "key=value", in which every value stays the text it is.
// The toolkit's own INI format decodes a value such as @Variant(...) on the
// first read of any key, and a 64-byte line can make it build a list of
// 2^31-1 items; here nothing is decoded, so what a value means is for the
// caller to check (SettingsText), and a key nobody reads is written back as
// it was found.
//
// A file that is not UTF-8 text, holds a NUL or is over the size cap, a
// line that is neither a section nor a key with '=', and an empty section
// or key name, make the whole file a format error (QSettings::FormatError).
class TextSettingsFormat {
public:
  // Beyond this a settings file is damaged: ours is a few hundred bytes.
  static constexpr qint64 maxFileSize = 1 << 20;

  // Registered with QSettings on first use.
  static QSettings::Format format();

  // Whether the bytes are UTF-8 text without a NUL.
  static bool isText(const QByteArray &bytes);

private:
  static bool read(QIODevice &device, QSettings::SettingsMap &values);
  static bool write(QIODevice &device, const QSettings::SettingsMap &values);
};

#endif
