// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "lab/settingstext.h"

namespace {

// The value of a digit in this base, or -1 when it is none.
int digitValue(QChar c, int base) {
  const ushort code = c.unicode();
  const int value = code >= '0' && code <= '9'   ? code - '0'
                    : code >= 'a' && code <= 'f' ? code - 'a' + 10
                    : code >= 'A' && code <= 'F' ? code - 'A' + 10
                                                 : -1;
  return value < base ? value : -1;
}

bool isHexDigit(QChar c) { return digitValue(c, 16) >= 0; }

QString hexEscape(QChar c) { return QStringLiteral("\\x") + QString::number(c.unicode(), 16); }

// Reads the escape whose letter is at `at`, leaving `at` on its last
// character: \n and its kind, \x and hex digits, \ and octal digits, or a
// backslash before any other character, which stands for that character.
QString unescaped(const QString &value, int &at) {
  const QChar letter = value[at];
  switch (letter.unicode()) {
  case 'a': return QStringLiteral("\a");
  case 'b': return QStringLiteral("\b");
  case 'f': return QStringLiteral("\f");
  case 'n': return QStringLiteral("\n");
  case 'r': return QStringLiteral("\r");
  case 't': return QStringLiteral("\t");
  case 'v': return QStringLiteral("\v");
  default: break;
  }
  const int base = letter == QLatin1Char('x') ? 16 : 8;
  if (base == 8 && digitValue(letter, base) < 0)
    return letter;
  // As many digits as follow, as the toolkit reads them (its writer, like
  // ours, escapes a digit that would follow one); past 16 bits the code
  // wraps, harmlessly.
  const int first = base == 16 ? at + 1 : at;
  int digit = first;
  uint code = 0;
  for (; digit < value.size() && digitValue(value[digit], base) >= 0; ++digit)
    code = code * uint(base) + uint(digitValue(value[digit], base));
  at = qMax(at, digit - 1);
  // \x with no digit stands for nothing.
  return digit == first ? QString() : QString(QChar(ushort(code)));
}

}  // namespace

namespace SettingsText {

QString escaped(const QString &text) {
  // A text starting with @ would be taken for a value of the toolkit's kinds.
  const QString plain = text.startsWith(QLatin1Char('@')) ? QLatin1Char('@') + text : text;
  QString result;
  bool afterHexEscape = false;
  for (const QChar c : plain) {
    if (afterHexEscape && isHexDigit(c)) {
      result += hexEscape(c);
      continue;
    }
    afterHexEscape = false;
    switch (c.unicode()) {
    case '\n': result += QStringLiteral("\\n"); break;
    case '\r': result += QStringLiteral("\\r"); break;
    case '\t': result += QStringLiteral("\\t"); break;
    case '"':
    case '\\': result += QLatin1Char('\\') + c; break;
    default:
      if (c.unicode() < 0x20 || c.unicode() == 0x7f) {
        result += hexEscape(c);
        afterHexEscape = true;
      } else {
        result += c;
      }
    }
  }
  const bool quoted = plain.contains(QLatin1Char(',')) ||
                      (!plain.isEmpty() && (plain.front().isSpace() || plain.back().isSpace()));
  return quoted ? QLatin1Char('"') + result + QLatin1Char('"') : result;
}

QString escapedList(const QStringList &texts) {
  QStringList items;
  for (const QString &text : texts)
    items << escaped(text);
  return items.join(QStringLiteral(", "));
}

std::optional<QStringList> texts(const QString &value) {
  // How the toolkit wrote an empty list.
  if (value.isEmpty() || value == QLatin1String("@Invalid()"))
    return QStringList();
  QStringList items;
  QString item;
  // Spaces outside quotes at the ends of an item are not part of it.
  int kept = 0;
  bool quoted = false;
  for (int at = 0; at < value.size(); ++at) {
    const QChar c = value[at];
    if (c == QLatin1Char('"')) {
      quoted = !quoted;
      kept = item.size();
    } else if (c == QLatin1Char(',') && !quoted) {
      items << item.left(kept);
      item.clear();
      kept = 0;
    } else if (c == QLatin1Char('\\') && at + 1 < value.size()) {
      item += unescaped(value, ++at);
      kept = item.size();
    } else if (c.isSpace() && !quoted) {
      if (kept > 0)
        item += c;
    } else {
      item += c;
      kept = item.size();
    }
  }
  items << item.left(kept);
  for (QString &text : items) {
    if (text.startsWith(QStringLiteral("@@")))
      text.remove(0, 1);
    else if (text.startsWith(QLatin1Char('@')))
      return std::nullopt;
  }
  return items;
}

}  // namespace SettingsText
