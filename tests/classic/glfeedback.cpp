// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tests/classic/glfeedback.h"

namespace GlFeedback {

// Runs the drawing in feedback mode between saved and restored matrices, then decodes the float
// stream that OpenGL wrote into a list of primitives. The buffer is static and reused, so the
// decoded vertices are copied out before the next call overwrites it.
std::vector<Primitive> capture(const std::function<void()> &drawing) {
  static std::vector<GLfloat> buffer(1 << 22);
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();
  // The buffer has to be set before feedback mode is entered; OpenGL refuses the switch otherwise.
  glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D_COLOR, buffer.data());
  glRenderMode(GL_FEEDBACK);
  drawing();
  // Leaving feedback mode returns the number of floats written, or a negative number if they
  // overflowed the buffer; the loop below then never runs and the result is empty.
  const GLint size = glRenderMode(GL_RENDER);
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  glPopMatrix();

  std::vector<Primitive> result;
  auto vertexAt = [&](GLint i) {
    return Vertex{buffer[i], buffer[i + 1], buffer[i + 2], buffer[i + 3],
                  buffer[i + 4], buffer[i + 5], buffer[i + 6]};
  };
  constexpr GLint vertexSize = 7;
  for (GLint i = 0; i < size;) {
    const auto token = static_cast<GLenum>(buffer[i++]);
    Primitive primitive{token, {}};
    GLint vertices = 0;
    switch (token) {
    case GL_POINT_TOKEN:
    case GL_BITMAP_TOKEN:
    case GL_DRAW_PIXEL_TOKEN:
    case GL_COPY_PIXEL_TOKEN:
      vertices = 1;
      break;
    case GL_LINE_TOKEN:
    case GL_LINE_RESET_TOKEN:
      vertices = 2;
      break;
    case GL_POLYGON_TOKEN:
      // A polygon's token is followed by its vertex count, so a triangle takes 1 + 1 + 3 * 7 = 23
      // floats.
      vertices = static_cast<GLint>(buffer[i++]);
      break;
    case GL_PASS_THROUGH_TOKEN:
      ++i;
      continue;
    default:
      return result;  // a malformed buffer ends the capture
    }
    for (GLint v = 0; v < vertices; ++v, i += vertexSize)
      primitive.vertices.push_back(vertexAt(i));
    result.push_back(primitive);
  }
  return result;
}

bool isLine(const Primitive &primitive) {
  return primitive.token == GL_LINE_TOKEN || primitive.token == GL_LINE_RESET_TOKEN;
}

}  // namespace GlFeedback
