// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef CORVELIN_POINTS_SELECTABLETHING_H
#define CORVELIN_POINTS_SELECTABLETHING_H

#include <QGLViewer/frame.h>
#include <QGLViewer/manipulatedFrame.h>
#include <QString>

class TDPoint;

// A scene object that can be picked: it registers itself in its owner's
// array at its index, which is also its GL selection name.
class SelectableThing {
public:
  SelectableThing(int index, SelectableThing **list);

  // Brings the position or the offset up to date with the selection frame,
  // then draws the object in the given style.
  virtual void draw(qglviewer::ManipulatedFrame *selectionFrame, int style) = 0;
  virtual void refreshName() = 0;
  virtual bool isPoint() = 0;
  virtual TDPoint *asPoint() = 0;

  // World position of the origin of frame.
  qglviewer::Vec position() const;

  SelectableThing **list;
  float normalColor[3];
  float selectedColor[3];
  bool selected;
  QString name;
  int index;
  qglviewer::Frame frame;
  qglviewer::Frame offsetFrame;
};

#endif
