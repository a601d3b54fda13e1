// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "lab/scenefile.h"

#include "lab/labscene.h"
#include "lab/regularfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace {

// Turns a scene into JSON text on disk and back, refusing whatever it cannot read back exactly as
// a scene. Reading goes from the file's bytes through parse, which checks nesting and JSON syntax,
// to contentsOf, which walks the objects with Fields and checks each value's kind and range. Those
// checks throw Invalid; parse catches it and hands on the reason, to which read and write add the
// path. Writing builds an object with jsonOf, turns it into text with render and passes that text
// through parse before the disk is touched. Both directions share the name lists, so a new field
// needs a place in its list, a reader and a writer.
QString tr(const char *text) { return QCoreApplication::translate("SceneFile", text); }

const QString formatName = QStringLiteral("corvelin-scene");

// The fields of each object, in the order they are written.
const QStringList topFields{"format",  "version", "curve",    "points", "parameterizations",
                            "u",       "samples", "playback", "camera"};
const QStringList pointFields{"start", "end"};
// Indexed by Parameterization.
QStringList parameterizationKeys() {
  QStringList keys;
  for (int k = 0; k < parameterizationCount; ++k)
    keys << QLatin1String(parameterizationKey(static_cast<Parameterization>(k)));
  return keys;
}
// Also used by index: entry k is the field of parameterization k, in contentsOf and jsonOf alike.
const QStringList parameterizationFields = parameterizationKeys();
const QString enabledField = QStringLiteral("enabled");
const QString exponentField = QStringLiteral("exponent");
const QStringList playbackFields{"passSeconds", "mode"};
const QStringList cameraFields{"position",    "orientation", "pivotPoint",       "sceneCenter",
                               "sceneRadius", "fieldOfView", "zNearCoefficient", "zClippingCoefficient"};
// One flat list serves the objects of every level, since render looks up a key's place here
// without knowing which object it is in. A name missing from it gets index -1 and is written
// before the others. It must stay below the lists it is built from: they are initialized in the
// order they are defined.
const QStringList fieldOrder = topFields + pointFields + parameterizationFields +
                               QStringList{enabledField, exponentField} + playbackFields + cameraFields;

// The position is the meaning in both directions: reading casts the index found here to the enum,
// writing indexes with the enum. "loop" is read as CurveKind 1, so a reordered list would silently
// turn one curve into another.
const QStringList curveNames{"line", "loop", "helix"};  // indexed by CurveKind
const QStringList playbackModeNames{"loop", "pingPong", "once"};  // indexed by PlaybackMode

// The shortest text that reads back as the same double.
QString numberText(double value) {
  // Room enough for any double: the longest shortest forms, such as -2.2250738585072014e-308, have
  // 24 characters.
  char text[32];
  const auto written = std::to_chars(text, text + sizeof text, value);
  // to_chars adds no terminating zero, so the length has to come from the end it returns.
  return QString::fromLatin1(text, static_cast<int>(written.ptr - text));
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
  char text[32];
  // Called with a float, to_chars gives the shortest text for a float: 0.6f becomes "0.6", which
  // from_chars then reads as the double 0.6.
  const auto written = std::to_chars(text, text + sizeof text, value);
  double shortest = 0.0;
  std::from_chars(text, written.ptr, shortest);
  // Two roundings, decimal to double and double to float, can end on a neighbour of the float that
  // one rounding would reach, so the way back is tried here.
  const float back = static_cast<float>(shortest);
  return back == value && std::signbit(back) == std::signbit(value) ? shortest : value;
}

// A file's value that cannot be used; the reason names the field.
struct Invalid {
  QString reason;
};

// Throwing lets the readers below return plain values without passing errors along. They must run
// inside parse's try block, where Invalid is caught.
[[noreturn]] void refuse(const QString &reason) { throw Invalid{reason}; }

QString quoted(const QString &path) { return QLatin1Char('"') + path + QLatin1Char('"'); }

// Worded to end the sentence in refuseKind, as in: "u" must be a number, not a string.
QString kindOf(const QJsonValue &value) {
  switch (value.type()) {
  case QJsonValue::Null:
    return tr("null");
  case QJsonValue::Bool:
    return tr("true or false");
  case QJsonValue::Double:
    return tr("a number");
  case QJsonValue::String:
    return tr("a string");
  case QJsonValue::Array:
    return tr("a list");
  case QJsonValue::Object:
    return tr("an object");
  case QJsonValue::Undefined:
    break;
  }
  return tr("nothing");
}

[[noreturn]] void refuseKind(const QJsonValue &value, const QString &path, const QString &expected) {
  refuse(tr("%1 must be %2, not %3").arg(quoted(path), expected, kindOf(value)));
}

[[noreturn]] void refuseMissing(const QString &path) {
  refuse(tr("missing field %1").arg(quoted(path)));
}

double numberAt(const QJsonValue &value, const QString &path) {
  if (!value.isDouble())
    refuseKind(value, path, tr("a number"));
  return value.toDouble();
}

// Concerns the low end alone; the high end is always allowed.
enum class Low { Included, Excluded };

double within(double value, const QString &path, double low, double high, Low bound = Low::Included) {
  // Phrased as what must hold, so that a NaN, for which every comparison is false, is refused too.
  // With Excluded and a low of 0, the value 0 fails while 0.001 passes.
  const bool above = bound == Low::Included ? value >= low : value > low;
  if (!above || value > high)
    refuse((bound == Low::Included ? tr("%1 is %2; it must be from %3 to %4")
                                   : tr("%1 is %2; it must be above %3 and at most %4"))
               .arg(quoted(path), numberText(value), numberText(low), numberText(high)));
  return value;
}

// Tells 2.5, whose floor is 2, from 3 or 3.0, which are the same number to JSON. The result stays
// a double, as it may still be too large for an int.
double whole(double value, const QString &path) {
  if (value != std::floor(value))
    refuse(tr("%1 is %2; it must be a whole number").arg(quoted(path), numberText(value)));
  return value;
}

// One object of the file: a JSON object with no fields but the known ones,
// its fields named by their path from the top ("points.start").
class Fields {
public:
  Fields(const QJsonValue &value, const QString &path, const QStringList &known)
      : path_(path), object_(value.toObject()) {
    // For a value of another kind toObject has given an empty object, which would pass the loop
    // below; this test has to refuse it first.
    if (!value.isObject())
      refuseKind(value, path, tr("an object"));
    // Only surplus fields are found here, so a misspelt name is reported as unknown. A field that
    // is absent shows up when operator[] asks for it.
    for (const QString &key : object_.keys())
      if (!known.contains(key))
        refuse(tr("unknown field %1").arg(quoted(pathOf(key))));
  }

  // The top object has an empty path, so its fields go by their bare names: "u" there, but
  // "playback.mode" one level down.
  QString pathOf(const QString &key) const {
    return path_.isEmpty() ? key : path_ + QLatin1Char('.') + key;
  }

  // For a field that may be left out; asking operator[] for it would refuse the file.
  bool has(const QString &key) const { return object_.contains(key); }

  // A field that is present but null gets through here and is refused by the caller's check of its
  // kind.
  QJsonValue operator[](const QString &key) const {
    if (!object_.contains(key))
      refuseMissing(pathOf(key));
    return object_.value(key);
  }

  Fields object(const QString &key, const QStringList &known) const {
    return Fields((*this)[key], pathOf(key), known);
  }

  double number(const QString &key, double low, double high, Low bound = Low::Included) const {
    return within(numberAt((*this)[key], pathOf(key)), pathOf(key), low, high, bound);
  }

  // The range is checked while the value is still a double, and its ends are ints, so the cast
  // cannot overflow: 1e12 is refused before it gets there.
  int wholeNumber(const QString &key, int low, int high) const {
    return static_cast<int>(within(whole(numberAt((*this)[key], pathOf(key)), pathOf(key)),
                                   pathOf(key), low, high));
  }

  bool boolean(const QString &key) const {
    const QJsonValue value = (*this)[key];
    if (!value.isBool())
      refuseKind(value, pathOf(key), tr("true or false"));
    return value.toBool();
  }

  // The index of the value among the names.
  int choice(const QString &key, const QStringList &names) const {
    const QJsonValue value = (*this)[key];
    if (!value.isString())
      refuseKind(value, pathOf(key), tr("a string"));
    // Names match exactly, capitals included: "Loop" is not "loop".
    const int index = names.indexOf(value.toString());
    // The separator carries the inner quotation marks and quoted adds the outer two, giving
    // "line", "loop", "helix".
    if (index < 0)
      refuse(tr("%1 is %2; it must be one of %3")
                 .arg(quoted(pathOf(key)), quoted(value.toString()),
                      quoted(names.join(QStringLiteral("\", \"")))));
    return index;
  }

  template <std::size_t N>
  std::array<double, N> numbers(const QString &key, double low, double high) const {
    const QJsonValue value = (*this)[key];
    const QString path = pathOf(key);
    const QString expected = tr("a list of %1 numbers").arg(N);
    if (!value.isArray())
      refuseKind(value, path, expected);
    const QJsonArray items = value.toArray();
    // Checked before the loop, so that every index up to N - 1 exists and no surplus number is
    // dropped unnoticed.
    if (items.size() != static_cast<int>(N))
      refuse(tr("%1 must be %2, not of %3").arg(quoted(path), expected).arg(items.size()));
    // Left uninitialized: the loop either fills all N places or throws before the array is
    // returned.
    std::array<double, N> result;
    for (std::size_t k = 0; k < N; ++k) {
      // Names the very number at fault, counted from 0: the y of the start point is
      // "points.start[1]".
      const QString itemPath = QStringLiteral("%1[%2]").arg(path).arg(k);
      result[k] = within(numberAt(items[static_cast<int>(k)], itemPath), itemPath, low, high);
    }
    return result;
  }

private:
  QString path_;
  QJsonObject object_;
};

Vec3f pointOf(const Fields &points, const QString &key) {
  const double limit = LabScene::pointLimit;
  // The limits are applied to the doubles, before they are narrowed to the floats of a Vec3f.
  const auto c = points.numbers<3>(key, -limit, limit);
  return Vec3f(static_cast<float>(c[0]), static_cast<float>(c[1]), static_cast<float>(c[2]));
}

CameraView cameraOf(const Fields &camera) {
  const double limit = SceneFile::cameraLimit;
  CameraView view;
  view.position = camera.numbers<3>(QStringLiteral("position"), -limit, limit);
  // A coarse bound for each number. It never refuses what the length test below would accept,
  // since no component can exceed the length, at most 1.001 there.
  view.orientation = camera.numbers<4>(QStringLiteral("orientation"), -1.01, 1.01);
  const auto &q = view.orientation;
  // Worked through: 0.7071, 0, 0, 0.7071 has length 0.99999 and passes, while 0.71, 0, 0, 0.71 has
  // about 1.004 and is refused. The numbers are kept as read, not scaled to length 1.
  const double length = std::sqrt(q[0] * q[0] + q[1] * q[1] + q[2] * q[2] + q[3] * q[3]);
  // A rotation's quaternion has length 1; a few decimals written by hand
  // come close enough.
  if (std::abs(length - 1.0) > 1e-3)
    refuse(tr("%1 has length %2; a rotation's has length 1")
               .arg(quoted(camera.pathOf(QStringLiteral("orientation"))), numberText(length)));
  view.pivotPoint = camera.numbers<3>(QStringLiteral("pivotPoint"), -limit, limit);
  view.sceneCenter = camera.numbers<3>(QStringLiteral("sceneCenter"), -limit, limit);
  // Zero is refused for this and the three values after it, each with its own upper limit.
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
    refuse(tr("not a Corvelin scene (it has no \"format\": \"%1\")").arg(formatName));
  // Read straight from the object, because the Fields constructor refuses unknown fields: a scene
  // of another version that has extra fields would be reported for one of those instead of for its
  // version.
  const QString versionPath = QStringLiteral("version");
  if (!top.contains(versionPath))
    refuseMissing(versionPath);
  const QJsonValue version = top.value(versionPath);
  if (whole(numberAt(version, versionPath), versionPath) != SceneFile::version)
    refuse(tr("a scene of version %1; this program reads version %2")
               .arg(numberText(version.toDouble()))
               .arg(SceneFile::version));

  // From here on an unknown field at the top is refused.
  const Fields fields(top, QString(), topFields);
  SceneFileContents contents;
  SceneState &state = contents.state;
  // The cast is sound as long as the list has one name for each enum value, in the enum's order:
  // choice returns only an index that is in the list.
  state.curve = static_cast<CurveKind>(fields.choice(QStringLiteral("curve"), curveNames));
  const Fields points = fields.object(QStringLiteral("points"), pointFields);
  state.start = pointOf(points, QStringLiteral("start"));
  state.end = pointOf(points, QStringLiteral("end"));

  const Fields parameterizations =
      fields.object(QStringLiteral("parameterizations"), parameterizationFields);
  // Each parameterization must be in the file, also one that is not enabled.
  for (int k = 0; k < parameterizationCount; ++k) {
    // A pointer to the member of SceneState that holds the exponent, null for a parameterization
    // that has none. "exponent" is then not among the known fields, and a file that gives one is
    // refused.
    double SceneState::*exponent = exponentOf(static_cast<Parameterization>(k));
    const Fields values = parameterizations.object(
        parameterizationFields[k],
        exponent ? QStringList{enabledField, exponentField} : QStringList{enabledField});
    state.enabled[k] = values.boolean(enabledField);
    if (exponent)
      state.*exponent = values.number(exponentField, LabScene::minExponent, LabScene::maxExponent);
  }

  state.u = fields.number(QStringLiteral("u"), 0.0, 1.0);
  state.sampleCount = fields.wholeNumber(QStringLiteral("samples"), LabScene::minSampleCount,
                                         LabScene::maxSampleCount);
  const Fields playback = fields.object(QStringLiteral("playback"), playbackFields);
  state.passSeconds = playback.number(QStringLiteral("passSeconds"), LabScene::minPassSeconds,
                                      LabScene::maxPassSeconds);
  state.playbackMode =
      static_cast<PlaybackMode>(playback.choice(QStringLiteral("mode"), playbackModeNames));

  // The one field that may be left out; contents.camera is then empty. A camera that is there must
  // have all its fields.
  if (fields.has(QStringLiteral("camera")))
    contents.camera = cameraOf(fields.object(QStringLiteral("camera"), cameraFields));
  return contents;
}

// Counts brackets outside strings, so that a deep file is refused before
// the parser descends into it.
bool nestedDeeperThan(const QByteArray &bytes, int limit) {
  // In {"points": {"start": [0, 0, 0]}} the depth reaches 3 at the square bracket: a limit of 3
  // lets it pass, a limit of 2 stops there. Whether brackets match is left to the parser.
  int depth = 0;
  bool inString = false, escaped = false;
  for (const char c : bytes) {
    if (inString) {
      // The character after a backslash is skipped whatever it is, so an escaped quotation mark
      // does not end the string and a bracket after it is not counted.
      if (escaped)
        escaped = false;
      else if (c == '\\')
        escaped = true;
      else if (c == '"')
        inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > limit)
        return true;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return false;
}

// The contents of a file's bytes, or why they are not a scene.
std::optional<SceneFileContents> parse(const QByteArray &bytes, QString &reason) {
  // A file of nothing but white space counts as empty too, and gets this plainer message rather
  // than a parser's error.
  if (bytes.trimmed().isEmpty()) {
    reason = tr("the file is empty");
    return std::nullopt;
  }
  // Has to come before fromJson, which is what it guards.
  if (nestedDeeperThan(bytes, SceneFile::maxDepth)) {
    reason = tr("nested more than %1 levels deep").arg(SceneFile::maxDepth);
    return std::nullopt;
  }
  QJsonParseError parseError;
  const QJsonDocument document = QJsonDocument::fromJson(bytes, &parseError);
  if (parseError.error != QJsonParseError::NoError) {
    reason = tr("not valid JSON (%1 at byte %2)").arg(parseError.errorString()).arg(parseError.offset);
    return std::nullopt;
  }
  if (!document.isObject()) {
    reason = tr("not a Corvelin scene (its top level is not a JSON object)");
    return std::nullopt;
  }
  // Invalid goes no further than this, so callers see only a missing result and a reason.
  try {
    return contentsOf(document.object());
  } catch (const Invalid &invalid) {
    reason = invalid.reason;
    return std::nullopt;
  }
}

template <std::size_t N> QJsonArray jsonArray(const std::array<double, N> &values) {
  QJsonArray array;
  for (const double v : values)
    array.append(v);
  return array;
}

// Only the points need asWritten, being floats; the scene's other fractional numbers are doubles
// already and numberText writes them exactly.
QJsonArray jsonPoint(const Vec3f &p) {
  return jsonArray(std::array<double, 3>{asWritten(p.x), asWritten(p.y), asWritten(p.z)});
}

// The mirror of contentsOf: what is written here must satisfy the checks there, or write refuses
// to save. The order of the assignments does not matter, as render sorts the keys.
QJsonObject jsonOf(const SceneFileContents &contents) {
  const SceneState &state = contents.state;
  QJsonObject top;
  top[QStringLiteral("format")] = formatName;
  top[QStringLiteral("version")] = SceneFile::version;
  top[QStringLiteral("curve")] = curveNames[static_cast<int>(state.curve)];
  top[QStringLiteral("points")] =
      QJsonObject{{QStringLiteral("start"), jsonPoint(state.start)}, {QStringLiteral("end"), jsonPoint(state.end)}};
  QJsonObject parameterizations;
  for (int k = 0; k < parameterizationCount; ++k) {
    QJsonObject values{{enabledField, state.enabled[k]}};
    // Written only where the reader expects it; on a parameterization without an exponent it would
    // be refused as unknown.
    if (double SceneState::*exponent = exponentOf(static_cast<Parameterization>(k)))
      values[exponentField] = state.*exponent;
    parameterizations[parameterizationFields[k]] = values;
  }
  top[QStringLiteral("parameterizations")] = parameterizations;
  top[QStringLiteral("u")] = state.u;
  top[QStringLiteral("samples")] = state.sampleCount;
  top[QStringLiteral("playback")] = QJsonObject{
      {QStringLiteral("passSeconds"), state.passSeconds},
      {QStringLiteral("mode"), playbackModeNames[static_cast<int>(state.playbackMode)]}};
  // Without a camera the field is left out altogether; a null in its place would be refused as not
  // an object.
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
  // Calls itself for the items of lists and objects; depth counts the levels around the value and
  // sets only the indentation.
  switch (value.type()) {
  case QJsonValue::Bool:
    return value.toBool() ? "true" : "false";
  case QJsonValue::Double:
    return numberText(value.toDouble()).toLatin1();
  case QJsonValue::String:
    // Only this file's own names: nothing to escape.
    return '"' + value.toString().toUtf8() + '"';
  case QJsonValue::Array: {
    // A list stays on one line, so a point reads as [0, 0.5, 1].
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
    // Two spaces a level, with the closing brace one level less: at depth 0 the fields are
    // indented by 2 and the brace by 0, at depth 1 by 4 and 2.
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
  // jsonOf puts no null in a scene; this only completes the function for the remaining kinds.
  return "null";
}

// The path as messages show it, on one line whatever characters it has.
QString shownPath(const QString &path) {
  // A changed copy for display only; files are opened by the path as it was given.
  QString shown = QDir::toNativeSeparators(path);
  for (QChar &c : shown)
    if (c.category() == QChar::Other_Control)
      c = QLatin1Char('?');
  return shown;
}

QString message(const QString &path, const QString &reason) {
  // Both texts go into one arg call, so that a path which itself contains %2 is not filled in with
  // the reason, as it would be by two calls in a row.
  return QStringLiteral("%1: %2").arg(shownPath(path), reason);
}

SceneFile::ReadResult failure(const QString &path, const QString &reason) {
  return {std::nullopt, message(path, reason)};
}

}  // namespace

namespace SceneFile {

// Gives either the contents with an empty message or no contents with a message, never a part of a
// scene.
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

// Returns an empty string on success, else the message to show.
QString write(const QString &path, const SceneFileContents &contents) {
  const QByteArray bytes = render(jsonOf(contents), 0) + '\n';
  // Never a file that would not open again.
  QString reason;
  // A state outside the reader's limits is caught here, before any file is opened: a u of 1.5
  // gives a message naming "u", and the file at the path stays as it was.
  if (!parse(bytes, reason))
    return message(path, reason);
  // QSaveFile writes to a temporary file and puts it in place of the old one only on commit, so a
  // failure halfway leaves the earlier scene intact.
  QSaveFile file(path);
  // The order matters: commit is reached only once the file is open and every byte has been
  // accepted. After a short write the object is destroyed without a commit, which discards the new
  // text.
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
    return message(path, file.errorString());
  return {};
}

}  // namespace SceneFile
