// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "points/selectablething.h"

#include <QGLViewer/quaternion.h>

SelectableThing::SelectableThing(int index, SelectableThing **list)
    : list(list), normalColor{0.8f, 0.2f, 0.2f},
      selectedColor{0.99f, 0.6f, 0.6f}, selected(false), name(), index(index) {
  frame.setPosition(qglviewer::Vec(0.0, 0.0, 0.0));
  frame.setOrientation(qglviewer::Quaternion(0.0, 0.0, 0.0, 1.0));
  name = QStringLiteral("UnNamed");
  list[index] = this;
}

qglviewer::Vec SelectableThing::position() const {
  // Without a reference frame the origin's world image is the translation
  // itself, exactly; the curves read this thousands of times a repaint.
  if (frame.referenceFrame() == nullptr)
    return frame.translation();
  return frame.inverseCoordinatesOf(qglviewer::Vec(0.0, 0.0, 0.0));
}
