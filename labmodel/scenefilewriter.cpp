// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "labmodel/scenefile.h"

#include "labmodel/curvekinds.h"
#include "labmodel/scenefields.h"
#include "labmodel/scenefileformat.h"

#include <QJsonArray>
#include <QJsonObject>

using namespace SceneFileFormat;

namespace {

// Turns SceneFileContents into JSON text and saves it, once the reader's own parse() has been run
// on that text. jsonOf first picks the oldest version that can hold the scene, through
// needsNewestVersion, and then writes only what that version knows. The two must agree with the
// reader's version checks, or a scene would be written that cannot be opened again.
template <std::size_t N> QJsonArray jsonArray(const std::array<double, N> &values) {
  QJsonArray array;
  for (const double v : values)
    array.append(v);
  return array;
}

// Only a curve with a shape of its own, or an easing that the first
// version lacks, needs the newer version; so does a value of such an
// easing kept while it is switched off, which the older version would
// lose.
bool needsNewestVersion(const SceneState &state) {
  // A default scene is the yardstick: handles or a named easing that differ from it count even
  // while no enabled parameterization uses them.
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
  // Chosen before any parameterization is written, since the loop below leaves out entries by it.
  const int version = needsNewestVersion(state) ? SceneFile::version : SceneFile::firstVersion;
  top[QStringLiteral("version")] = version;
  SceneFields::writeCurve(top, state);
  QJsonObject parameterizations;
  for (int k = 0; k < parameterizationCount; ++k) {
    const ParameterizationRow &row = Parameterizations::row(Parameterizations::at(k));
    // An entry left out here is switched off: had it been on, needsNewestVersion would have chosen
    // the newest version.
    if (row.firstVersion > version)
      continue;
    QJsonObject values{{enabledField, state.enabled[k]}};
    // The last argument is the counterpart of the reader's test, which refuses the switch to
    // distance in any version before the newest.
    SceneFields::writeValues(values, Parameterizations::at(k), state, version >= SceneFile::version);
    parameterizations[parameterizationFields[k]] = values;
  }
  top[QStringLiteral("parameterizations")] = parameterizations;
  top[QStringLiteral("u")] = state.u;
  top[QStringLiteral("samples")] = state.sampleCount;
  top[QStringLiteral("playback")] = QJsonObject{
      {QStringLiteral("passSeconds"), state.passSeconds},
      {QStringLiteral("mode"), playbackModeNames[static_cast<int>(state.playbackMode)]}};
  // A scene without a camera gets no such field, which the reader accepts.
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

}  // namespace

namespace SceneFile {

// A QJsonObject keeps its keys sorted by name, so the order in the file has to come from
// fieldOrder. The check throws the parsed contents away and passes on only whether the text can be
// read, and the reason if not.
QString write(const QString &path, const SceneFileContents &contents) {
  return SceneFields::saveReadable(path, SceneFields::text(jsonOf(contents), fieldOrder),
                                   [](const QByteArray &bytes, QString &reason) {
                                     return parse(bytes, reason).has_value();
                                   });
}

}  // namespace SceneFile
