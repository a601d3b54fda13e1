// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "points/tdpoint.h"

#include <GL/freeglut.h>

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
    glutSolidSphere(size, 6, 6);
    break;
  case 1:
    glutWireSphere(size, 6, 6);
    break;
  case 2:
    glutSolidCube(size);
    break;
  case 3:
    glutWireCube(size);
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
