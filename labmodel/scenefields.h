// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef CORVELIN_LABMODEL_SCENEFIELDS_H
#define CORVELIN_LABMODEL_SCENEFIELDS_H

#include "labmodel/jsonfields.h"
#include "labmodel/scenestate.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// The pieces of a scene that other files hold as a scene file has them:
// a curve with its points ("curve", "points", "handles", "through") and a
// parameterization's own values ("exponent", "handles", "name",
// "alongDistance"), read with the scene file's checks and written in its
// form; and the checks of a file's text before its fields are read.
namespace SceneFields {

// "curve", "points" and what shapes the curve, each coordinate within
// [-pointLimit, pointLimit], into the state. beforeShape runs once the
// curve is known to have inner points, before they are read, to refuse
// them where the file cannot have them. holder names what has the curve
// in a message: "scene", "question".
void readCurve(const JsonFields &fields, double pointLimit, const QString &holder, SceneState &state,
               const std::function<void()> &beforeShape = {});
void writeCurve(QJsonObject &object, const SceneState &state);

// p's parameters, from an object whose known fields are valueFields(p);
// "alongDistance" may be left out.
void readValues(const JsonFields &values, Parameterization p, SceneState &state);
void writeValues(QJsonObject &values, Parameterization p, const SceneState &state, bool withAlongDistance);

// The top-level object of a file's text, or why there is none: empty,
// nested deeper than maxDepth, a name given twice, not JSON, not an
// object. filesName says what such files are ("scene files"), kindName
// what this one is not ("a Corvelin scene").
std::optional<QJsonObject> topObject(const QByteArray &bytes, int maxDepth, const QString &filesName,
                                     const QString &kindName, QString &reason);

// What read makes of the top-level object (see topObject), or nothing and
// why: read throws InvalidField for the first field it refuses.
template <typename Contents>
std::optional<Contents> parse(const QByteArray &bytes, int maxDepth, const QString &filesName,
                              const QString &kindName, Contents (*read)(const QJsonObject &), QString &reason) {
  const std::optional<QJsonObject> top = topObject(bytes, maxDepth, filesName, kindName, reason);
  if (!top)
    return std::nullopt;
  try {
    return read(*top);
  } catch (const InvalidField &invalid) {
    reason = invalid.reason;
    return std::nullopt;
  }
}

// Saves the text at path once it reads back (never a file that would not
// open again): an empty string, or the message that names the path.
QString saveReadable(const QString &path, const QByteArray &bytes,
                     const std::function<bool(const QByteArray &, QString &)> &readsBack);

// The file's version, from first to last, once its "format" is
// formatName: a file of another kind is named as such ("not a Corvelin
// scene"), not by the first of its fields that this kind does not have.
// kindName is what the file is not, oneName what it is ("a scene").
int versionOf(const QJsonObject &top, const QString &formatName, const QString &kindName, const QString &oneName,
              int first, int last);

// JSON text with each object's fields in the order given (QJsonDocument
// sorts them) and every number in its shortest exact form.
QByteArray text(const QJsonObject &top, const QStringList &fieldOrder);

}  // namespace SceneFields

#endif
