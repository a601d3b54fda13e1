// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "lab/dotsprite.h"

#include <QOpenGLContext>

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// The disc a texel wide: white, its alpha how much of each texel the disc
// covers, so that its edge is smooth, one texel wide.
std::vector<unsigned char> disc(int size) {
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

DotSprite::~DotSprite() { release(); }

void DotSprite::release() {
  if (context_ && QOpenGLContext::currentContext() == context_)
    for (const auto &[size, texture] : textures_)
      glDeleteTextures(1, &texture);
  textures_.clear();
  context_ = nullptr;
}

void DotSprite::begin() {
  QOpenGLContext *context = QOpenGLContext::currentContext();
  if (context != context_) {
    // Another context's textures mean nothing in this one; they were
    // released with it, or go with its share group.
    textures_.clear();
    context_ = context;
  }
  smoothPoints_ = glIsEnabled(GL_POINT_SMOOTH) == GL_TRUE;
  glDisable(GL_POINT_SMOOTH);
  glEnable(GL_TEXTURE_2D);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
  glEnable(GL_POINT_SPRITE);
  glTexEnvi(GL_POINT_SPRITE, GL_COORD_REPLACE, GL_TRUE);
}

void DotSprite::setSize(float pixels) {
  glPointSize(pixels);
  // A sprite covers the pixels whose centres lie in its square: as many
  // across as its width, each then on a texel of its own.
  const int size = std::max(1, static_cast<int>(std::lround(pixels)));
  const auto [found, made] = textures_.try_emplace(size, 0u);
  GLuint &texture = found->second;
  if (made)
    glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  if (!made)
    return;
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size, size, 0, GL_RGBA, GL_UNSIGNED_BYTE, disc(size).data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

void DotSprite::end() {
  glTexEnvi(GL_POINT_SPRITE, GL_COORD_REPLACE, GL_FALSE);
  glDisable(GL_POINT_SPRITE);
  glBindTexture(GL_TEXTURE_2D, 0);
  glDisable(GL_TEXTURE_2D);
  if (smoothPoints_)
    glEnable(GL_POINT_SMOOTH);
}
