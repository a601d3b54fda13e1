// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "labmodel/scenefile.h"

#include "labmodel/jsonfields.h"
#include "labmodel/labscene.h"
#include "labmodel/regularfile.h"
#include "labmodel/scenefields.h"
#include "labmodel/scenefileformat.h"

#include <QCoreApplication>

#include <cmath>

using namespace SceneFileFormat;

namespace {

using Low = JsonFields::Low;

// Turns a scene file into SceneFileContents, or into a message saying why it cannot be. read()
// loads the bytes and parse() passes them on with contentsOf, which builds the result section by
// section. The version is settled first, because the curve and the parameterizations are checked
// against it. A refusal does not return, so the code after a check can rely on its having passed.
// What a file may leave out keeps the default of a new SceneState.
QString tr(const char *text) { return QCoreApplication::translate("SceneFile", text); }

// What a file of an older version cannot have.
[[noreturn]] void refuseBefore(const QString &what, int version) {
  // Must not return: this function is declared noreturn, and its callers go straight on to use the
  // value it refused.
  JsonFields::refuse(tr("%1, which needs a scene of version %2; this one is of version %3")
                         .arg(what)
                         .arg(SceneFile::version)
                         .arg(version));
}

// One parameterization's object. One that came after the file's version
// is refused there, and may be left out of a newer file (it is then as in a
// new scene); so may the switch to distance.
void readParameterization(const JsonFields &parameterizations, int k, int version, SceneState &state) {
  const Parameterization p = Parameterizations::at(k);
  const ParameterizationRow &row = Parameterizations::row(p);
  const QString &key = parameterizationFields[k];
  // Tested before the version, so an older file without the entry reads normally. An entry that
  // the first version already had does not return here when it is missing, but goes on to object()
  // below.
  if (row.firstVersion > SceneFile::firstVersion && !parameterizations.has(key))
    return;
  if (row.firstVersion > version)
    refuseBefore(tr("%1 is given").arg(JsonFields::quoted(parameterizations.pathOf(key))), version);
  const JsonFields values = parameterizations.object(key, valueFields(p));
  state.enabled[k] = values.boolean(enabledField);
  // The switch is measured against the newest version, the entry itself against its row's
  // firstVersion. Raising SceneFile::version therefore moves this bound too.
  if (row.switchesToDistance && values.has(alongDistanceField) && version < SceneFile::version)
    refuseBefore(tr("%1 is given").arg(JsonFields::quoted(values.pathOf(alongDistanceField))), version);
  SceneFields::readValues(values, p, state);
}

// Each number is checked against its range as it is read, so the length below is worked out from
// four bounded components.
CameraView cameraOf(const JsonFields &camera) {
  const double limit = SceneFile::cameraLimit;
  CameraView view;
  view.position = camera.numbers<3>(QStringLiteral("position"), -limit, limit);
  // Slightly wider than a unit quaternion's components can be, so that a rounded 1.0004 gets as
  // far as the length check, which decides.
  view.orientation = camera.numbers<4>(QStringLiteral("orientation"), -1.01, 1.01);
  const auto &q = view.orientation;
  // For example (0, 0, 0.707, 0.707) has length about 0.99985 and passes, while (0, 0, 0.7, 0.7)
  // has about 0.98995 and is refused. The values are kept as read, not scaled to length 1.
  const double length = std::sqrt(q[0] * q[0] + q[1] * q[1] + q[2] * q[2] + q[3] * q[3]);
  // A rotation's quaternion has length 1; a few decimals written by hand
  // come close enough.
  if (std::abs(length - 1.0) > 1e-3)
    JsonFields::refuse(tr("%1 has length %2; a rotation's has length 1")
                           .arg(JsonFields::quoted(camera.pathOf(QStringLiteral("orientation"))),
                                JsonFields::numberText(length)));
  view.pivotPoint = camera.numbers<3>(QStringLiteral("pivotPoint"), -limit, limit);
  view.sceneCenter = camera.numbers<3>(QStringLiteral("sceneCenter"), -limit, limit);
  // Low::Excluded keeps 0 itself out, here and for the three values below.
  view.sceneRadius = camera.number(QStringLiteral("sceneRadius"), 0.0, limit, Low::Excluded);
  view.fieldOfView = camera.number(QStringLiteral("fieldOfView"), 0.0, 3.0, Low::Excluded);
  view.zNearCoefficient = camera.number(QStringLiteral("zNearCoefficient"), 0.0, 1000.0, Low::Excluded);
  view.zClippingCoefficient =
      camera.number(QStringLiteral("zClippingCoefficient"), 0.0, 1000.0, Low::Excluded);
  return view;
}

SceneFileContents contentsOf(const QJsonObject &top) {
  const int version = SceneFields::versionOf(top, formatName, tr("a Corvelin scene"), tr("a scene"),
                                             SceneFile::firstVersion, SceneFile::version);
  const JsonFields fields(top, QString(), topFields);
  SceneFileContents contents;
  SceneState &state = contents.state;
  // The callback names the curve from state.curve, so it gives the right name only once readCurve
  // has stored the kind there.
  SceneFields::readCurve(fields, LabScene::pointLimit, tr("scene"), state, [&state, version] {
    if (version < SceneFile::version)
      refuseBefore(tr("\"curve\" is %1").arg(JsonFields::quoted(curveNames[static_cast<int>(state.curve)])),
                   version);
  });

  const JsonFields parameterizations =
      fields.object(QStringLiteral("parameterizations"), parameterizationFields);
  // Goes by index, not by the order in the file: with several bad entries, the one with the lowest
  // index is reported.
  for (int k = 0; k < parameterizationCount; ++k)
    readParameterization(parameterizations, k, version, state);

  state.u = fields.number(QStringLiteral("u"), 0.0, 1.0);
  state.sampleCount = fields.wholeNumber(QStringLiteral("samples"), LabScene::minSampleCount,
                                         LabScene::maxSampleCount);
  const JsonFields playback = fields.object(QStringLiteral("playback"), playbackFields);
  state.passSeconds = playback.number(QStringLiteral("passSeconds"), LabScene::minPassSeconds,
                                      LabScene::maxPassSeconds);
  // The cast holds only while playbackModeNames lists the names in the order of PlaybackMode.
  state.playbackMode =
      static_cast<PlaybackMode>(playback.choice(QStringLiteral("mode"), playbackModeNames));

  // Without a camera in the file, contents.camera stays empty, which is not a failure.
  if (fields.has(QStringLiteral("camera")))
    contents.camera = cameraOf(fields.object(QStringLiteral("camera"), cameraFields));
  return contents;
}

SceneFile::ReadResult failure(const QString &path, const QString &reason) {
  return {std::nullopt, message(path, reason)};
}

}  // namespace

namespace SceneFileFormat {

// The writer runs this on its own text, so a check tightened in contentsOf also limits which
// scenes can be saved.
std::optional<SceneFileContents> parse(const QByteArray &bytes, QString &reason) {
  return SceneFields::parse(bytes, SceneFile::maxDepth, tr("scene files"), tr("a Corvelin scene"), contentsOf,
                            reason);
}

}  // namespace SceneFileFormat

namespace SceneFile {

// Success gives contents and an empty message, failure no contents and a message with the path.
// The status is looked at first, so that a file that could not be read is reported as such and not
// as bad JSON.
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
