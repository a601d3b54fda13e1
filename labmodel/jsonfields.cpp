// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "labmodel/jsonfields.h"

#include <charconv>
#include <cmath>

namespace {

// Turns parsed JSON values into checked C++ values, or throws InvalidField with a translated
// message. A JsonFields wraps one object and refuses unknown keys as soon as it is built. Its
// getters then fetch through operator[], which refuses a missing key, and test the kind of the
// value before its range or length. A nested object gets a JsonFields of its own, with a longer
// path, so that a message deep in the file still names the whole way down. Refusals end in
// refuse(), which throws, so the code after a check can rely on it having passed.
QString tr(const char *text) { return QCoreApplication::translate("JsonFields", text); }

// Worded to follow "not" in refuseKind: "u" must be a number, not a string.
QString kindOf(const QJsonValue &value) {
  switch (value.type()) {
  case QJsonValue::Null:
    return tr("null");
  case QJsonValue::Bool:
    return tr("true or false");
  case QJsonValue::Double:
    return tr("a number");
  case QJsonValue::String:
    return tr("a string");
  case QJsonValue::Array:
    return tr("a list");
  case QJsonValue::Object:
    return tr("an object");
  case QJsonValue::Undefined:
    break;
  }
  return tr("nothing");
}

// Characters that move the cursor, end a line or drive a terminal, and
// those that reorder the text around them when it is shown.
bool isControl(QChar c) {
  switch (c.category()) {
  case QChar::Other_Control:
  case QChar::Separator_Line:
  case QChar::Separator_Paragraph:
    return true;
  default:
    break;
  }
  // Direction controls share their category with format characters such as the zero-width joiner,
  // which may stay, so they are told apart by direction instead.
  switch (c.direction()) {
  case QChar::DirLRE:
  case QChar::DirRLE:
  case QChar::DirLRO:
  case QChar::DirRLO:
  case QChar::DirPDF:
  case QChar::DirLRI:
  case QChar::DirRLI:
  case QChar::DirFSI:
  case QChar::DirPDI:
    return true;
  default:
    return false;
  }
}

// "line", "loop", "helix"
QString quotedList(const QStringList &names) {
  QStringList quoted;
  for (const QString &name : names)
    quoted << JsonFields::quoted(name);
  return quoted.join(QStringLiteral(", "));
}

}  // namespace

JsonFields::JsonFields(const QJsonValue &value, const QString &path, const QStringList &known)
    : path_(path), object_(value.toObject()) {
  // toObject() gives an empty object for a value of another kind, which would pass the key check
  // below, so the kind is tested first.
  if (!value.isObject())
    refuseKind(value, path, tr("an object"));
  for (const QString &key : object_.keys())
    if (!known.contains(key))
      refuse(tr("unknown field %1").arg(quoted(pathOf(key))));
}

// An empty path stands for the top object, whose fields go without a leading dot.
QString JsonFields::pathOf(const QString &key) const {
  return path_.isEmpty() ? key : path_ + QLatin1Char('.') + key;
}

// A field that is present but null passes here; the kind check of the getter refuses it, as null
// rather than as missing.
QJsonValue JsonFields::operator[](const QString &key) const {
  if (!object_.contains(key))
    refuseMissing(pathOf(key));
  return object_.value(key);
}

JsonFields JsonFields::object(const QString &key, const QStringList &known) const {
  return JsonFields((*this)[key], pathOf(key), known);
}

double JsonFields::number(const QString &key, double low, double high, Low bound) const {
  return within(numberAt((*this)[key], pathOf(key)), pathOf(key), low, high, bound);
}

int JsonFields::wholeNumber(const QString &key, int low, int high) const {
  // The cast comes last: 2.5 is refused as not whole and 1e12 by the range, so what reaches it
  // fits an int, as low and high do.
  return static_cast<int>(
      within(whole(numberAt((*this)[key], pathOf(key)), pathOf(key)), pathOf(key), low, high));
}

bool JsonFields::boolean(const QString &key) const {
  const QJsonValue value = (*this)[key];
  if (!value.isBool())
    refuseKind(value, pathOf(key), tr("true or false"));
  return value.toBool();
}

QString JsonFields::text(const QString &key) const {
  const QJsonValue value = (*this)[key];
  if (!value.isString())
    refuseKind(value, pathOf(key), tr("a string"));
  return value.toString();
}

// The comparison is exact, case included. The index follows the order of names, so reordering that
// list changes what callers get.
int JsonFields::choice(const QString &key, const QStringList &names) const {
  const QString value = text(key);
  const int index = names.indexOf(value);
  // All three texts go in by one arg() call, so a "%2" inside the file's own value is not taken
  // for a placeholder.
  if (index < 0)
    refuse(tr("%1 is %2; it must be one of %3").arg(quoted(pathOf(key)), quoted(value), quotedList(names)));
  return index;
}

QJsonArray JsonFields::list(const QString &key, int fewest, int most, const QString &itemsName) const {
  const QJsonValue value = (*this)[key];
  const QString path = pathOf(key);
  // One wording serves both refusals below, of another kind and of a wrong length.
  const QString expected = fewest == most ? tr("a list of %1 %2").arg(fewest).arg(itemsName)
                                          : tr("a list of %1 to %2 %3").arg(fewest).arg(most).arg(itemsName);
  if (!value.isArray())
    refuseKind(value, path, expected);
  const QJsonArray items = value.toArray();
  if (items.size() < fewest || items.size() > most)
    refuse(tr("%1 must be %2, not of %3").arg(quoted(path), expected).arg(items.size()));
  return items;
}

void JsonFields::refuse(const QString &reason) { throw InvalidField{reason}; }

void JsonFields::refuseMissing(const QString &path) {
  refuse(tr("missing field %1").arg(quoted(path)));
}

void JsonFields::refuseKind(const QJsonValue &value, const QString &path, const QString &expected) {
  refuse(tr("%1 must be %2, not %3").arg(quoted(path), expected, kindOf(value)));
}

double JsonFields::numberAt(const QJsonValue &value, const QString &path) {
  if (!value.isDouble())
    refuseKind(value, path, tr("a number"));
  return value.toDouble();
}

// The high end is included in either case; with low 0, a value of 0 passes as Included and is
// refused as Excluded. NaN fails both comparisons with low and so is refused too.
double JsonFields::within(double value, const QString &path, double low, double high, Low bound) {
  const bool above = bound == Low::Included ? value >= low : value > low;
  if (!above || value > high)
    refuse((bound == Low::Included ? tr("%1 is %2; it must be from %3 to %4")
                                   : tr("%1 is %2; it must be above %3 and at most %4"))
               .arg(quoted(path), numberText(value), numberText(low), numberText(high)));
  return value;
}

// An infinity equals its own floor and passes; it takes a range check to refuse it.
double JsonFields::whole(double value, const QString &path) {
  if (value != std::floor(value))
    refuse(tr("%1 is %2; it must be a whole number").arg(quoted(path), numberText(value)));
  return value;
}

QString JsonFields::quoted(const QString &text) {
  QString escaped = text;
  // Backslashes are doubled before quotes are escaped, and controls come last; in another order
  // the backslashes added by one step would be doubled by the next.
  escaped.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('"'), QLatin1String("\\\""));
  return QLatin1Char('"') + escapedControls(escaped) + QLatin1Char('"');
}

QString JsonFields::escapedControls(const QString &text) {
  // The control characters that JSON escapes by a letter, and the letters.
  static const QString lettered = QStringLiteral("\b\f\n\r\t");
  static const char letters[] = "bfnrt";
  QString escaped;
  for (const QChar c : text) {
    // The two strings pair up by position: a tab is at index 4 of lettered, so it is written as a
    // backslash and letters[4], a t.
    if (!isControl(c))
      escaped += c;
    else if (const int k = lettered.indexOf(c); k >= 0)
      escaped.append(QLatin1Char('\\')).append(QLatin1Char(letters[k]));
    else
      escaped += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
  }
  return escaped;
}

QString JsonFields::numberText(double value) {
  char text[32];
  // to_chars writes no closing zero, so the length comes from its end pointer. The longest
  // shortest form of a double has 24 characters, so 32 are enough.
  const auto written = std::to_chars(text, text + sizeof text, value);
  return QString::fromLatin1(text, static_cast<int>(written.ptr - text));
}
