// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "points/tdpoint.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <memory>

namespace {

// A GLU quadric only holds how to draw (no GL objects, no context), so one
// for each draw style serves every point in every context.
GLUquadric *sphereQuadric(GLenum drawStyle) {
  using Quadric = std::unique_ptr<GLUquadric, void (*)(GLUquadric *)>;
  auto make = [](GLenum style) {
    Quadric quadric(gluNewQuadric(), gluDeleteQuadric);
    if (quadric)
      gluQuadricDrawStyle(quadric.get(), style);
    return quadric;
  };
  static const Quadric filled = make(GLU_FILL), wire = make(GLU_LINE);
  return drawStyle == GLU_FILL ? filled.get() : wire.get();
}

void drawSphere(float radius, GLenum drawStyle) {
  if (GLUquadric *quadric = sphereQuadric(drawStyle))
    gluSphere(quadric, radius, 6, 6);
}

// The cube of the given edge about the origin, face by face with each
// face's outward normal: filled quads, or each face's outline.
void drawCube(float edge, GLenum faceMode) {
  struct Face {
    GLfloat normal[3];
    GLfloat corners[4][3];  // counter-clockwise seen from outside
  };
  static const Face faces[6] = {
      {{1, 0, 0}, {{1, -1, -1}, {1, 1, -1}, {1, 1, 1}, {1, -1, 1}}},
      {{-1, 0, 0}, {{-1, -1, -1}, {-1, -1, 1}, {-1, 1, 1}, {-1, 1, -1}}},
      {{0, 1, 0}, {{-1, 1, -1}, {-1, 1, 1}, {1, 1, 1}, {1, 1, -1}}},
      {{0, -1, 0}, {{-1, -1, -1}, {1, -1, -1}, {1, -1, 1}, {-1, -1, 1}}},
      {{0, 0, 1}, {{-1, -1, 1}, {1, -1, 1}, {1, 1, 1}, {-1, 1, 1}}},
      {{0, 0, -1}, {{-1, -1, -1}, {-1, 1, -1}, {1, 1, -1}, {1, -1, -1}}},
  };
  const GLfloat half = edge * 0.5f;
  for (const Face &face : faces) {
    glBegin(faceMode);
    glNormal3fv(face.normal);
    for (const auto &corner : face.corners)
      glVertex3f(corner[0] * half, corner[1] * half, corner[2] * half);
    glEnd();
  }
}

}  // namespace

TDPoint::TDPoint(int index, SelectableThing **list, qglviewer::Vec position)
    : SelectableThing(index, list) {
  frame.setPosition(position);
  size = 0.01f;
}

void TDPoint::draw(qglviewer::ManipulatedFrame *selectionFrame, int style) {
  // A selected point rides on the selection frame; an unselected one stays
  // put and records where it sits in that frame, so selecting it later
  // does not make it jump.
  if (selected) {
    glColor3f(selectedColor[0], selectedColor[1], selectedColor[2]);
    const qglviewer::Vec offset =
        offsetFrame.inverseCoordinatesOf(qglviewer::Vec(0.0, 0.0, 0.0));
    frame.setPosition(selectionFrame->inverseCoordinatesOf(offset));
  } else {
    glColor3f(normalColor[0], normalColor[1], normalColor[2]);
    offsetFrame.setPosition(selectionFrame->coordinatesOf(position()));
  }
  glPushName(static_cast<GLuint>(index));
  glPushMatrix();
  glMultMatrixd(frame.matrix());
  switch (style) {
  case 0:
    drawSphere(size, GLU_FILL);
    break;
  case 1:
    drawSphere(size, GLU_LINE);
    break;
  case 2:
    drawCube(size, GL_QUADS);
    break;
  case 3:
    drawCube(size, GL_LINE_LOOP);
    break;
  default:
    break;
  }
  glPopMatrix();
  glPopName();
}

void TDPoint::refreshName() {
  int count = 0;
  for (int i = 0; i < index; ++i) {
    if (list[i] != nullptr && list[i]->isPoint())
      ++count;
  }
  name = QStringLiteral("Ctrl Point ") + QString::number(count, 10);
}

bool TDPoint::isPoint() { return true; }

TDPoint *TDPoint::asPoint() { return this; }
