// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef CORVELIN_TESTS_GLFEEDBACK_H
#define CORVELIN_TESTS_GLFEEDBACK_H

#include <GL/gl.h>

#include <functional>
#include <vector>

// What OpenGL itself makes of a drawing: the primitives that reach its
// rasteriser, captured in feedback mode in the current context.
namespace GlFeedback {

struct Vertex {
  float x, y, z;     // window coordinates
  float r, g, b, a;  // colour after shading
};

struct Primitive {
  GLenum token;  // GL_LINE_TOKEN, GL_LINE_RESET_TOKEN, GL_POLYGON_TOKEN, ...
  std::vector<Vertex> vertices;
};

// Runs the drawing with identity projection and modelview matrices, so a
// world x maps to the window x (x + 1) / 2 * viewport width.
std::vector<Primitive> capture(const std::function<void()> &drawing);

bool isLine(const Primitive &primitive);

}  // namespace GlFeedback

#endif
