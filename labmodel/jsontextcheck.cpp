// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "labmodel/jsontextcheck.h"

#include "labmodel/jsonfields.h"

#include <QCoreApplication>
#include <QSet>

#include <cstring>
#include <vector>

namespace {

QString tr(const char *text) { return QCoreApplication::translate("JsonTextCheck", text); }

// An object or a list that is open at the current place in the text.
struct Container {
  bool isObject;
  // In an object: the next string is a field's name.
  bool expectsName;
  // In a list: the item being read.
  int index;
  // In an object: the field being read, and every name read so far.
  QString name;
  QSet<QString> names;
};

int hexDigit(char c) {
  if (c >= '0' && c <= '9')
    return c - '0';
  if (c >= 'a' && c <= 'f')
    return c - 'a' + 10;
  if (c >= 'A' && c <= 'F')
    return c - 'A' + 10;
  return -1;
}

// The string whose opening quote is just before `at`, its escapes undone,
// into `value` if one is given; `at` ends after the closing quote, or at
// the end of an unterminated string. Bad escapes are kept as they are: the
// parser refuses them.
void readString(const QByteArray &text, int &at, QString *value) {
  int run = at;  // the start of the bytes since the last escape
  const auto flush = [&](int end) {
    if (value)
      *value += QString::fromUtf8(text.constData() + run, end - run);
  };
  while (at < text.size()) {
    const char c = text[at];
    if (c == '"') {
      flush(at++);
      return;
    }
    if (c != '\\') {
      ++at;
      continue;
    }
    flush(at);
    if (++at == text.size())
      return;
    const char escape = text[at++];
    static const char shortEscapes[] = "bfnrt", shortMeanings[] = "\b\f\n\r\t";
    QChar unescaped = QLatin1Char(escape);
    if (const char *shortEscape = escape ? std::strchr(shortEscapes, escape) : nullptr) {
      unescaped = QLatin1Char(shortMeanings[shortEscape - shortEscapes]);
    } else if (escape == 'u') {
      // One UTF-16 unit, as the parser reads it: a surrogate pair is two.
      int unit = 0, digits = 0;
      for (; digits < 4 && at < text.size() && hexDigit(text[at]) >= 0; ++digits)
        unit = unit * 16 + hexDigit(text[at++]);
      if (digits == 4)
        unescaped = QChar(static_cast<ushort>(unit));
    }
    if (value)
      *value += unescaped;
    run = at;
  }
  flush(at);
}

// The path from the top of the field `name` in the innermost container.
QString pathOf(const std::vector<Container> &open, const QString &name) {
  QString path;
  for (std::size_t k = 0; k + 1 < open.size(); ++k) {
    if (!open[k].isObject)
      path += QStringLiteral("[%1]").arg(open[k].index);
    else
      path += (path.isEmpty() ? QString() : QStringLiteral(".")) + open[k].name;
  }
  return path.isEmpty() ? name : path + QLatin1Char('.') + name;
}

}  // namespace

namespace JsonTextCheck {

QString refusal(const QByteArray &text, int maxDepth) {
  std::vector<Container> open;
  for (int at = 0; at < text.size();) {
    switch (text[at++]) {
    case '"': {
      if (open.empty() || !open.back().expectsName) {
        readString(text, at, nullptr);
        break;
      }
      Container &object = open.back();
      object.expectsName = false;
      object.name.clear();
      readString(text, at, &object.name);
      if (object.names.contains(object.name))
        return tr("%1 is given twice").arg(JsonFields::quoted(pathOf(open, object.name)));
      object.names.insert(object.name);
      break;
    }
    case '{':
    case '[':
      if (static_cast<int>(open.size()) == maxDepth)
        return tr("nested more than %1 levels deep").arg(maxDepth);
      open.push_back({text[at - 1] == '{', text[at - 1] == '{', 0, QString(), {}});
      break;
    case '}':
    case ']':
      if (!open.empty())
        open.pop_back();
      break;
    case ',':
      if (!open.empty()) {
        if (open.back().isObject)
          open.back().expectsName = true;
        else
          ++open.back().index;
      }
      break;
    default:
      break;
    }
  }
  return QString();
}

}  // namespace JsonTextCheck
