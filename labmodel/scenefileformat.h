// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef CORVELIN_LABMODEL_SCENEFILEFORMAT_H
#define CORVELIN_LABMODEL_SCENEFILEFORMAT_H

#include "labmodel/scenefile.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

// What the scene file's reader and writer share: the names in the file
// and the one check of its text, which the writer runs on what it would
// write.
namespace SceneFileFormat {

extern const QString formatName;

// The fields of each object, in the order they are written.
extern const QStringList topFields;
extern const QStringList pointFields;
// A Bézier's handles and a spline's inner points, at the top level.
extern const QString handlesField;
extern const QString throughField;
extern const QStringList parameterizationFields;  // indexed by Parameterization
extern const QString enabledField;
extern const QString exponentField;
// A cubic-bezier's handles go by handlesField too, in its own object.
extern const QString namedEasingField;
extern const QString alongDistanceField;
extern const QStringList playbackFields;
extern const QStringList cameraFields;
extern const QStringList fieldOrder;

extern const QStringList curveNames;         // indexed by CurveKind
extern const QStringList playbackModeNames;  // indexed by PlaybackMode
extern const QStringList namedEasingNames;   // indexed as namedEasings

// The fields of a parameterization's object: those of its parameters.
QStringList valueFields(Parameterization p);

// The contents of a file's bytes, or why they are not a scene.
std::optional<SceneFileContents> parse(const QByteArray &bytes, QString &reason);

// The message about a file: its path, on one line whatever characters it
// has, then the reason.
QString message(const QString &path, const QString &reason);

}  // namespace SceneFileFormat

#endif
