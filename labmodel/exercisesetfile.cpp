// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "labmodel/exercisesetfile.h"

#include "curves/labcurve.h"
#include "labmodel/jsonfields.h"
#include "labmodel/regularfile.h"
#include "labmodel/scenefields.h"
#include "labmodel/scenefile.h"
#include "labmodel/scenefileformat.h"

#include <QCoreApplication>
#include <QJsonArray>

#include <algorithm>

using namespace SceneFileFormat;

namespace {

// Turns an exercise set into JSON and back. Reading goes from the bytes through parse to setOf,
// readQuestion and readParameterization, each level checking its fields against its own list, and
// gathers a question's curve, values and u in one SceneState. Writing goes the other way, through
// text and the two jsonOf functions. What a question has in common with a scene, its curve and its
// parameterizations' values, is left to SceneFields.
QString tr(const char *text) { return QCoreApplication::translate("ExerciseSetFile", text); }

const QString setFormatName = QStringLiteral("corvelin-exercises");
const QString titleField = QStringLiteral("title");
const QString questionsField = QStringLiteral("questions");
const QString oneField = QStringLiteral("parameterization");
const QString severalField = QStringLiteral("parameterizations");
const QString keyField = QStringLiteral("key");
const QString uField = QStringLiteral("u");
// Uses titleField and questionsField, so it must stay below them: constants of one file are made
// in the order they are written.
const QStringList setFields{"format", "version", titleField, questionsField};
// Functions, not constants: the scene file's names are constants of
// another file, which may not have been made yet when these would be.
QStringList questionFields() {
  return {QStringLiteral("curve"), QStringLiteral("points"), handlesField, throughField, oneField, severalField, uField};
}
// A parameterization's object: its key and its own values, as in a scene
// file but without the switch, which the question's list stands for.
QStringList ownFields(Parameterization p) {
  QStringList fields = QStringList{keyField} + valueFields(p);
  fields.removeOne(enabledField);
  return fields;
}
QStringList everyOwnField() {
  QStringList fields{keyField};
  // ownFields starts with the key each time, and parameterizations may share a field, so a name
  // already listed is passed over.
  for (int k = 0; k < parameterizationCount; ++k)
    for (const QString &field : ownFields(Parameterizations::at(k)))
      if (!fields.contains(field))
        fields << field;
  return fields;
}
// QJsonObject keeps its keys sorted by name, so the order wanted in the file is given apart, as
// one list for all levels from the set down.
QStringList order() { return setFields + questionFields() + everyOwnField() + pointFields; }

Parameterization readParameterization(const QJsonValue &value, const QString &path, SceneState &state) {
  // The first reading allows every parameterization's fields, because the key must be known before
  // its own list can be chosen. Only then can a misplaced field be told from an unknown one.
  const JsonFields keyed(value, path, everyOwnField());
  const auto p = Parameterizations::at(keyed.choice(keyField, parameterizationFields));
  // Another parameterization's field is not unknown, only out of place.
  const QStringList own = ownFields(p);
  for (const QString &field : value.toObject().keys())
    if (!own.contains(field))
      JsonFields::refuse(tr("%1 is not allowed for the key %2")
                             .arg(JsonFields::quoted(keyed.pathOf(field)), JsonFields::quoted(Parameterizations::key(p))));
  SceneFields::readValues(JsonFields(value, path, ownFields(p)), p, state);
  return p;
}

ExerciseQuestion readQuestion(const QJsonValue &value, const QString &path) {
  const JsonFields fields(value, path, questionFields());
  ExerciseQuestion question;
  SceneState &state = question.scene;
  // Cleared here and set from shown further down, so that exactly the listed parameterizations are
  // enabled, whatever a new SceneState starts with.
  state.enabled.fill(false);
  SceneFields::readCurve(fields, ExerciseSetFile::pointLimit, tr("question"), state);
  // A curve with nothing to click on, no strip to tell apart and no
  // length to score by.
  if (LabCurve(state.curve, state.start, state.end, state.shape).arcLengthTable().isDegenerate())
    JsonFields::refuse(tr("%1 has a curve of no length: its points all lie at one place").arg(JsonFields::quoted(path)));
  // The two are equal when both fields are present or neither is, so one test refuses both cases
  // and the else below can count on the list.
  if (fields.has(oneField) == fields.has(severalField))
    JsonFields::refuse(tr("%1 must have either %2 or %3")
                           .arg(JsonFields::quoted(path), JsonFields::quoted(oneField), JsonFields::quoted(severalField)));
  if (fields.has(oneField)) {
    question.shown.push_back(readParameterization(fields[oneField], fields.pathOf(oneField), state));
  } else {
    const QJsonArray items = fields.list(severalField, ExerciseQuestion::fewestWhichIsWhich,
                                         ExerciseQuestion::mostWhichIsWhich, tr("parameterizations"));
    for (int k = 0; k < items.size(); ++k) {
      // Counted from 0, so the list's second entry has a path ending in [1].
      const QString itemPath = QStringLiteral("%1[%2]").arg(fields.pathOf(severalField)).arg(k);
      const Parameterization p = readParameterization(items[k], itemPath, state);
      // The scene has one place for a parameterization's values, so a second entry for it could
      // not keep values of its own.
      if (std::find(question.shown.begin(), question.shown.end(), p) != question.shown.end())
        JsonFields::refuse(tr("%1 names %2 a second time")
                               .arg(JsonFields::quoted(itemPath), JsonFields::quoted(Parameterizations::key(p))));
      question.shown.push_back(p);
    }
  }
  for (const Parameterization p : question.shown)
    state.enabled[Parameterizations::indexOf(p)] = true;
  state.u = fields.number(uField, 0.0, 1.0);
  return question;
}

ExerciseSet setOf(const QJsonObject &top) {
  // Format and version are checked before the fields, so that a file of another kind is refused as
  // such and not for a field it happens to have.
  SceneFields::versionOf(top, setFormatName, tr("a Corvelin exercise set"), tr("a set"), ExerciseSetFile::version,
                         ExerciseSetFile::version);
  const JsonFields fields(top, QString(), setFields);
  ExerciseSet set;
  if (fields.has(titleField))
    set.title = fields.text(titleField);
  const QJsonArray questions = fields.list(questionsField, 1, ExerciseSet::mostQuestions, tr("questions"));
  for (int k = 0; k < questions.size(); ++k)
    set.questions.push_back(readQuestion(questions[k], QStringLiteral("%1[%2]").arg(questionsField).arg(k)));
  return set;
}

QJsonObject jsonOf(Parameterization p, const SceneState &state) {
  QJsonObject values{{keyField, Parameterizations::key(p)}};
  SceneFields::writeValues(values, p, state, true);
  return values;
}

QJsonObject jsonOf(const ExerciseQuestion &question) {
  QJsonObject object;
  SceneFields::writeCurve(object, question.scene);
  // One shown parameterization gives the single field, several give the list. With none, neither
  // field is written, which readQuestion refuses.
  if (question.isWhichIsWhich()) {
    QJsonArray list;
    for (const Parameterization p : question.shown)
      list.append(jsonOf(p, question.scene));
    object[severalField] = list;
  } else if (!question.shown.empty()) {
    object[oneField] = jsonOf(question.shown.front(), question.scene);
  }
  object[uField] = question.scene.u;
  return object;
}

}  // namespace

namespace ExerciseSetFile {

std::optional<ExerciseSet> parse(const QByteArray &bytes, QString &reason) {
  return SceneFields::parse(bytes, SceneFile::maxDepth, tr("exercise sets"), tr("a Corvelin exercise set"), setOf,
                            reason);
}

// A failure returns no set and a message that includes the path; success returns the set with an
// empty message.
ReadResult read(const QString &path) {
  const RegularFile file = RegularFile::read(path, SceneFile::maxBytes, tr("set of exercises"));
  if (file.status() != RegularFile::Status::Read)
    return {std::nullopt, message(path, file.error())};
  QString reason;
  std::optional<ExerciseSet> set = parse(file.bytes(), reason);
  if (!set)
    return {std::nullopt, message(path, reason)};
  return {set, QString()};
}

QByteArray text(const ExerciseSet &set) {
  QJsonObject top{{QStringLiteral("format"), setFormatName}, {QStringLiteral("version"), version}};
  // Left out when empty: setOf leaves the title empty when the field is missing.
  if (!set.title.isEmpty())
    top[titleField] = set.title;
  QJsonArray questions;
  for (const ExerciseQuestion &question : set.questions)
    questions.append(jsonOf(question));
  top[questionsField] = questions;
  return SceneFields::text(top, order());
}

QString write(const QString &path, const ExerciseSet &set) {
  // The check handed along is parse itself, so limits such as 1 to 100 questions need no second
  // copy on the writing side.
  return SceneFields::saveReadable(path, text(set), [](const QByteArray &bytes, QString &reason) {
    return parse(bytes, reason).has_value();
  });
}

}  // namespace ExerciseSetFile
