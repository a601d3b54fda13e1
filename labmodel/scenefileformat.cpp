// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "labmodel/scenefileformat.h"

#include "labmodel/curvekinds.h"

#include "labmodel/jsonfields.h"

#include <QDir>

namespace {

// Holds the names a scene file uses, the order its fields are written in, and the form of messages
// about a file. The keys of curves, parameterizations and named easings are collected from their
// tables, so a new table row appears here by itself. The constants are set up from top to bottom
// at program start, so one that uses another must stay below it, and static initializers in other
// source files must not read them.
QStringList parameterizationKeys() {
  QStringList keys;
  for (int k = 0; k < parameterizationCount; ++k)
    keys << Parameterizations::key(Parameterizations::at(k));
  return keys;
}

QStringList curveKeys() {
  QStringList keys;
  for (int k = 0; k < CurveKinds::count; ++k)
    keys << CurveKinds::key(CurveKinds::at(k));
  return keys;
}

QStringList namedEasingList() {
  QStringList names;
  for (int k = 0; k < Parameterizations::namedEasingCount(); ++k)
    names << Parameterizations::namedEasingName(k);
  return names;
}

// The path as messages show it, on one line whatever characters it has.
QString shownPath(const QString &path) { return JsonFields::escapedControls(QDir::toNativeSeparators(path)); }

}  // namespace

namespace SceneFileFormat {

const QString formatName = QStringLiteral("corvelin-scene");

const QString handlesField = QStringLiteral("handles");
const QString throughField = QStringLiteral("through");
const QStringList topFields{"format",  "version",  "curve",   "points",
                            handlesField, throughField, "parameterizations", "u",
                            "samples", "playback", "camera"};
const QStringList pointFields{"start", "end"};
const QStringList parameterizationFields = parameterizationKeys();
const QString enabledField = QStringLiteral("enabled");
const QString exponentField = QStringLiteral("exponent");
const QString namedEasingField = QStringLiteral("name");
const QString alongDistanceField = QStringLiteral("alongDistance");
const QStringList playbackFields{"passSeconds", "mode"};
const QStringList cameraFields{"position",    "orientation", "pivotPoint",       "sceneCenter",
                               "sceneRadius", "fieldOfView", "zNearCoefficient", "zClippingCoefficient"};
// One flat order serves objects at every depth, and a name counts at its first place. "handles"
// stands among the top fields, so it also comes before "enabled" in a parameterization's object.
const QStringList fieldOrder = topFields + pointFields + parameterizationFields +
                               QStringList{enabledField, exponentField, namedEasingField, alongDistanceField} +
                               playbackFields + cameraFields;

// Indexed by the number of the curve's kind when scenes are read and written, so the order
// matters.
const QStringList curveNames = curveKeys();
const QStringList playbackModeNames{"loop", "pingPong", "once"};
const QStringList namedEasingNames = namedEasingList();

// The fields a parameterization's object may have, not those it must have: "alongDistance" is
// listed here, yet readValues accepts an object without it.
QStringList valueFields(Parameterization p) {
  const ParameterizationRow &row = Parameterizations::row(p);
  QStringList fields{enabledField};
  if (row.exponentName)
    fields << exponentField;
  if (row.hasHandles)
    fields << handlesField;
  if (row.hasNamedEasing)
    fields << namedEasingField;
  if (row.switchesToDistance)
    fields << alongDistanceField;
  return fields;
}

QString message(const QString &path, const QString &reason) {
  // Both arguments go into one arg call, which fills the places in a single pass; a path that
  // itself contains %2 is thus shown as it is.
  return QStringLiteral("%1: %2").arg(shownPath(path), reason);
}

}  // namespace SceneFileFormat
