// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tests/lab/model/badscenefiles.h"

#include "tests/support/scratchfiles.h"

#include <QDir>
#include <QFile>

#include <sys/stat.h>

namespace BadSceneFiles {

// The functions below find fields in this text byte by byte, so its spacing and spelling matter as
// much as its values: writing "u":0.375 without the space would make goodSceneWith() stop the
// program for the cases that edit u. The orientation's 0.6 and 0.8 give 0.36 + 0.64 = 1, the
// length a rotation must have.
QByteArray goodScene() {
  return R"({
  "format": "corvelin-scene",
  "version": 1,
  "curve": "loop",
  "points": {"start": [0.25, 0.5, -0.125], "end": [-0.5, 0, 0.75]},
  "parameterizations": {
    "uniform": {"enabled": false},
    "easeIn": {"enabled": true, "exponent": 0.7},
    "easeOut": {"enabled": true, "exponent": 3},
    "easeInOut": {"enabled": true},
    "constantSpeed": {"enabled": false}
  },
  "u": 0.375,
  "samples": 25,
  "playback": {"passSeconds": 7.5, "mode": "pingPong"},
  "camera": {
    "position": [1, 2, 3],
    "orientation": [0, 0, 0.6, 0.8],
    "pivotPoint": [0.1, 0.2, 0.3],
    "sceneCenter": [0.1, 0.2, 0.4],
    "sceneRadius": 1.5,
    "fieldOfView": 0.9,
    "zNearCoefficient": 0.004,
    "zClippingCoefficient": 1.75
  }
}
)";
}

QByteArray goodSceneWithoutCamera() {
  const QByteArray scene = goodScene();
  // The camera is the last field, so cutting at the comma before it removes the field whole and
  // leaves no comma dangling. The cut also takes the closing brace, which the next line puts back.
  const int camera = scene.indexOf(",\n  \"camera\"");
  return scene.left(camera) + "\n}\n";
}

QByteArray goodSceneWith(const QByteArray &piece, const QByteArray &replacement) {
  QByteArray scene = goodScene();
  // A piece that is missing would leave the scene as it was, and one found twice would change two
  // places, so either stops the program. Short pieces may need their surroundings: "enabled": true
  // stands in the text three times, so the case on easeInOut names the whole "easeInOut":
  // {"enabled": true}.
  if (scene.count(piece) != 1)
    qFatal("the good scene has no single \"%s\"", piece.constData());
  return scene.replace(piece, replacement);
}

// Only the curve goes through the check for a single match; the version and the points are plain
// replacements. Version and shape are not checked against each other, so a Bézier in version 1, or
// one without handles, can be made.
QByteArray goodSceneOf(int version, const QByteArray &curve, const QByteArray &shapeFields) {
  QByteArray scene = goodSceneWith("\"curve\": \"loop\"", "\"curve\": \"" + curve + '"');
  scene.replace("\"version\": 1", "\"version\": " + QByteArray::number(version));
  // The piece includes the brace and comma that close "points", so the new fields land beside it
  // at the top level, ahead of "parameterizations". shapeFields must come without a comma at its
  // end, as one is added after it.
  const QByteArray points = "\"end\": [-0.5, 0, 0.75]},";
  return shapeFields.isEmpty() ? scene : scene.replace(points, points + "\n  " + shapeFields + ',');
}

QByteArray repeatedNames() {
  const QByteArray field = "\"a\":[0],", last = "\"b\":[0]}";
  // Both field and last are 8 bytes long, so (1048576 - 1 - 8) / 8 gives 131070 repeats, and the
  // whole is 1 + 1048560 + 8 = 1048569 bytes. That stays within the 1048576 a scene file may have,
  // so the repeated name and not the size is what gets refused.
  const int count = static_cast<int>((1024 * 1024 - 1 - last.size()) / field.size());
  return "{" + field.repeated(count) + last;
}

namespace {

using Make = std::function<QString(const QString &folder)>;

// The cases that make something in the folder all use this one name, so each needs a folder in
// which it is still free: mkdir(), mkfifo() and QFile::link() do not replace what is there.
QString scenePath(const QString &folder) { return folder + QStringLiteral("/lesson.corvelin"); }

// The content is worked out when the table is built and kept in the function by value; the file is
// written only when the function is called with a folder. The path it returns is the one to open.
Make bytes(const QByteArray &content) {
  return [content](const QString &folder) {
    ScratchFiles::write(scenePath(folder), content);
    return scenePath(folder);
  };
}

// goodSceneWith() runs here and not inside the returned function, so a piece that no longer fits
// the good scene stops the program at the first call of cases(), whichever case is wanted. Putting
// "u": -0.25 for "u": 0.375 changes that number alone, so the refusal can come from nothing else.
Make edited(const char *piece, const char *replacement) {
  return bytes(goodSceneWith(piece, replacement));
}

// Every bracket is closed, nested(2) being [[]], so the text is valid JSON and only its depth can
// be refused. At 100000 levels it takes 200000 bytes, well under the size limit, and a reader that
// called itself once a level might run out of stack.
QByteArray nested(int depth) { return QByteArray(depth, '[') + QByteArray(depth, ']'); }

// Empty shapeFields leave out the curve's own field, which is how the cases of missing handles and
// missing inner points are made.
Make shaped(int version, const char *curve, const QByteArray &shapeFields) {
  return bytes(goodSceneOf(version, curve, shapeFields));
}

// These fields end without a comma so that they can be joined with ", " or handed to
// goodSceneOf(), which adds its own. As they are set up before main(), cases() must not be called
// while another file's statics are being initialised.
const QByteArray twoHandles = R"("handles": [[0.1, 0.2, 0.3], [-0.4, 0.5, 0]])";
const QByteArray threeInnerPoints = R"("through": [[0.1, 0.2, 0.3], [0, 0, 0], [-0.4, 0.5, 0]])";

// A spline's inner points, this many.
QByteArray innerPoints(int count) {
  // k becomes the x coordinate, so innerPoints(2) gives "through": [[0, 0.5, 0], [1, 0.5, 0]]. The
  // 63 points asked for below run up to x = 62, far inside the limit of 1000, which leaves their
  // number, one above 62, as the only thing wrong.
  QByteArrayList points;
  for (int k = 0; k < count; ++k)
    points << "[" + QByteArray::number(k) + ", 0.5, 0]";
  return "\"through\": [" + points.join(", ") + "]";
}

// The good scene in this version with these fields after constant speed's
// among the parameterizations.
Make withEasings(int version, const QByteArray &fields) {
  // Constant speed is the last entry of "parameterizations" and has no comma after it, so one goes
  // in front of the added fields and none behind; the fields must not end in a comma either. The
  // curve stays "loop", which needs no shape fields.
  const QByteArray last = "\"constantSpeed\": {\"enabled\": false}";
  return bytes(goodSceneOf(version, "loop", {}).replace(last, last + ",\n    " + fields));
}

// Valid in itself, with each handle's x between 0 and 1, so that in version 1 only the version
// stands against it.
const QByteArray cubicBezier = R"("cubicBezier": {"enabled": true, "handles": [0.25, 0.1, 0.25, 1]})";

}  // namespace

// A case pairs the function that makes its scene with the text of the refusal to expect. Some
// texts stop short, at "at byte" or "must be one of", where a position or a list would follow, so
// they are parts of the message and not the whole.
const std::vector<Case> &cases() {
  static const std::vector<Case> table{
      {"empty", bytes({}), "the file is empty", false, false},
      {"only spaces", bytes("  \n\t\n"), "the file is empty", false, false},
      {"not JSON", bytes("a scene of the loop\n"), "not JSON, the text format scene files are written in (illegal value at byte", false, false},
      {"truncated", bytes(goodScene().left(goodScene().lastIndexOf('}'))),
       "not JSON, the text format scene files are written in (unterminated object at byte", false, false},
      {"a JSON list", bytes("[1, 2, 3]\n"), "not a Corvelin scene (its top level is not a JSON object)", false, false},
      {"another format", edited("\"corvelin-scene\"", "\"gltf\""),
       "not a Corvelin scene (it has no \"format\": \"corvelin-scene\")", false, false},
      {"no format", bytes("{\"version\": 1}"), "not a Corvelin scene (it has no \"format\": \"corvelin-scene\")",
       false, false},
      {"a later version", edited("\"version\": 1", "\"version\": 3"),
       "a scene of version 3; this program reads versions 1 to 2", false, false},
      {"version 0", edited("\"version\": 1", "\"version\": 0"),
       "a scene of version 0; this program reads versions 1 to 2", false, false},
      {"a Bézier in version 1", shaped(1, "bezier", twoHandles),
       "\"curve\" is \"bezier\", which needs a scene of version 2; this one is of version 1", false, false},
      {"a spline in version 1", shaped(1, "spline", threeInnerPoints),
       "\"curve\" is \"spline\", which needs a scene of version 2; this one is of version 1", false, false},
      {"a Bézier without handles", shaped(2, "bezier", {}), "missing field \"handles\"", false, false},
      {"a spline without inner points", shaped(2, "spline", {}), "missing field \"through\"", false, false},
      {"one handle", shaped(2, "bezier", R"("handles": [[0.1, 0.2, 0.3]])"),
       "\"handles\" must be a list of 2 points, not of 1", false, false},
      {"three handles", shaped(2, "bezier", R"("handles": [[0.1, 0.2, 0.3], [0, 0, 0], [0, 0, 0]])"),
       "\"handles\" must be a list of 2 points, not of 3", false, false},
      {"handles as one point", shaped(2, "bezier", R"("handles": [0.1, 0.2, 0.3])"),
       "\"handles\" must be a list of 2 points, not of 3", false, false},
      {"handles as text", shaped(2, "bezier", R"("handles": "left, right")"),
       "\"handles\" must be a list of 2 points, not a string", false, false},
      {"a handle of two numbers", shaped(2, "bezier", R"("handles": [[0.1, 0.2, 0.3], [0.4, 0.5]])"),
       "\"handles[1]\" must be a list of 3 numbers, not of 2", false, false},
      {"a handle's coordinate as null", shaped(2, "bezier", R"("handles": [[0.1, 0.2, null], [0, 0, 0]])"),
       "\"handles[0][2]\" must be a number, not null", false, false},
      {"a handle beyond the points' limit", shaped(2, "bezier", R"("handles": [[0.1, 0.2, 0.3], [1000.5, 0, 0]])"),
       "\"handles[1][0]\" is 1000.5; it must be from -1000 to 1000", false, false},
      {"63 inner points", shaped(2, "spline", innerPoints(63)),
       "\"through\" must be a list of 0 to 62 points, not of 63", false, false},
      {"inner points as an object", shaped(2, "spline", R"("through": {"a": [0, 0, 0]})"),
       "\"through\" must be a list of 0 to 62 points, not an object", false, false},
      {"an inner point beyond the points' limit",
       shaped(2, "spline", R"("through": [[0.1, 0.2, 0.3], [0, 0, 0], [0, -1e308, 0]])"),
       "\"through[2][1]\" is -1e+308; it must be from -1000 to 1000", false, false},
      {"an inner point as text", shaped(2, "spline", R"("through": [[0, 0, 0], "0 0 0"])"),
       "\"through[1]\" must be a list of 3 numbers, not a string", false, false},
      {"handles on a spline", shaped(2, "spline", threeInnerPoints + ", " + twoHandles),
       "\"handles\" shapes only a \"bezier\" curve, and this scene's is \"spline\"", false, false},
      {"inner points on a Bézier", shaped(2, "bezier", twoHandles + ", " + threeInnerPoints),
       "\"through\" shapes only a \"spline\" curve, and this scene's is \"bezier\"", false, false},
      {"handles on a loop", shaped(2, "loop", twoHandles),
       "\"handles\" shapes only a \"bezier\" curve, and this scene's is \"loop\"", false, false},
      {"inner points on a line of version 1", shaped(1, "line", threeInnerPoints),
       "\"through\" shapes only a \"spline\" curve, and this scene's is \"line\"", false, false},
      {"handles given twice", shaped(2, "bezier", twoHandles + ", " + twoHandles),
       "\"handles\" is given twice", false, false},
      {"no version", edited("\"version\": 1,", ""), "missing field \"version\"", false, false},
      {"version as text", edited("\"version\": 1", "\"version\": \"1\""),
       "\"version\" must be a number, not a string", false, false},
      {"curve as a number", edited("\"curve\": \"loop\"", "\"curve\": 2"),
       "\"curve\" must be a string, not a number", false, false},
      {"unknown curve", edited("\"curve\": \"loop\"", "\"curve\": \"spiral\""),
       "\"curve\" is \"spiral\"; it must be one of \"line\", \"loop\", \"helix\", \"bezier\", \"spline\"", false, false},
      {"points as null", edited("{\"start\": [0.25, 0.5, -0.125], \"end\": [-0.5, 0, 0.75]}", "null"),
       "\"points\" must be an object, not null", false, false},
      {"point as text", edited("[0.25, 0.5, -0.125]", "\"0.25 0.5 -0.125\""),
       "\"points.start\" must be a list of 3 numbers, not a string", false, false},
      {"point of two numbers", edited("[0.25, 0.5, -0.125]", "[0.25, 0.5]"),
       "\"points.start\" must be a list of 3 numbers, not of 2", false, false},
      {"coordinate as true", edited("[-0.5, 0, 0.75]", "[-0.5, true, 0.75]"),
       "\"points.end[1]\" must be a number, not true or false", false, false},
      {"switch as text", edited("\"easeInOut\": {\"enabled\": true}", "\"easeInOut\": {\"enabled\": \"yes\"}"),
       "\"parameterizations.easeInOut.enabled\" must be true or false, not a string", false, false},
      {"samples as text", edited("\"samples\": 25", "\"samples\": \"25\""),
       "\"samples\" must be a number, not a string", false, false},
      {"radius as a list", edited("\"sceneRadius\": 1.5", "\"sceneRadius\": [1.5]"),
       "\"camera.sceneRadius\" must be a number, not a list", false, false},
      {"NaN", edited("\"u\": 0.375", "\"u\": NaN"), "not JSON, the text format scene files are written in (illegal number at byte", false, false},
      {"infinity", edited("\"u\": 0.375", "\"u\": Infinity"), "not JSON, the text format scene files are written in (illegal number at byte", false, false},
      {"beyond double", edited("\"u\": 0.375", "\"u\": 1e999"), "not JSON, the text format scene files are written in (illegal number at byte", false, false},
      {"huge u", edited("\"u\": 0.375", "\"u\": 1e308"), "\"u\" is 1e+308; it must be from 0 to 1", false, false},
      {"negative u", edited("\"u\": 0.375", "\"u\": -0.25"), "\"u\" is -0.25; it must be from 0 to 1", false, false},
      {"huge coordinate", edited("[0.25, 0.5, -0.125]", "[0.25, -1e308, -0.125]"),
       "\"points.start[1]\" is -1e+308; it must be from -1000 to 1000", false, false},
      {"point out of range", edited("[-0.5, 0, 0.75]", "[-0.5, 0, 1000.5]"),
       "\"points.end[2]\" is 1000.5; it must be from -1000 to 1000", false, false},
      {"exponent zero", edited("\"exponent\": 0.7", "\"exponent\": 0"),
       "\"parameterizations.easeIn.exponent\" is 0; it must be from 0.1 to 5", false, false},
      {"exponent too large", edited("\"exponent\": 3", "\"exponent\": 5.5"),
       "\"parameterizations.easeOut.exponent\" is 5.5; it must be from 0.1 to 5", false, false},
      {"exponent where none is", edited("\"uniform\": {\"enabled\": false}", "\"uniform\": {\"enabled\": false, \"exponent\": 2}"),
       "unknown field \"parameterizations.uniform.exponent\"", false, false},
      {"a cubic-bezier in version 1", withEasings(1, cubicBezier),
       "\"parameterizations.cubicBezier\" is given, which needs a scene of version 2; this one is of version 1",
       false, false},
      {"a named easing in version 1", withEasings(1, R"("named": {"enabled": false, "name": "easeInSine"})"),
       "\"parameterizations.named\" is given, which needs a scene of version 2; this one is of version 1", false,
       false},
      {"along distance in version 1",
       edited("\"easeInOut\": {\"enabled\": true}", "\"easeInOut\": {\"enabled\": true, \"alongDistance\": true}"),
       "\"parameterizations.easeInOut.alongDistance\" is given, which needs a scene of version 2; this one is of "
       "version 1",
       false, false},
      {"along distance not a boolean",
       withEasings(2, R"("cubicBezier": {"enabled": true, "handles": [0, 0, 1, 1], "alongDistance": "yes"})"),
       "\"parameterizations.cubicBezier.alongDistance\" must be true or false, not a string", false, false},
      {"along distance where none is",
       bytes(goodSceneOf(2, "loop", {})
                 .replace("\"uniform\": {\"enabled\": false}", "\"uniform\": {\"enabled\": false, \"alongDistance\": true}")),
       "unknown field \"parameterizations.uniform.alongDistance\"", false, false},
      {"a handle's x beyond 1", withEasings(2, R"("cubicBezier": {"enabled": true, "handles": [1.5, 0, 0.5, 1]})"),
       "\"parameterizations.cubicBezier.handles[0]\" is 1.5; a handle's x must be from 0 to 1", false, false},
      {"a handle's x below 0", withEasings(2, R"("cubicBezier": {"enabled": true, "handles": [0.2, 0, -0.01, 1]})"),
       "\"parameterizations.cubicBezier.handles[2]\" is -0.01; a handle's x must be from 0 to 1", false, false},
      {"a handle's y beyond 3", withEasings(2, R"("cubicBezier": {"enabled": true, "handles": [0.2, 3.5, 0.5, 1]})"),
       "\"parameterizations.cubicBezier.handles[1]\" is 3.5; it must be from -2 to 3", false, false},
      {"three handle numbers", withEasings(2, R"("cubicBezier": {"enabled": true, "handles": [0.2, 0.5, 1]})"),
       "\"parameterizations.cubicBezier.handles\" must be a list of 4 numbers, not of 3", false, false},
      {"a cubic-bezier without handles", withEasings(2, R"("cubicBezier": {"enabled": true})"),
       "missing field \"parameterizations.cubicBezier.handles\"", false, false},
      {"an unknown named easing", withEasings(2, R"("named": {"enabled": true, "name": "easeInWobble"})"),
       "\"parameterizations.named.name\" is \"easeInWobble\"; it must be one of \"easeInSine\", \"easeOutSine\"",
       false, false},
      {"a named easing in other letters", withEasings(2, R"("named": {"enabled": true, "name": "EaseInSine"})"),
       "\"parameterizations.named.name\" is \"EaseInSine\"; it must be one of", false, false},
      {"a named easing by number", withEasings(2, R"("named": {"enabled": true, "name": 3})"),
       "\"parameterizations.named.name\" must be a string, not a number", false, false},
      {"one sample", edited("\"samples\": 25", "\"samples\": 1"), "\"samples\" is 1; it must be from 2 to 200", false, false},
      {"too many samples", edited("\"samples\": 25", "\"samples\": 201"), "\"samples\" is 201; it must be from 2 to 200",
       false, false},
      {"fractional samples", edited("\"samples\": 25", "\"samples\": 11.5"),
       "\"samples\" is 11.5; it must be a whole number", false, false},
      {"short pass", edited("\"passSeconds\": 7.5", "\"passSeconds\": 0.5"),
       "\"playback.passSeconds\" is 0.5; it must be from 1 to 20", false, false},
      {"long pass", edited("\"passSeconds\": 7.5", "\"passSeconds\": 86400"),
       "\"playback.passSeconds\" is 86400; it must be from 1 to 20", false, false},
      {"unknown playback mode", edited("\"pingPong\"", "\"bounce\""),
       "\"playback.mode\" is \"bounce\"; it must be one of \"loop\", \"pingPong\", \"once\"", false, false},
      {"missing u", edited("\"u\": 0.375,", ""), "missing field \"u\"", false, false},
      {"missing camera field", edited("\"fieldOfView\": 0.9,", ""), "missing field \"camera.fieldOfView\"", false, false},
      {"unknown field", edited("\"u\": 0.375,", "\"u\": 0.375, \"colour\": \"red\","), "unknown field \"colour\"",
       false, false},
      {"huge camera position", edited("[1, 2, 3]", "[1e300, 2, 3]"),
       "\"camera.position[0]\" is 1e+300; it must be from -1e+09 to 1e+09", false, false},
      {"zero rotation", edited("[0, 0, 0.6, 0.8]", "[0, 0, 0, 0]"),
       "\"camera.orientation\" has length 0; a rotation's has length 1", false, false},
      {"no field of view", edited("\"fieldOfView\": 0.9", "\"fieldOfView\": 0"),
       "\"camera.fieldOfView\" is 0; it must be above 0 and at most 3", false, false},
      {"negative scene radius", edited("\"sceneRadius\": 1.5", "\"sceneRadius\": -1.5"),
       "\"camera.sceneRadius\" is -1.5; it must be above 0 and at most 1e+09", false, false},
      {"a field given twice", edited("\"samples\": 25", "\"samples\": 23, \"samples\": 7"),
       "\"samples\" is given twice", false, false},
      {"a nested field given twice", edited("\"end\": [-0.5, 0, 0.75]", "\"end\": [-0.5, 0, 0.75], \"start\": [0, 0, 0]"),
       "\"points.start\" is given twice", false, false},
      {"a field given twice in a list", edited("\"u\": 0.375", "\"u\": [{\"a\": 1}, {\"b\": 1, \"b\": 2}]"),
       "\"u[1].b\" is given twice", false, false},
      {"a field given twice, once escaped", edited("\"samples\": 25", R"("samples": 25, "sa\u006dples": 7)"),
       "\"samples\" is given twice", false, false},
      {"a name ending in a backslash given twice", edited("\"u\": 0.375,", R"("u": 0.375, "c:\\": 1, "c:\\": 2,)"),
       R"("c:\\" is given twice)", false, false},
      {"a name inside a value", edited("\"curve\": \"loop\"", R"("curve": "x\", \"curve\": \"y")"),
       R"("curve" is "x\", \"curve\": \"y"; it must be one of)", false, false},
      {"1 MiB of one field given again and again", bytes(repeatedNames()), "\"a\" is given twice", false, false},
      {"control characters in a name",
       edited("\"u\": 0.375,", R"("u": 0.375, "\u001b[2J\u001b]0;title\u0007\nsecond line": 1,)"),
       R"(unknown field "\u001b[2J\u001b]0;title\u0007\nsecond line")", false, false},
      {"control characters in a value", edited("\"curve\": \"loop\"", R"("curve": "lo\nop\r\t\u009b2J\u202e\u2028")"),
       R"("curve" is "lo\nop\r\t\u009b2J\u202e\u2028"; it must be one of)", false, false},
      {"nested 100000 deep", bytes(nested(100000)), "nested more than 16 levels deep", false, false},
      {"nested deep in a field", edited("\"u\": 0.375", "\"u\": " + nested(100000)),
       "nested more than 16 levels deep", false, false},
      {"larger than 1 MiB", bytes(goodScene() + QByteArray(1024 * 1024 + 1 - goodScene().size(), ' ')),
       "1048577 bytes, larger than a scene file may be (1048576 bytes)", true, false},
      {"a folder",
       [](const QString &folder) {
         // A folder can bear the scene's name just as a file can, and on Unix it can even be
         // opened for reading, so it has to be told apart by its type.
         QDir(folder).mkdir(QStringLiteral("lesson.corvelin"));
         return scenePath(folder);
       },
       "a folder, not a scene file", true, false},
      {"a FIFO",
       [](const QString &folder) {
         // Opening a FIFO for reading normally blocks until a writer comes, and none does here, so
         // a reader that opened it without looking first would hang. The mode 0600 lets the owner
         // read and write, so permissions are not the obstacle.
         mkfifo(QFile::encodeName(scenePath(folder)).constData(), 0600);
         return scenePath(folder);
       },
       "a pipe (FIFO), not a scene file", true, false},
      {"a link to /dev/zero",
       [](const QString &folder) {
         // /dev/zero never ends, and its size is given as 0, so neither a test of the size nor
         // reading to the end would do. The refusal must come from what the link leads to, since
         // the link itself is no device.
         QFile::link(QStringLiteral("/dev/zero"), scenePath(folder));
         return scenePath(folder);
       },
       "a device, not a scene file", false, false},
      {"/dev/null", [](const QString &) { return QStringLiteral("/dev/null"); }, "a device, not a scene file", false,
       false},
      {"missing", [](const QString &folder) { return scenePath(folder); }, "no such file", false, false},
      {"a dangling link",
       [](const QString &folder) {
         // The target comes first and the link's own path second. Nothing is made at
         // gone.corvelin, so the link exists while what it names does not, and the message is the
         // same as for a file that is missing outright.
         QFile::link(folder + QStringLiteral("/gone.corvelin"), scenePath(folder));
         return scenePath(folder);
       },
       "no such file", false, false},
      {"unreadable",
       [](const QString &folder) {
         // The file must exist before its permissions can be set. Its content is the good scene,
         // so only the permissions can cause the refusal.
         ScratchFiles::write(scenePath(folder), goodScene());
         // This leaves mode 0200: the owner may write but not read. Root is not held back by file
         // modes, so the refusal shows only when the reading process runs as an ordinary user.
         QFile::setPermissions(scenePath(folder), QFileDevice::WriteOwner);
         // Others may look into the folder, not into the file.
         QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                           QFileDevice::ReadOther | QFileDevice::ExeOther);
         return scenePath(folder);
       },
       "cannot be read (Permission denied)", false, true},
  };
  return table;
}

}  // namespace BadSceneFiles
