// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef CORVELIN_LABMODEL_SCENEFILE_H
#define CORVELIN_LABMODEL_SCENEFILE_H

#include "labmodel/cameraview.h"
#include "labmodel/scenestate.h"

#include <QString>

#include <optional>

// What a scene file holds: every value the user can change and, if the
// file has one, the camera.
struct SceneFileContents {
  SceneState state;
  std::optional<CameraView> camera;
};

// Scene files: JSON, a top-level object with "format": "corvelin-scene"
// and "version": 1 or 2. Version 2 adds what shapes a Bézier ("handles")
// or a spline ("through"); a scene with neither curve is written as
// version 1, so that copies of the Lab from before version 2 open it. A
// file is used only when every field is valid; nothing out of range is
// clamped into range, since the file would then open as a scene its
// author never made.
namespace SceneFile {

inline constexpr char suffix[] = "corvelin";
inline constexpr int firstVersion = 1;
// The newest version, the first with the Bézier and the spline.
inline constexpr int version = 2;
// Larger files are refused before they are opened: a scene takes a few
// hundred bytes.
inline constexpr qint64 maxBytes = 1024 * 1024;
// Deeper files are refused before they are parsed; a scene is 3 deep.
inline constexpr int maxDepth = 16;
// The camera's coordinates and the scene's radius stay within this bound.
inline constexpr double cameraLimit = 1e9;

// The contents, or a message (one line) naming the file and what is wrong.
struct ReadResult {
  std::optional<SceneFileContents> contents;
  QString error;
};

// A folder, pipe, device, a missing or unreadable file and one over the
// size cap are refused from its status alone, before it is opened.
ReadResult read(const QString &path);

// Replaces the file whole (through a temporary file renamed over it) or
// leaves it as it was. An empty string on success, else the message.
QString write(const QString &path, const SceneFileContents &contents);

}  // namespace SceneFile

#endif
