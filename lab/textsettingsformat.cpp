// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "lab/textsettingsformat.h"

#include <QIODevice>
#include <QStringList>
#include <QTextCodec>

namespace {

// Keys outside any section, as QSettings names them without a group.
const QString topSection = QStringLiteral("General");

bool isSection(const QString &line) {
  return line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'));
}

}  // namespace

QSettings::Format TextSettingsFormat::format() {
  static const QSettings::Format registered =
      QSettings::registerFormat(QStringLiteral("conf"), &TextSettingsFormat::read, &TextSettingsFormat::write);
  return registered;
}

bool TextSettingsFormat::isText(const QByteArray &bytes) {
  if (bytes.contains('\0'))
    return false;
  QTextCodec::ConverterState state;
  QTextCodec::codecForName("UTF-8")->toUnicode(bytes.constData(), bytes.size(), &state);
  return state.invalidChars == 0;
}

bool TextSettingsFormat::read(QIODevice &device, QSettings::SettingsMap &values) {
  // The file may have changed since the Lab first looked at it: QSettings
  // reads it again before each write.
  const QByteArray bytes = device.read(maxFileSize + 1);
  if (bytes.size() > maxFileSize || !isText(bytes))
    return false;
  QString section;
  // The decoder drops the byte order mark some editors begin a file with.
  const QStringList lines = QString::fromUtf8(bytes).split(QLatin1Char('\n'));
  for (const QString &line : lines) {
    const QString trimmed = line.trimmed();
    if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char(';')) || trimmed.startsWith(QLatin1Char('#')))
      continue;
    if (trimmed.startsWith(QLatin1Char('['))) {
      section = trimmed.mid(1, trimmed.size() - 2).trimmed();
      if (!isSection(trimmed) || section.isEmpty())
        return false;
      continue;
    }
    const int equals = trimmed.indexOf(QLatin1Char('='));
    const QString key = trimmed.left(equals).trimmed();
    if (equals < 0 || key.isEmpty())
      return false;
    const QString name = section.isEmpty() || section == topSection ? key : section + QLatin1Char('/') + key;
    values.insert(name, trimmed.mid(equals + 1).trimmed());
  }
  return true;
}

bool TextSettingsFormat::write(QIODevice &device, const QSettings::SettingsMap &values) {
  // Grouped by section, keys outside any first, each section in key order.
  QMap<QString, QStringList> sections;
  for (auto value = values.cbegin(); value != values.cend(); ++value) {
    // Only text is ever set, and none with a line break: a value that
    // escaped that would be written as something else.
    const QString text = value->toString();
    if (value->type() != QVariant::String || text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r')))
      return false;
    const int slash = value.key().indexOf(QLatin1Char('/'));
    const QString section = slash < 0 ? topSection : value.key().left(slash);
    sections[section] << value.key().mid(slash + 1) + QLatin1Char('=') + text;
  }
  QStringList blocks;
  if (sections.contains(topSection))
    blocks << QStringLiteral("[%1]\n%2\n").arg(topSection, sections.take(topSection).join(QLatin1Char('\n')));
  for (auto section = sections.cbegin(); section != sections.cend(); ++section)
    blocks << QStringLiteral("[%1]\n%2\n").arg(section.key(), section->join(QLatin1Char('\n')));
  const QByteArray bytes = blocks.join(QLatin1Char('\n')).toUtf8();
  return device.write(bytes) == bytes.size();
}
