// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef CORVELIN_LAB_DOTSPRITE_H
#define CORVELIN_LAB_DOTSPRITE_H

#include <QPointer>

#include <map>

class QOpenGLContext;

// Round dots as point sprites: between begin() and end(), GL_POINTS draw
// as discs of the width last given to setSize() in the current colour,
// their edges smoothed by a disc texture of that width made once in each
// context. A smoothed point (GL_POINT_SMOOTH) costs some drivers, the
// software rasterizer among them, work on the CPU for every vertex; a
// sprite costs a textured square, and one texel per pixel, taken as it is
// (no filtering, no mipmaps), is the cheapest texture to draw from.
class DotSprite {
public:
  DotSprite() = default;
  ~DotSprite();
  DotSprite(const DotSprite &) = delete;
  DotSprite &operator=(const DotSprite &) = delete;

  void begin();
  // The point size, in pixels, and the disc texture of that width.
  void setSize(float pixels);
  void end();

  // Deletes the textures, with the context they were made in current, as
  // it must be (otherwise they go with that context's share group).
  void release();

private:
  // Null once the context is gone, so that a new one at the same address
  // gets textures of its own.
  QPointer<QOpenGLContext> context_;
  std::map<int, unsigned int> textures_;  // by width in texels
  bool smoothPoints_ = false;
};

#endif
