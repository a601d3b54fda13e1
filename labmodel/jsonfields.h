// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef CORVELIN_LABMODEL_JSONFIELDS_H
#define CORVELIN_LABMODEL_JSONFIELDS_H

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QStringList>

#include <array>
#include <cstddef>

// A file's value that cannot be used; the reason names the field. Thrown
// by the checks of JsonFields, caught where the file is read.
struct InvalidField {
  QString reason;
};

// One object of a JSON file: a JSON object with no fields but the known
// ones, its fields named by their path from the top ("points.start"). Each
// value is checked as it is taken; one that is missing, of another kind or
// out of range throws InvalidField.
class JsonFields {
  Q_DECLARE_TR_FUNCTIONS(JsonFields)

public:
  enum class Low { Included, Excluded };

  JsonFields(const QJsonValue &value, const QString &path, const QStringList &known);

  QString pathOf(const QString &key) const;
  bool has(const QString &key) const { return object_.contains(key); }
  QJsonValue operator[](const QString &key) const;

  JsonFields object(const QString &key, const QStringList &known) const;
  double number(const QString &key, double low, double high, Low bound = Low::Included) const;
  int wholeNumber(const QString &key, int low, int high) const;
  bool boolean(const QString &key) const;
  QString text(const QString &key) const;
  // The index of the value among the names.
  int choice(const QString &key, const QStringList &names) const;

  template <std::size_t N>
  std::array<double, N> numbers(const QString &key, double low, double high) const {
    return numbersAt<N>((*this)[key], pathOf(key), low, high);
  }
  // A list of fewest to most items, each to be checked by the caller.
  QJsonArray list(const QString &key, int fewest, int most, const QString &itemsName) const;

  // The same checks for a value outside an object's fields.
  template <std::size_t N>
  static std::array<double, N> numbersAt(const QJsonValue &value, const QString &path, double low,
                                         double high) {
    const QString expected = tr("a list of %1 numbers").arg(N);
    if (!value.isArray())
      refuseKind(value, path, expected);
    const QJsonArray items = value.toArray();
    if (items.size() != static_cast<int>(N))
      refuse(tr("%1 must be %2, not of %3").arg(quoted(path), expected).arg(items.size()));
    std::array<double, N> result;
    for (std::size_t k = 0; k < N; ++k) {
      const QString itemPath = QStringLiteral("%1[%2]").arg(path).arg(k);
      result[k] = within(numberAt(items[static_cast<int>(k)], itemPath), itemPath, low, high);
    }
    return result;
  }
  [[noreturn]] static void refuse(const QString &reason);
  [[noreturn]] static void refuseMissing(const QString &path);
  static double numberAt(const QJsonValue &value, const QString &path);
  static double whole(double value, const QString &path);
  // The text as a JSON string: in quotes, with its quotes, backslashes and
  // control characters escaped.
  static QString quoted(const QString &text);
  // The text with each control character (line separators and the
  // controls of text direction too) as its JSON escape ("\n", "\u001b"),
  // so that a message quoting a file's names, values or path stays on one
  // line, reads as written and cannot drive the terminal it is printed on.
  static QString escapedControls(const QString &text);
  // The shortest text that reads back as the same double.
  static QString numberText(double value);

private:
  [[noreturn]] static void refuseKind(const QJsonValue &value, const QString &path, const QString &expected);
  static double within(double value, const QString &path, double low, double high, Low bound = Low::Included);

  QString path_;
  QJsonObject object_;
};

#endif
