// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "labmodel/scenefile.h"

#include "curves/cubicbeziereasing.h"

#include "labmodel/curvekinds.h"
#include "labmodel/jsonfields.h"
#include "labmodel/jsontextcheck.h"
#include "labmodel/labscene.h"
#include "labmodel/regularfile.h"
#include "labmodel/scenefileformat.h"

#include <QCoreApplication>
#include <QJsonDocument>

#include <algorithm>
#include <cmath>

using namespace SceneFileFormat;

namespace {

using Low = JsonFields::Low;

QString tr(const char *text) { return QCoreApplication::translate("SceneFile", text); }

Vec3f pointAt(const QJsonValue &value, const QString &path) {
  const double limit = LabScene::pointLimit;
  const auto c = JsonFields::numbersAt<3>(value, path, -limit, limit);
  return Vec3f(static_cast<float>(c[0]), static_cast<float>(c[1]), static_cast<float>(c[2]));
}

Vec3f pointOf(const JsonFields &points, const QString &key) {
  return pointAt(points[key], points.pathOf(key));
}

// The points of a list field, from fewest to most.
std::vector<Vec3f> pointsOf(const JsonFields &fields, const QString &key, int fewest, int most) {
  const QJsonArray items = fields.list(key, fewest, most, tr("points"));
  std::vector<Vec3f> points;
  for (int k = 0; k < items.size(); ++k)
    points.push_back(pointAt(items[k], QStringLiteral("%1[%2]").arg(fields.pathOf(key)).arg(k)));
  return points;
}

// What a file of an older version cannot have.
[[noreturn]] void refuseBefore(const QString &what, int version) {
  JsonFields::refuse(tr("%1, which needs a scene of version %2; this one is of version %3")
                         .arg(what)
                         .arg(SceneFile::version)
                         .arg(version));
}

// A Bézier's handles or a spline's inner points, in a file of version 2;
// neither field on a curve it does not shape.
void readShape(const JsonFields &fields, int version, SceneState &state) {
  const QString curve = curveNames[static_cast<int>(state.curve)];
  const auto shapedBy = [&state](const QString &field) {
    return field == handlesField ? state.curve == CurveKind::Bezier : state.curve == CurveKind::Spline;
  };
  for (const QString &field : {handlesField, throughField})
    if (fields.has(field) && !shapedBy(field))
      JsonFields::refuse(tr("%1 shapes only a %2 curve, and this scene's is %3")
                             .arg(JsonFields::quoted(field),
                                  JsonFields::quoted(field == handlesField ? curveNames[int(CurveKind::Bezier)]
                                                                           : curveNames[int(CurveKind::Spline)]),
                                  JsonFields::quoted(curve)));
  const CurveKindRow &row = CurveKinds::row(state.curve);
  if (row.mostInnerPoints == 0)
    return;
  if (version < SceneFile::version)
    refuseBefore(tr("\"curve\" is %1").arg(JsonFields::quoted(curve)), version);
  if (state.curve == CurveKind::Bezier) {
    const std::vector<Vec3f> handles = pointsOf(fields, handlesField, 2, 2);
    std::copy(handles.begin(), handles.end(), state.shape.handles.begin());
  } else {
    state.shape.through = pointsOf(fields, throughField, row.fewestInnerPoints, row.mostInnerPoints);
  }
}

// A cubic-bezier's handles: x1 and x2 within [0, 1], y1 and y2 within the
// range the easing keeps.
BezierHandles handlesOf(const JsonFields &values) {
  const auto handles = values.numbers<4>(handlesField, CubicBezierEasing::lowestY, CubicBezierEasing::highestY);
  for (const int x : {0, 2})
    if (handles[x] < 0.0 || handles[x] > 1.0)
      JsonFields::refuse(tr("%1 is %2; a handle's x must be from 0 to 1")
                             .arg(JsonFields::quoted(QStringLiteral("%1[%2]").arg(values.pathOf(handlesField)).arg(x)),
                                  JsonFields::numberText(handles[x])));
  return handles;
}

// One parameterization's object. One that came after the file's version
// is refused there, and may be left out of a newer file (it is then as in a
// new scene); so may the switch to distance.
void readParameterization(const JsonFields &parameterizations, int k, int version, SceneState &state) {
  const Parameterization p = Parameterizations::at(k);
  const ParameterizationRow &row = Parameterizations::row(p);
  const QString &key = parameterizationFields[k];
  if (row.firstVersion > SceneFile::firstVersion && !parameterizations.has(key))
    return;
  if (row.firstVersion > version)
    refuseBefore(tr("%1 is given").arg(JsonFields::quoted(parameterizations.pathOf(key))), version);
  const JsonFields values = parameterizations.object(key, valueFields(p));
  state.enabled[k] = values.boolean(enabledField);
  if (row.exponentName)
    state.exponents[k] = values.number(exponentField, LabScene::minExponent, LabScene::maxExponent);
  if (row.hasHandles)
    state.handles = handlesOf(values);
  if (row.hasNamedEasing)
    state.namedEasing = values.choice(namedEasingField, namedEasingNames);
  if (row.switchesToDistance && values.has(alongDistanceField)) {
    if (version < SceneFile::version)
      refuseBefore(tr("%1 is given").arg(JsonFields::quoted(values.pathOf(alongDistanceField))), version);
    state.alongDistance[k] = values.boolean(alongDistanceField);
  }
}

CameraView cameraOf(const JsonFields &camera) {
  const double limit = SceneFile::cameraLimit;
  CameraView view;
  view.position = camera.numbers<3>(QStringLiteral("position"), -limit, limit);
  view.orientation = camera.numbers<4>(QStringLiteral("orientation"), -1.01, 1.01);
  const auto &q = view.orientation;
  const double length = std::sqrt(q[0] * q[0] + q[1] * q[1] + q[2] * q[2] + q[3] * q[3]);
  // A rotation's quaternion has length 1; a few decimals written by hand
  // come close enough.
  if (std::abs(length - 1.0) > 1e-3)
    JsonFields::refuse(tr("%1 has length %2; a rotation's has length 1")
                           .arg(JsonFields::quoted(camera.pathOf(QStringLiteral("orientation"))),
                                JsonFields::numberText(length)));
  view.pivotPoint = camera.numbers<3>(QStringLiteral("pivotPoint"), -limit, limit);
  view.sceneCenter = camera.numbers<3>(QStringLiteral("sceneCenter"), -limit, limit);
  view.sceneRadius = camera.number(QStringLiteral("sceneRadius"), 0.0, limit, Low::Excluded);
  view.fieldOfView = camera.number(QStringLiteral("fieldOfView"), 0.0, 3.0, Low::Excluded);
  view.zNearCoefficient = camera.number(QStringLiteral("zNearCoefficient"), 0.0, 1000.0, Low::Excluded);
  view.zClippingCoefficient =
      camera.number(QStringLiteral("zClippingCoefficient"), 0.0, 1000.0, Low::Excluded);
  return view;
}

SceneFileContents contentsOf(const QJsonObject &top) {
  // Format and version first: a file of another kind is named as such, not
  // by the first of its fields that a scene does not have.
  if (top.value(QStringLiteral("format")) != formatName)
    JsonFields::refuse(tr("not a Corvelin scene (it has no \"format\": \"%1\")").arg(formatName));
  const QString versionPath = QStringLiteral("version");
  if (!top.contains(versionPath))
    JsonFields::refuseMissing(versionPath);
  const QJsonValue versionValue = top.value(versionPath);
  const double version = JsonFields::whole(JsonFields::numberAt(versionValue, versionPath), versionPath);
  if (version < SceneFile::firstVersion || version > SceneFile::version)
    JsonFields::refuse(tr("a scene of version %1; this program reads versions %2 to %3")
                           .arg(JsonFields::numberText(version))
                           .arg(SceneFile::firstVersion)
                           .arg(SceneFile::version));

  const JsonFields fields(top, QString(), topFields);
  SceneFileContents contents;
  SceneState &state = contents.state;
  state.curve = static_cast<CurveKind>(fields.choice(QStringLiteral("curve"), curveNames));
  const JsonFields points = fields.object(QStringLiteral("points"), pointFields);
  state.start = pointOf(points, QStringLiteral("start"));
  state.end = pointOf(points, QStringLiteral("end"));
  readShape(fields, static_cast<int>(version), state);

  const JsonFields parameterizations =
      fields.object(QStringLiteral("parameterizations"), parameterizationFields);
  for (int k = 0; k < parameterizationCount; ++k)
    readParameterization(parameterizations, k, static_cast<int>(version), state);

  state.u = fields.number(QStringLiteral("u"), 0.0, 1.0);
  state.sampleCount = fields.wholeNumber(QStringLiteral("samples"), LabScene::minSampleCount,
                                         LabScene::maxSampleCount);
  const JsonFields playback = fields.object(QStringLiteral("playback"), playbackFields);
  state.passSeconds = playback.number(QStringLiteral("passSeconds"), LabScene::minPassSeconds,
                                      LabScene::maxPassSeconds);
  state.playbackMode =
      static_cast<PlaybackMode>(playback.choice(QStringLiteral("mode"), playbackModeNames));

  if (fields.has(QStringLiteral("camera")))
    contents.camera = cameraOf(fields.object(QStringLiteral("camera"), cameraFields));
  return contents;
}

SceneFile::ReadResult failure(const QString &path, const QString &reason) {
  return {std::nullopt, message(path, reason)};
}

}  // namespace

namespace SceneFileFormat {

std::optional<SceneFileContents> parse(const QByteArray &bytes, QString &reason) {
  if (bytes.trimmed().isEmpty()) {
    reason = tr("the file is empty");
    return std::nullopt;
  }
  // Before the parser sees the text: it would descend into any depth, and
  // it keeps a name given twice silently.
  reason = JsonTextCheck::refusal(bytes, SceneFile::maxDepth);
  if (!reason.isEmpty())
    return std::nullopt;
  QJsonParseError parseError;
  const QJsonDocument document = QJsonDocument::fromJson(bytes, &parseError);
  if (parseError.error != QJsonParseError::NoError) {
    reason = tr("not JSON, the text format scene files are written in (%1 at byte %2)")
                 .arg(parseError.errorString())
                 .arg(parseError.offset);
    return std::nullopt;
  }
  if (!document.isObject()) {
    reason = tr("not a Corvelin scene (its top level is not a JSON object)");
    return std::nullopt;
  }
  try {
    return contentsOf(document.object());
  } catch (const InvalidField &invalid) {
    reason = invalid.reason;
    return std::nullopt;
  }
}

}  // namespace SceneFileFormat

namespace SceneFile {

ReadResult read(const QString &path) {
  const RegularFile file = RegularFile::read(path, maxBytes, tr("scene file"));
  if (file.status() != RegularFile::Status::Read)
    return failure(path, file.error());

  QString reason;
  std::optional<SceneFileContents> contents = parse(file.bytes(), reason);
  if (!contents)
    return failure(path, reason);
  return {contents, QString()};
}

}  // namespace SceneFile
