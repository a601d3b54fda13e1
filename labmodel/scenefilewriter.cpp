// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "labmodel/scenefile.h"

#include "labmodel/checkedsavefile.h"
#include "labmodel/curvekinds.h"
#include "labmodel/jsonfields.h"
#include "labmodel/scenefileformat.h"

#include <QJsonArray>
#include <QJsonObject>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

using namespace SceneFileFormat;

namespace {

// The double nearest the shortest decimal that reads back as this float:
// the file then says 0.6 rather than 0.6000000238418579. Where reading that
// decimal as a double and rounding it to a float would not give the float
// back, the float's own value is written instead.
double asWritten(float value) {
  // Qt's JSON reader turns every zero into +0: a negative zero goes in as
  // the negative double nearest zero, which rounds back to -0.0f.
  if (value == 0.0f && std::signbit(value))
    return -std::numeric_limits<double>::denorm_min();
  char text[32];
  const auto written = std::to_chars(text, text + sizeof text, value);
  double shortest = 0.0;
  std::from_chars(text, written.ptr, shortest);
  const float back = static_cast<float>(shortest);
  return back == value && std::signbit(back) == std::signbit(value) ? shortest : value;
}

template <std::size_t N> QJsonArray jsonArray(const std::array<double, N> &values) {
  QJsonArray array;
  for (const double v : values)
    array.append(v);
  return array;
}

QJsonArray jsonPoint(const Vec3f &p) {
  return jsonArray(std::array<double, 3>{asWritten(p.x), asWritten(p.y), asWritten(p.z)});
}

template <typename Points> QJsonArray jsonPoints(const Points &points) {
  QJsonArray array;
  for (const Vec3f &p : points)
    array.append(jsonPoint(p));
  return array;
}

// Only a curve with a shape of its own, or an easing that the first
// version lacks, needs the newer version; so does a value of such an
// easing kept while it is switched off, which the older version would
// lose.
bool needsNewestVersion(const SceneState &state) {
  const SceneState first;
  if (CurveKinds::row(state.curve).mostInnerPoints > 0 || state.handles != first.handles ||
      state.namedEasing != first.namedEasing)
    return true;
  for (int k = 0; k < parameterizationCount; ++k)
    if (state.alongDistance[k] ||
        (Parameterizations::row(Parameterizations::at(k)).firstVersion > SceneFile::firstVersion && state.enabled[k]))
      return true;
  return false;
}

QJsonObject jsonOf(const SceneFileContents &contents) {
  const SceneState &state = contents.state;
  QJsonObject top;
  top[QStringLiteral("format")] = formatName;
  const int version = needsNewestVersion(state) ? SceneFile::version : SceneFile::firstVersion;
  top[QStringLiteral("version")] = version;
  top[QStringLiteral("curve")] = curveNames[static_cast<int>(state.curve)];
  top[QStringLiteral("points")] =
      QJsonObject{{QStringLiteral("start"), jsonPoint(state.start)}, {QStringLiteral("end"), jsonPoint(state.end)}};
  if (state.curve == CurveKind::Bezier)
    top[handlesField] = jsonPoints(state.shape.handles);
  if (state.curve == CurveKind::Spline)
    top[throughField] = jsonPoints(state.shape.through);
  QJsonObject parameterizations;
  for (int k = 0; k < parameterizationCount; ++k) {
    const ParameterizationRow &row = Parameterizations::row(Parameterizations::at(k));
    if (row.firstVersion > version)
      continue;
    QJsonObject values{{enabledField, state.enabled[k]}};
    if (row.exponentName)
      values[exponentField] = state.exponents[k];
    if (row.hasHandles)
      values[handlesField] = jsonArray(state.handles);
    if (row.hasNamedEasing)
      values[namedEasingField] = namedEasingNames[state.namedEasing];
    if (row.switchesToDistance && version >= SceneFile::version)
      values[alongDistanceField] = state.alongDistance[k];
    parameterizations[parameterizationFields[k]] = values;
  }
  top[QStringLiteral("parameterizations")] = parameterizations;
  top[QStringLiteral("u")] = state.u;
  top[QStringLiteral("samples")] = state.sampleCount;
  top[QStringLiteral("playback")] = QJsonObject{
      {QStringLiteral("passSeconds"), state.passSeconds},
      {QStringLiteral("mode"), playbackModeNames[static_cast<int>(state.playbackMode)]}};
  if (const auto &camera = contents.camera)
    top[QStringLiteral("camera")] = QJsonObject{
        {QStringLiteral("position"), jsonArray(camera->position)},
        {QStringLiteral("orientation"), jsonArray(camera->orientation)},
        {QStringLiteral("pivotPoint"), jsonArray(camera->pivotPoint)},
        {QStringLiteral("sceneCenter"), jsonArray(camera->sceneCenter)},
        {QStringLiteral("sceneRadius"), camera->sceneRadius},
        {QStringLiteral("fieldOfView"), camera->fieldOfView},
        {QStringLiteral("zNearCoefficient"), camera->zNearCoefficient},
        {QStringLiteral("zClippingCoefficient"), camera->zClippingCoefficient}};
  return top;
}

// JSON text with the fields in their order (QJsonDocument sorts them) and
// every number in its shortest exact form.
QByteArray render(const QJsonValue &value, int depth) {
  switch (value.type()) {
  case QJsonValue::Bool:
    return value.toBool() ? "true" : "false";
  case QJsonValue::Double:
    return JsonFields::numberText(value.toDouble()).toLatin1();
  case QJsonValue::String:
    // Only this file's own names: nothing to escape.
    return '"' + value.toString().toUtf8() + '"';
  case QJsonValue::Array: {
    QByteArrayList items;
    for (const QJsonValue &item : value.toArray())
      items << render(item, depth + 1);
    return '[' + items.join(", ") + ']';
  }
  case QJsonValue::Object: {
    const QJsonObject object = value.toObject();
    QStringList keys = object.keys();
    std::stable_sort(keys.begin(), keys.end(), [](const QString &a, const QString &b) {
      return fieldOrder.indexOf(a) < fieldOrder.indexOf(b);
    });
    const QByteArray indent(2 * (depth + 1), ' ');
    QByteArrayList members;
    for (const QString &key : keys)
      members << indent + '"' + key.toUtf8() + "\": " + render(object.value(key), depth + 1);
    return "{\n" + members.join(",\n") + '\n' + QByteArray(2 * depth, ' ') + '}';
  }
  case QJsonValue::Null:
  case QJsonValue::Undefined:
    break;
  }
  return "null";
}

}  // namespace

namespace SceneFile {

QString write(const QString &path, const SceneFileContents &contents) {
  const QByteArray bytes = render(jsonOf(contents), 0) + '\n';
  // Never a file that would not open again.
  QString reason;
  if (!parse(bytes, reason))
    return message(path, reason);
  const QString error = CheckedSaveFile::save(path, bytes);
  return error.isEmpty() ? QString() : message(path, error);
}

}  // namespace SceneFile
