// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Control points: registration, names, the two-frame rule, and the shapes of
// the styles as OpenGL draws, lights and picks them.
#include "tests/classic/glfeedback.h"
#include "tests/support/glrecorder.h"
#include "tests/classic/shownwindow.h"
#include "tests/classic/vecchecks.h"

#include "points/tdpoint.h"

#include <GL/glu.h>
#include <QGLViewer/quaternion.h>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <map>

namespace {

using VecChecks::near;
using VecChecks::text;

// A scene object that is not a control point.
class Marker : public SelectableThing {
public:
  Marker(int index, SelectableThing **list) : SelectableThing(index, list) {}
  void draw(qglviewer::ManipulatedFrame *, int) override {}
  void refreshName() override {}
  bool isPoint() override { return false; }
  TDPoint *asPoint() override { return nullptr; }
};

enum class Shape { None, Sphere, Cube };

// Where a vertex that feedback reports in window coordinates lies in the
// world, the capture's projection and modelview being the identity.
qglviewer::Vec worldOf(const GlFeedback::Vertex &v) {
  GLint viewport[4];
  glGetIntegerv(GL_VIEWPORT, viewport);
  return qglviewer::Vec(2.0 * (v.x - viewport[0]) / viewport[2] - 1.0,
                        2.0 * (v.y - viewport[1]) / viewport[3] - 1.0, 2.0 * v.z - 1.0);
}

// Whether a point, relative to the shape's centre, lies on the sphere of
// radius size or on the corners of the cube of edge size.
bool onShape(Shape shape, const qglviewer::Vec &relative, float size) {
  constexpr double tolerance = 1e-4;
  if (shape == Shape::Sphere)
    return std::abs(relative.norm() - size) <= tolerance;
  for (int axis = 0; axis < 3; ++axis)
    if (std::abs(std::abs(relative[axis]) - size / 2.0) > tolerance)
      return false;
  return true;
}

// The outward direction of the surface at a vertex of a polygon: from the
// centre for the sphere, the polygon's face axis for the cube.
qglviewer::Vec outward(Shape shape, const std::vector<qglviewer::Vec> &polygon,
                       const qglviewer::Vec &vertex, const qglviewer::Vec &centre) {
  if (shape == Shape::Sphere)
    return (vertex - centre).unit();
  qglviewer::Vec middle;
  for (const qglviewer::Vec &v : polygon)
    middle += v / static_cast<double>(polygon.size());
  middle -= centre;
  int axis = 0;
  for (int a = 1; a < 3; ++a)
    if (std::abs(middle[a]) > std::abs(middle[axis]))
      axis = a;
  qglviewer::Vec direction;
  direction[axis] = middle[axis] > 0.0 ? 1.0 : -1.0;
  return direction;
}

// The GL names that a selection pass hits in a 3 x 3 pixel window around a
// world point, with identity projection and modelview, as a pick pass of
// the viewer does around the cursor.
std::vector<GLuint> namesHitAround(const qglviewer::Vec &world, const std::function<void()> &drawing) {
  GLint viewport[4];
  glGetIntegerv(GL_VIEWPORT, viewport);
  static GLuint buffer[256];
  glSelectBuffer(256, buffer);
  glRenderMode(GL_SELECT);
  glInitNames();
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  gluPickMatrix(viewport[0] + (world.x + 1.0) / 2.0 * viewport[2],
                viewport[1] + (world.y + 1.0) / 2.0 * viewport[3], 3.0, 3.0, viewport);
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();
  drawing();
  const GLint hits = glRenderMode(GL_RENDER);
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  glPopMatrix();

  std::vector<GLuint> names;
  // Each hit record: the number of names, the depth range, the names.
  for (GLint hit = 0, at = 0; hit < hits; ++hit) {
    const GLuint count = buffer[at];
    names.insert(names.end(), buffer + at + 3, buffer + at + 3 + count);
    at += 3 + static_cast<GLint>(count);
  }
  return names;
}

}  // namespace

Q_DECLARE_METATYPE(Shape)

class PointsTest : public QObject {
  Q_OBJECT

private Q_SLOTS:
  void initTestCase();
  void cleanupTestCase();
  void constructionRegistersTheObject();
  void refreshNameCountsOnlyPointsBefore();
  void unselectedDrawRecordsTheOffset();
  void selectedDrawFollowsTheSelectionFrame();
  void stylesDrawTheirShapes_data();
  void stylesDrawTheirShapes();
  void solidShapesFaceOutward_data();
  void solidShapesFaceOutward();
  void pickPassHitsTheShapes_data();
  void pickPassHitsTheShapes();

private:
  ShownWindow *shown = nullptr;
  qglviewer::ManipulatedFrame selectionFrame;
};

void PointsTest::initTestCase() {
  shown = new ShownWindow();  // a GL context
  selectionFrame.setPosition(qglviewer::Vec(0.2, -0.1, 0.3));
  selectionFrame.setOrientation(qglviewer::Quaternion(qglviewer::Vec(0, 0, 1), M_PI / 2));
}

void PointsTest::cleanupTestCase() { delete shown; }

void PointsTest::constructionRegistersTheObject() {
  SelectableThing *list[3] = {nullptr, nullptr, nullptr};
  TDPoint point(2, list, qglviewer::Vec(0.1, 0.2, 0.3));
  QCOMPARE(list[2], &point);
  QCOMPARE(list[0], nullptr);
  QCOMPARE(point.list, list);
  QCOMPARE(point.index, 2);
  QCOMPARE(point.selected, false);
  QCOMPARE(point.name, QStringLiteral("UnNamed"));
  QCOMPARE(point.size, 0.01f);
  QVERIFY(near(point.position(), qglviewer::Vec(0.1, 0.2, 0.3)));
  const qglviewer::Quaternion q = point.frame.orientation();
  QCOMPARE(q[3], 1.0);
  QCOMPARE(q[0], 0.0);
  QCOMPARE(point.frame.referenceFrame(), nullptr);
  const float normal[3] = {0.8f, 0.2f, 0.2f}, chosen[3] = {0.99f, 0.6f, 0.6f};
  for (int c = 0; c < 3; ++c) {
    QCOMPARE(point.normalColor[c], normal[c]);
    QCOMPARE(point.selectedColor[c], chosen[c]);
  }
  QVERIFY(point.isPoint());
  QCOMPARE(point.asPoint(), &point);
}

void PointsTest::refreshNameCountsOnlyPointsBefore() {
  SelectableThing *list[5] = {nullptr, nullptr, nullptr, nullptr, nullptr};
  TDPoint first(0, list, qglviewer::Vec());
  Marker marker(2, list);
  TDPoint behindNull(1, list, qglviewer::Vec());
  TDPoint behindMarker(3, list, qglviewer::Vec());
  list[1] = nullptr;  // a hole before the later points
  first.refreshName();
  behindNull.refreshName();
  behindMarker.refreshName();
  QCOMPARE(first.name, QStringLiteral("Ctrl Point 0"));
  QCOMPARE(behindNull.name, QStringLiteral("Ctrl Point 1"));
  // Index 3, behind a hole and a marker: only point 0 counts.
  QCOMPARE(behindMarker.name, QStringLiteral("Ctrl Point 1"));
  TDPoint last(4, list, qglviewer::Vec());
  last.refreshName();
  QCOMPARE(last.name, QStringLiteral("Ctrl Point 2"));
}

void PointsTest::unselectedDrawRecordsTheOffset() {
  shown->viewer->makeCurrent();
  SelectableThing *list[1] = {nullptr};
  TDPoint point(0, list, qglviewer::Vec(0.5, 0.25, -0.125));
  const qglviewer::Vec start = point.position();
  for (int i = 0; i < 3; ++i) {
    point.draw(&selectionFrame, 0);
    QVERIFY(near(point.position(), start, 0.0));
    const qglviewer::Vec offset = point.offsetFrame.position();
    QVERIFY2(near(offset, selectionFrame.coordinatesOf(start)), text(offset));
  }
  // The frame turned a quarter about z: the offset is not a difference.
  QVERIFY(!near(point.offsetFrame.position(), start - selectionFrame.position(), 1e-3));
  shown->viewer->doneCurrent();
}

void PointsTest::selectedDrawFollowsTheSelectionFrame() {
  shown->viewer->makeCurrent();
  SelectableThing *list[2] = {nullptr, nullptr};
  TDPoint point(0, list, qglviewer::Vec(0.5, 0.25, -0.125));
  TDPoint atCentre(1, list, selectionFrame.position());
  point.draw(&selectionFrame, 0);
  atCentre.draw(&selectionFrame, 0);
  point.selected = atCentre.selected = true;

  // An unmoved frame leaves a selected point where it was.
  point.draw(&selectionFrame, 0);
  QVERIFY(near(point.position(), qglviewer::Vec(0.5, 0.25, -0.125)));

  qglviewer::ManipulatedFrame moved;
  moved.setPosition(selectionFrame.position() + qglviewer::Vec(0.0, 0.0, 1.0));
  moved.setOrientation(selectionFrame.orientation() *
                       qglviewer::Quaternion(qglviewer::Vec(1, 0, 0), 0.7));
  const qglviewer::Vec offset = point.offsetFrame.position();
  point.draw(&moved, 0);
  QVERIFY(near(point.position(), moved.inverseCoordinatesOf(offset)));
  QVERIFY(near(point.offsetFrame.position(), offset, 0.0));  // offsets stay
  // A point with no offset sits on the frame's origin, however it turns.
  atCentre.draw(&moved, 0);
  QVERIFY2(near(atCentre.position(), moved.position()), text(atCentre.position()));
  shown->viewer->doneCurrent();
}

void PointsTest::stylesDrawTheirShapes_data() {
  QTest::addColumn<int>("style");
  QTest::addColumn<bool>("selected");
  QTest::addColumn<int>("polygons");
  QTest::addColumn<int>("lines");
  QTest::addColumn<Shape>("shape");  // where every vertex lies
  // 6 slices, 6 stacks: the caps are fans of 6 triangles, the 4 bands
  // between them 6 quads (two triangles each); the wire sphere is 5 stack
  // rings and 6 pole-to-pole slices of 6 segments each.
  QTest::newRow("solid sphere") << 0 << false << 60 << 0 << Shape::Sphere;
  QTest::newRow("solid sphere, selected") << 0 << true << 60 << 0 << Shape::Sphere;
  QTest::newRow("wire sphere") << 1 << false << 0 << 66 << Shape::Sphere;
  QTest::newRow("solid cube") << 2 << false << 12 << 0 << Shape::Cube;  // two triangles a face
  QTest::newRow("wire cube") << 3 << true << 0 << 24 << Shape::Cube;     // four edges a face
  QTest::newRow("other style") << 7 << false << 0 << 0 << Shape::None;
  QTest::newRow("negative style") << -1 << true << 0 << 0 << Shape::None;
}

void PointsTest::stylesDrawTheirShapes() {
  QFETCH(int, style);
  QFETCH(bool, selected);
  QFETCH(int, polygons);
  QFETCH(int, lines);
  QFETCH(Shape, shape);
  shown->viewer->makeCurrent();
  glDisable(GL_LIGHTING);
  SelectableThing *list[1] = {nullptr};
  TDPoint point(0, list, qglviewer::Vec(0.3, -0.2, 0.0));
  point.size = 0.2f;
  point.selected = selected;
  point.offsetFrame.setPosition(selectionFrame.coordinatesOf(point.position()));
  point.offsetFrame.setPosition(point.offsetFrame.position() + qglviewer::Vec(0.0, 0.0, 0.001));
  const qglviewer::Vec carried = selectionFrame.inverseCoordinatesOf(point.offsetFrame.position());

  GlRecorder::Recording calls;
  const auto primitives = GlFeedback::capture([&] {
    GlRecorder::start();
    point.draw(&selectionFrame, style);
    calls = GlRecorder::stop();
  });

  int polygonCount = 0, lineCount = 0;
  const float *colour = selected ? point.selectedColor : point.normalColor;
  // The shape sits on the point's position, as it is after the draw.
  const qglviewer::Vec centre = point.position();
  int northPole = 0, southPole = 0;
  std::map<std::vector<int>, int> corners;
  for (const auto &p : primitives) {
    polygonCount += p.token == GL_POLYGON_TOKEN;
    lineCount += GlFeedback::isLine(p);
    for (const auto &v : p.vertices) {
      QCOMPARE(v.r, colour[0]);
      QCOMPARE(v.g, colour[1]);
      QCOMPARE(v.b, colour[2]);
      const qglviewer::Vec relative = worldOf(v) - centre;
      QVERIFY2(onShape(shape, relative, point.size), text(relative));
      northPole += near(relative, qglviewer::Vec(0.0, 0.0, point.size), 1e-4);
      southPole += near(relative, qglviewer::Vec(0.0, 0.0, -point.size), 1e-4);
      ++corners[{relative.x > 0, relative.y > 0, relative.z > 0}];
    }
  }
  QCOMPARE(polygonCount, polygons);
  QCOMPARE(lineCount, lines);
  // The sphere reaches both poles; the cube has all eight corners.
  if (shape == Shape::Sphere)
    QVERIFY(northPole > 0 && southPole > 0);
  if (shape == Shape::Cube)
    QCOMPARE(corners.size(), size_t(8));
  // Names and matrices are pushed and popped for every style, and the
  // position or offset is brought up to date.
  QCOMPARE(calls.pushName, 1);
  QCOMPARE(calls.popName, 1);
  QCOMPARE(calls.pushMatrix, 1);
  QCOMPARE(calls.popMatrix, 1);
  if (selected)
    QVERIFY(near(point.position(), carried));
  else
    QVERIFY(near(point.offsetFrame.position(), selectionFrame.coordinatesOf(point.position())));
  glEnable(GL_LIGHTING);
  shown->viewer->doneCurrent();
}

void PointsTest::solidShapesFaceOutward_data() {
  QTest::addColumn<int>("style");
  QTest::addColumn<Shape>("shape");
  QTest::newRow("solid sphere") << 0 << Shape::Sphere;
  QTest::newRow("solid cube") << 2 << Shape::Cube;
}

// Lit by a light straight from +z, each vertex is as bright as its outward
// surface faces that light: the normals exist, point outwards and belong
// to their faces; and the faces are wound as front faces from outside.
void PointsTest::solidShapesFaceOutward() {
  QFETCH(int, style);
  QFETCH(Shape, shape);
  shown->viewer->makeCurrent();
  SelectableThing *list[1] = {nullptr};
  TDPoint point(0, list, qglviewer::Vec(0.3, -0.2, 0.0));
  point.size = 0.2f;
  const auto primitives = GlFeedback::capture([&] {
    glPushAttrib(GL_LIGHTING_BIT | GL_ENABLE_BIT);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    glEnable(GL_COLOR_MATERIAL);
    glShadeModel(GL_SMOOTH);
    const GLfloat fromPlusZ[4] = {0.0f, 0.0f, 1.0f, 0.0f}, white[4] = {1.0f, 1.0f, 1.0f, 1.0f},
                  none[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    glLightfv(GL_LIGHT0, GL_POSITION, fromPlusZ);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, white);
    glLightfv(GL_LIGHT0, GL_SPECULAR, none);
    point.draw(&selectionFrame, style);
    glPopAttrib();
  });

  // Brightness by how squarely the surface faces the light (in hundredths).
  std::map<int, std::vector<float>> brightnessByFacing;
  for (const auto &p : primitives) {
    QCOMPARE(p.token, GLenum(GL_POLYGON_TOKEN));
    std::vector<qglviewer::Vec> polygon;
    for (const auto &v : p.vertices)
      polygon.push_back(worldOf(v));
    double area = 0.0, meanFacing = 0.0;
    for (size_t i = 0; i < polygon.size(); ++i) {
      const qglviewer::Vec &a = polygon[i], &b = polygon[(i + 1) % polygon.size()];
      area += a.x * b.y - b.x * a.y;
      const double facing = outward(shape, polygon, polygon[i], point.position()).z;
      meanFacing += facing / static_cast<double>(polygon.size());
      brightnessByFacing[qRound(std::max(0.0, facing) * 100.0)].push_back(p.vertices[i].r);
    }
    // Wound counter-clockwise seen from outside: seen from +z, faces
    // turned towards the viewer run counter-clockwise, those turned away
    // clockwise (so culling back faces keeps the outside).
    if (std::abs(meanFacing) > 0.1)
      QVERIFY2((area > 0.0) == (meanFacing > 0.0), qPrintable(QStringLiteral("area %1, facing %2").arg(area).arg(meanFacing)));
  }
  QVERIFY2(brightnessByFacing.size() >= 2, "no vertex faces the light, or every one does");
  float dimmer = -1.0f;
  for (const auto &[facing, brightness] : brightnessByFacing) {
    const auto [least, most] = std::minmax_element(brightness.begin(), brightness.end());
    QVERIFY2(*most - *least < 1e-3f, qPrintable(QStringLiteral("facing %1: %2 to %3").arg(facing).arg(*least).arg(*most)));
    QVERIFY2(*least > dimmer + 1e-2f, qPrintable(QStringLiteral("facing %1 is not brighter").arg(facing)));
    dimmer = *most;
  }
  shown->viewer->doneCurrent();
}

void PointsTest::pickPassHitsTheShapes_data() {
  QTest::addColumn<int>("style");
  QTest::addColumn<double>("right");  // how far right of the centre, in sizes
  QTest::addColumn<bool>("hit");
  // Seen along z, the 6-slice sphere's outline is a hexagon 0.87 sizes
  // from its centre to the right; its wires run out from the pole at
  // 30 degrees and round it in rings of 0.43 sizes and more.
  QTest::newRow("solid sphere, centre") << 0 << 0.0 << true;
  QTest::newRow("solid sphere, inside its edge") << 0 << 0.8 << true;
  QTest::newRow("solid sphere, beside it") << 0 << 1.2 << false;
  QTest::newRow("wire sphere, pole") << 1 << 0.0 << true;
  QTest::newRow("wire sphere, between wires") << 1 << 0.3 << false;
  QTest::newRow("wire sphere, beside it") << 1 << 1.2 << false;
  QTest::newRow("solid cube, centre") << 2 << 0.0 << true;
  QTest::newRow("solid cube, inside") << 2 << 0.4 << true;
  QTest::newRow("solid cube, past its face") << 2 << 0.7 << false;
  QTest::newRow("wire cube, centre") << 3 << 0.0 << false;
  QTest::newRow("wire cube, on an edge") << 3 << 0.5 << true;
  QTest::newRow("wire cube, past its face") << 3 << 0.7 << false;
  QTest::newRow("other style, centre") << 7 << 0.0 << false;
}

void PointsTest::pickPassHitsTheShapes() {
  QFETCH(int, style);
  QFETCH(double, right);
  QFETCH(bool, hit);
  shown->viewer->makeCurrent();
  SelectableThing *list[6] = {};
  TDPoint point(5, list, qglviewer::Vec(0.3, -0.2, 0.0));
  point.size = 0.2f;
  const std::vector<GLuint> names = namesHitAround(
      point.position() + qglviewer::Vec(right * point.size, 0.0, 0.0),
      [&] { point.draw(&selectionFrame, style); });
  shown->viewer->doneCurrent();
  // A hit carries the point's index as its only name.
  QCOMPARE(names, hit ? std::vector<GLuint>{5} : std::vector<GLuint>{});
}

QTEST_MAIN(PointsTest)
#include "tst_points.moc"
