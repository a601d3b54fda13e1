// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Scene files of both versions without a window: a scene needs version 2
// only for a Bézier's handles or a spline's inner points, and each file is
// written again byte for byte from what it opened as.
#include "labmodel/scenefile.h"
#include "tests/support/scratchfiles.h"

#include <QTemporaryDir>
#include <QTest>

namespace {

// Saves one scene per curve kind and checks which version number and which shape field stand in
// the text, then opens hand-written version 2 text and checks the state it gives. The scene used
// for saving has both handles and inner points whatever its curve, so a writer that chose the
// wrong shape, or wrote both, would be noticed. ScratchFiles gives the raw bytes, which lets the
// first test compare two saved files directly and the second supply text that SceneFile did not
// write.
SceneState shapedState(CurveKind curve) {
  SceneState state;
  state.curve = curve;
  state.start = Vec3f(0.25f, 0.5f, -0.125f);
  state.shape.handles = {Vec3f(0.1f, 0.2f, 0.3f), Vec3f(-0.4f, 0.5f, 0.0f)};
  state.shape.through = {Vec3f(0.7f, 0.0f, 0.1f), Vec3f(-0.2f, 0.3f, 1e-3f)};
  return state;
}

}  // namespace

class SceneFileVersionsTest : public QObject {
  Q_OBJECT

private Q_SLOTS:
  void eachCurveIsWrittenInTheOldestVersionThatHoldsIt_data();
  void eachCurveIsWrittenInTheOldestVersionThatHoldsIt();
  void handWrittenShapeOpensAsWritten();
};

void SceneFileVersionsTest::eachCurveIsWrittenInTheOldestVersionThatHoldsIt_data() {
  QTest::addColumn<int>("curve");
  QTest::addColumn<int>("version");
  // An empty array marks the curves that have no shape to write; the test then checks that neither
  // name occurs.
  QTest::addColumn<QByteArray>("shapeField");  // written, or none
  QTest::newRow("line") << int(CurveKind::Line) << 1 << QByteArray();
  QTest::newRow("loop") << int(CurveKind::Loop) << 1 << QByteArray();
  QTest::newRow("helix") << int(CurveKind::Helix) << 1 << QByteArray();
  QTest::newRow("Bézier") << int(CurveKind::Bezier) << 2
                          << QByteArray("  \"handles\": [[0.1, 0.2, 0.3], [-0.4, 0.5, 0]],\n");
  QTest::newRow("spline") << int(CurveKind::Spline) << 2
                          << QByteArray("  \"through\": [[0.7, 0, 0.1], [-0.2, 0.3, 0.001]],\n");
}

void SceneFileVersionsTest::eachCurveIsWrittenInTheOldestVersionThatHoldsIt() {
  QFETCH(int, curve);
  QFETCH(int, version);
  QFETCH(QByteArray, shapeField);
  QTemporaryDir folder;
  const QString first = folder.filePath(QStringLiteral("first.corvelin"));
  const QString again = folder.filePath(QStringLiteral("again.corvelin"));
  // Both shapes are kept in the scene; only the curve's own is written.
  QCOMPARE(SceneFile::write(first, {shapedState(CurveKind(curve)), std::nullopt}), QString());
  // The text is kept from the first save as the measure for the second.
  const QByteArray text = ScratchFiles::read(first);
  // The comma and line ends belong to the search, so version 1 cannot be found in a longer number
  // such as 10.
  QVERIFY2(text.contains("\n  \"version\": " + QByteArray::number(version) + ",\n"), text.constData());
  QCOMPARE(text.contains("\n  \"handles\""), CurveKind(curve) == CurveKind::Bezier);
  QCOMPARE(text.contains("\n  \"through\""), CurveKind(curve) == CurveKind::Spline);
  // Fixes the place as well as the text: the shape stands straight after the object before it
  // closes and straight before the parameterizations.
  if (!shapeField.isEmpty())
    QVERIFY2(text.contains("\n  },\n" + shapeField + "  \"parameterizations\""), text.constData());

  const SceneFile::ReadResult back = SceneFile::read(first);
  QVERIFY2(back.contents, qPrintable(back.error));
  // Compares files, not states. A Bézier's file holds no inner points, so the state read back need
  // not equal the one first saved, yet it must give the same bytes again.
  QCOMPARE(SceneFile::write(again, *back.contents), QString());
  QCOMPARE(ScratchFiles::read(again), text);
}

// Points of single precision as their shortest decimals, a spline with
// none between its ends, and one with the most.
void SceneFileVersionsTest::handWrittenShapeOpensAsWritten() {
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("lesson.corvelin"));
  // Ends in a comma, so the fields added to it must not be empty. The curve and its shape thus
  // come last, unlike in a saved file, and the reader has to take the names in this order too.
  const QByteArray top = "{\"format\": \"corvelin-scene\", \"version\": 2, \"points\": "
                         "{\"start\": [0, 0.6, 0], \"end\": [0, 0, 0]}, \"parameterizations\": {"
                         "\"uniform\": {\"enabled\": true}, \"easeIn\": {\"enabled\": false, \"exponent\": 2}, "
                         "\"easeOut\": {\"enabled\": false, \"exponent\": 2}, \"easeInOut\": {\"enabled\": false}, "
                         "\"constantSpeed\": {\"enabled\": true}}, \"u\": 0, \"samples\": 11, "
                         "\"playback\": {\"passSeconds\": 4, \"mode\": \"loop\"}, ";
  // Reports a failure through qFail because QVERIFY contains a bare return, which a lambda that
  // returns a SceneState cannot have.
  const auto open = [&](const QByteArray &fields) {
    ScratchFiles::write(path, top + fields + "}\n");
    const SceneFile::ReadResult read = SceneFile::read(path);
    if (!read.contents)
      QTest::qFail(qPrintable(read.error), __FILE__, __LINE__);
    // After a refusal the test goes on with a default state, whose curve is a line. In the last
    // check of this test it is therefore the recorded failure, not the comparison, that would tell
    // of a refused file.
    return read.contents ? read.contents->state : SceneState();
  };

  const SceneState bezier = open("\"curve\": \"bezier\", \"handles\": [[0.1, -1000, 0.3], [1000, 0.5, -0]]");
  QCOMPARE(bezier.curve, CurveKind::Bezier);
  QCOMPARE(bezier.shape.handles[0], Vec3f(0.1f, -1000.0f, 0.3f));
  QCOMPARE(bezier.shape.handles[1], Vec3f(1000.0f, 0.5f, 0.0f));

  // The empty list is written out here: the name is present and holds no points.
  const SceneState straight = open("\"curve\": \"spline\", \"through\": []");
  QCOMPARE(straight.curve, CurveKind::Spline);
  QVERIFY(straight.shape.through.empty());

  QByteArrayList points;
  // Point k is [k, 0.1, 0], so the first number tells which point it is.
  for (int k = 0; k < CatmullRomSpline::maxInnerPoints; ++k)
    points << "[" + QByteArray::number(k) + ", 0.1, 0]";
  const SceneState most = open("\"curve\": \"spline\", \"through\": [" + points.join(", ") + "]");
  QCOMPARE(most.shape.through.size(), std::size_t(CatmullRomSpline::maxInnerPoints));
  // Counting from 0, a last point at 61 means 62 points; a change of maxInnerPoints has to change
  // this number too.
  QCOMPARE(most.shape.through.back(), Vec3f(61.0f, 0.1f, 0.0f));

  // A line in a file of version 2 is no less a scene.
  QCOMPARE(open("\"curve\": \"line\"").curve, CurveKind::Line);
}

// The test needs no display, and the moc file below belongs to the class defined above.
QTEST_GUILESS_MAIN(SceneFileVersionsTest)
#include "tst_scenefileversions.moc"
