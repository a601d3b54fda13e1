// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef CORVELIN_LAB_DOTSPRITE_H
#define CORVELIN_LAB_DOTSPRITE_H

#include <QMetaObject>
#include <QPointer>

class QOpenGLContext;

// Round dots as point sprites: between begin() and end(), GL_POINTS draw
// as discs of the point size in the current colour, their edges smoothed
// by a disc texture made once in each context. A smoothed point
// (GL_POINT_SMOOTH) costs some drivers, the software rasterizer among
// them, work on the CPU for every vertex: with every sample shown that was
// a quarter of a frame while playing; a sprite costs a textured square.
class DotSprite {
public:
  DotSprite() = default;
  ~DotSprite();
  DotSprite(const DotSprite &) = delete;
  DotSprite &operator=(const DotSprite &) = delete;

  void begin();
  void end();

private:
  void makeTexture(QOpenGLContext *context);

  // Null once the context is gone, so that a new one at the same address
  // gets a texture of its own.
  QPointer<QOpenGLContext> context_;
  unsigned int texture_ = 0;
  QMetaObject::Connection contextGone_;
  bool smoothPoints_ = false;
};

#endif
