// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "lab/dotsprite.h"

#include <QOpenGLContext>

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Texels across the largest level: a dot in a picture four times the
// screen's grain (48 px) is still drawn from a level at least as fine.
constexpr int textureSize = 64;

// One level of the disc: white, its alpha how much of each texel the disc
// of the level's width covers, so that every level has the same smooth
// edge, one texel wide.
std::vector<unsigned char> discLevel(int size) {
  std::vector<unsigned char> texels(static_cast<std::size_t>(size) * size * 4, 255);
  const double radius = 0.5 * size;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const double off = std::hypot(x + 0.5 - radius, y + 0.5 - radius);
      const double cover = std::clamp(radius - off + 0.5, 0.0, 1.0);
      texels[(static_cast<std::size_t>(y) * size + x) * 4 + 3] = static_cast<unsigned char>(std::lround(255 * cover));
    }
  return texels;
}

}  // namespace

DotSprite::~DotSprite() {
  // Otherwise the context deletes the texture as it goes.
  if (context_ && QOpenGLContext::currentContext() == context_) {
    QObject::disconnect(contextGone_);
    glDeleteTextures(1, &texture_);
  }
}

void DotSprite::begin() {
  QOpenGLContext *context = QOpenGLContext::currentContext();
  if (context != context_)
    makeTexture(context);
  smoothPoints_ = glIsEnabled(GL_POINT_SMOOTH) == GL_TRUE;
  glDisable(GL_POINT_SMOOTH);
  glEnable(GL_TEXTURE_2D);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
  glEnable(GL_POINT_SPRITE);
  glTexEnvi(GL_POINT_SPRITE, GL_COORD_REPLACE, GL_TRUE);
}

void DotSprite::end() {
  glTexEnvi(GL_POINT_SPRITE, GL_COORD_REPLACE, GL_FALSE);
  glDisable(GL_POINT_SPRITE);
  glBindTexture(GL_TEXTURE_2D, 0);
  glDisable(GL_TEXTURE_2D);
  if (smoothPoints_)
    glEnable(GL_POINT_SMOOTH);
}

void DotSprite::makeTexture(QOpenGLContext *context) {
  // A texture of another context means nothing in this one; that one
  // still deletes its own as it goes.
  context_ = context;
  glGenTextures(1, &texture_);
  // A widget's context is current as it goes; another one's texture goes
  // with its share group.
  const GLuint texture = texture_;
  contextGone_ = QObject::connect(context, &QOpenGLContext::aboutToBeDestroyed, context, [context, texture] {
    if (QOpenGLContext::currentContext() == context)
      glDeleteTextures(1, &texture);
  });
  glBindTexture(GL_TEXTURE_2D, texture_);
  for (int level = 0, size = textureSize; size >= 1; ++level, size /= 2)
    glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, size, size, 0, GL_RGBA, GL_UNSIGNED_BYTE, discLevel(size).data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}
