// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "labmodel/scenefields.h"

#include "curves/cubicbeziereasing.h"
#include "labmodel/curvekinds.h"
#include "labmodel/checkedsavefile.h"
#include "labmodel/jsontextcheck.h"
#include "labmodel/labscene.h"
#include "labmodel/scenefileformat.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

using namespace SceneFileFormat;

namespace {

// Moves the parts of a scene between a SceneState and JSON. For reading, topObject checks the raw
// text and parses it, versionOf checks the kind and version of the file, and readCurve and
// readValues fill the state field by field. A refused field ends the read by an exception, so the
// state may then be partly filled and must not be used. For writing, writeCurve and writeValues
// fill JSON objects, text renders them in a given field order, and saveReadable has the bytes read
// back before it saves them.
QString tr(const char *text) { return QCoreApplication::translate("SceneFile", text); }

// The limits are applied to the doubles, before they are narrowed to the floats a point holds.
Vec3f pointAt(const QJsonValue &value, const QString &path, double limit) {
  const auto c = JsonFields::numbersAt<3>(value, path, -limit, limit);
  return Vec3f(static_cast<float>(c[0]), static_cast<float>(c[1]), static_cast<float>(c[2]));
}

// The points of a list field, from fewest to most.
std::vector<Vec3f> pointsOf(const JsonFields &fields, const QString &key, int fewest, int most, double limit) {
  const QJsonArray items = fields.list(key, fewest, most, tr("points"));
  std::vector<Vec3f> points;
  // The path carries the index, so a refusal names the very point, as in through[2].
  for (int k = 0; k < items.size(); ++k)
    points.push_back(pointAt(items[k], QStringLiteral("%1[%2]").arg(fields.pathOf(key)).arg(k), limit));
  return points;
}

// A cubic-bezier's handles: x1 and x2 within [0, 1], y1 and y2 within the
// range the easing keeps.
BezierHandles handlesOf(const JsonFields &values) {
  // One range serves all four numbers here, so it is the y range; the x values, at indices 0 and
  // 2, get their tighter check below. An x2 of 1.5 that passes the y range is refused there as
  // handles[2].
  const auto handles = values.numbers<4>(handlesField, CubicBezierEasing::lowestY, CubicBezierEasing::highestY);
  for (const int x : {0, 2})
    if (handles[x] < 0.0 || handles[x] > 1.0)
      JsonFields::refuse(tr("%1 is %2; a handle's x must be from 0 to 1")
                             .arg(JsonFields::quoted(QStringLiteral("%1[%2]").arg(values.pathOf(handlesField)).arg(x)),
                                  JsonFields::numberText(handles[x])));
  return handles;
}

// The double nearest the shortest decimal that reads back as this float:
// the file then says 0.6 rather than 0.6000000238418579. Where reading that
// decimal as a double and rounding it to a float would not give the float
// back, the float's own value is written instead.
double asWritten(float value) {
  // Qt's JSON reader turns every zero into +0: a negative zero goes in as
  // the negative double nearest zero, which rounds back to -0.0f.
  if (value == 0.0f && std::signbit(value))
    return -std::numeric_limits<double>::denorm_min();
  // Ample for the shortest form of a float, which needs at most nine significant digits besides
  // sign, point and exponent. to_chars adds no terminating zero, so written.ptr marks the end of
  // the text.
  char text[32];
  const auto written = std::to_chars(text, text + sizeof text, value);
  double shortest = 0.0;
  std::from_chars(text, written.ptr, shortest);
  const float back = static_cast<float>(shortest);
  // The signs are compared as well because == takes -0 and +0 as equal.
  return back == value && std::signbit(back) == std::signbit(value) ? shortest : value;
}

QJsonArray jsonPoint(const Vec3f &p) { return QJsonArray{asWritten(p.x), asWritten(p.y), asWritten(p.z)}; }

// A template, so that a Bézier's handles and a spline's inner points can both be passed whatever
// container holds them.
template <typename Points> QJsonArray jsonPoints(const Points &points) {
  QJsonArray array;
  for (const Vec3f &p : points)
    array.append(jsonPoint(p));
  return array;
}

// Renders a value recursively. depth is the level of the line the value begins on: an object at
// depth 1 has its members indented by 4 spaces and its closing brace by 2. The opening bracket
// gets no indent, since the caller has already placed it after a key or an indent.
QByteArray render(const QJsonValue &value, const QStringList &fieldOrder, int depth) {
  switch (value.type()) {
  case QJsonValue::Bool:
    return value.toBool() ? "true" : "false";
  case QJsonValue::Double:
    return JsonFields::numberText(value.toDouble()).toLatin1();
  case QJsonValue::String:
    return JsonFields::quoted(value.toString()).toUtf8();
  case QJsonValue::Array: {
    const QJsonArray array = value.toArray();
    // A list of objects has one object a line, indented as a field;
    // numbers and points stay on the list's line.
    const bool ofObjects = !array.isEmpty() && array.first().isObject();
    QByteArrayList items;
    for (const QJsonValue &item : array)
      items << render(item, fieldOrder, depth + 1);
    if (!ofObjects)
      return '[' + items.join(", ") + ']';
    const QByteArray indent(2 * (depth + 1), ' ');
    return "[\n" + indent + items.join(",\n" + indent) + '\n' + QByteArray(2 * depth, ' ') + ']';
  }
  case QJsonValue::Object: {
    const QJsonObject object = value.toObject();
    QStringList keys = object.keys();
    // A key missing from fieldOrder has index -1 and so comes before the known ones. The stable
    // sort keeps several such keys in the alphabetical order that keys() returns, so the same
    // object gives the same text each time.
    std::stable_sort(keys.begin(), keys.end(), [&fieldOrder](const QString &a, const QString &b) {
      return fieldOrder.indexOf(a) < fieldOrder.indexOf(b);
    });
    const QByteArray indent(2 * (depth + 1), ' ');
    QByteArrayList members;
    for (const QString &key : keys)
      members << indent + JsonFields::quoted(key).toUtf8() + ": " + render(object.value(key), fieldOrder, depth + 1);
    return "{\n" + members.join(",\n") + '\n' + QByteArray(2 * depth, ' ') + '}';
  }
  case QJsonValue::Null:
  case QJsonValue::Undefined:
    break;
  }
  return "null";
}

}  // namespace

namespace SceneFields {

// The curve's kind is read first because it decides which shape field may be present. A shape
// field of another kind is refused rather than ignored, so nothing in the file is dropped
// silently.
void readCurve(const JsonFields &fields, double pointLimit, const QString &holder, SceneState &state,
               const std::function<void()> &beforeShape) {
  // choice gives a position in curveNames, so that list must have each kind's key at the kind's
  // own enum value; writeCurve relies on the same match.
  state.curve = static_cast<CurveKind>(fields.choice(QStringLiteral("curve"), curveNames));
  const JsonFields points = fields.object(QStringLiteral("points"), pointFields);
  for (auto [key, point] : {std::pair{QStringLiteral("start"), &state.start}, std::pair{QStringLiteral("end"), &state.end}})
    *point = pointAt(points[key], points.pathOf(key), pointLimit);

  // A Bézier's handles or a spline's inner points; neither field on a
  // curve it does not shape.
  const QString curve = curveNames[static_cast<int>(state.curve)];
  // Meant for the two shape fields only: whatever is not handlesField is taken as the spline's.
  const auto shapedBy = [&state](const QString &field) {
    return field == handlesField ? state.curve == CurveKind::Bezier : state.curve == CurveKind::Spline;
  };
  for (const QString &field : {handlesField, throughField})
    if (fields.has(field) && !shapedBy(field))
      JsonFields::refuse(tr("%1 shapes only a %2 curve, and this %3's is %4")
                             .arg(JsonFields::quoted(fields.pathOf(field)),
                                  JsonFields::quoted(field == handlesField ? curveNames[int(CurveKind::Bezier)]
                                                                           : curveNames[int(CurveKind::Spline)]),
                                  holder, JsonFields::quoted(curve)));
  // A kind without inner points ends the read below, with state.shape left as the caller passed
  // it.
  const CurveKindRow &row = CurveKinds::row(state.curve);
  if (row.mostInnerPoints == 0)
    return;
  if (beforeShape)
    beforeShape();
  if (state.curve == CurveKind::Bezier) {
    // Exactly two points are asked for because the copy below writes into the shape's existing
    // handles and does not resize them.
    const std::vector<Vec3f> handles = pointsOf(fields, handlesField, 2, 2, pointLimit);
    std::copy(handles.begin(), handles.end(), state.shape.handles.begin());
  } else {
    // Reached by each kind with inner points that is not a Bézier, so a further such kind would
    // need a branch of its own.
    state.shape.through = pointsOf(fields, throughField, row.fewestInnerPoints, row.mostInnerPoints, pointLimit);
  }
}

void writeCurve(QJsonObject &object, const SceneState &state) {
  object[QStringLiteral("curve")] = curveNames[static_cast<int>(state.curve)];
  object[QStringLiteral("points")] =
      QJsonObject{{QStringLiteral("start"), jsonPoint(state.start)}, {QStringLiteral("end"), jsonPoint(state.end)}};
  // Only the shape of the current curve is written: readCurve would refuse the other kind's field.
  if (state.curve == CurveKind::Bezier)
    object[handlesField] = jsonPoints(state.shape.handles);
  if (state.curve == CurveKind::Spline)
    object[throughField] = jsonPoints(state.shape.through);
}

// The table's row decides which fields are read, in step with valueFields and writeValues; a new
// kind of value has to be added to all three. Exponents and alongDistance are kept per
// parameterization, at k, while the handles and the named easing are single values of the scene.
// "enabled" is left to the caller.
void readValues(const JsonFields &values, Parameterization p, SceneState &state) {
  const int k = Parameterizations::indexOf(p);
  const ParameterizationRow &row = Parameterizations::row(p);
  if (row.exponentName)
    state.exponents[k] = values.number(exponentField, LabScene::minExponent, LabScene::maxExponent);
  if (row.hasHandles)
    state.handles = handlesOf(values);
  if (row.hasNamedEasing)
    state.namedEasing = values.choice(namedEasingField, namedEasingNames);
  if (row.switchesToDistance && values.has(alongDistanceField))
    state.alongDistance[k] = values.boolean(alongDistanceField);
}

// With withAlongDistance false the field is left out, which readValues accepts: it then keeps the
// value its state already had.
void writeValues(QJsonObject &values, Parameterization p, const SceneState &state, bool withAlongDistance) {
  const int k = Parameterizations::indexOf(p);
  const ParameterizationRow &row = Parameterizations::row(p);
  if (row.exponentName)
    values[exponentField] = state.exponents[k];
  if (row.hasHandles)
    values[handlesField] = QJsonArray{state.handles[0], state.handles[1], state.handles[2], state.handles[3]};
  if (row.hasNamedEasing)
    values[namedEasingField] = namedEasingNames[state.namedEasing];
  if (row.switchesToDistance && withAlongDistance)
    values[alongDistanceField] = state.alongDistance[k];
}

std::optional<QJsonObject> topObject(const QByteArray &bytes, int maxDepth, const QString &filesName,
                                     const QString &kindName, QString &reason) {
  // Trimmed, so that a file of nothing but white space is also reported as empty rather than as a
  // parse error.
  if (bytes.trimmed().isEmpty()) {
    reason = tr("the file is empty");
    return std::nullopt;
  }
  // Before the parser sees the text: it would descend into any depth, and
  // it keeps a name given twice silently.
  reason = JsonTextCheck::refusal(bytes, maxDepth);
  // An empty reason means the text passed, so reason is also empty when an object is returned at
  // the end.
  if (!reason.isEmpty())
    return std::nullopt;
  QJsonParseError parseError;
  const QJsonDocument document = QJsonDocument::fromJson(bytes, &parseError);
  if (parseError.error != QJsonParseError::NoError) {
    reason = tr("not JSON, the text format %1 are written in (%2 at byte %3)")
                 .arg(filesName, parseError.errorString())
                 .arg(parseError.offset);
    return std::nullopt;
  }
  if (!document.isObject()) {
    reason = tr("not %1 (its top level is not a JSON object)").arg(kindName);
    return std::nullopt;
  }
  return document.object();
}

int versionOf(const QJsonObject &top, const QString &formatName, const QString &kindName, const QString &oneName,
              int first, int last) {
  // Tested before the version, so that a file of another kind is told what it is not. A missing
  // "format" compares unequal too and gets the same message.
  if (top.value(QStringLiteral("format")) != formatName)
    JsonFields::refuse(tr("not %1 (it has no \"format\": \"%2\")").arg(kindName, formatName));
  const QString versionPath = QStringLiteral("version");
  if (!top.contains(versionPath))
    JsonFields::refuseMissing(versionPath);
  const double version = JsonFields::whole(JsonFields::numberAt(top.value(versionPath), versionPath), versionPath);
  // Compared as a double, before the cast: a version of 1e20 is refused here, where an int could
  // not hold it.
  if (version < first || version > last) {
    const QString read = first == last ? tr("version %1").arg(first) : tr("versions %1 to %2").arg(first).arg(last);
    JsonFields::refuse(tr("%1 of version %2; this program reads %3").arg(oneName, JsonFields::numberText(version), read));
  }
  return static_cast<int>(version);
}

// Starts at depth 0, so the outer braces stand at the left margin, and ends the last line with a
// line feed.
QByteArray text(const QJsonObject &top, const QStringList &fieldOrder) {
  return render(top, fieldOrder, 0) + '\n';
}

// readsBack gets the very bytes to be saved and fills in reason when it returns false; path is
// then not touched. Both kinds of failure come back in the same form, with the path in front.
QString saveReadable(const QString &path, const QByteArray &bytes,
                     const std::function<bool(const QByteArray &, QString &)> &readsBack) {
  QString reason;
  if (!readsBack(bytes, reason))
    return SceneFileFormat::message(path, reason);
  const QString error = CheckedSaveFile::save(path, bytes);
  return error.isEmpty() ? QString() : SceneFileFormat::message(path, error);
}

}  // namespace SceneFields
