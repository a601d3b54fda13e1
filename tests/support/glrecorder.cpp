// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tests/support/glrecorder.h"

#include <dlfcn.h>

#include <array>
#include <cstdio>
#include <cstdlib>

namespace GlRecorder {
namespace {

struct State {
  bool active = false;
  Recording recording;
  std::array<float, 3> colour{1.0f, 1.0f, 1.0f};
  float lineWidth = 1.0f;
  float pointSize = 1.0f;
  std::array<float, 3> normal{0.0f, 0.0f, 1.0f};
  std::vector<float> translation{0.0f, 0.0f, 0.0f};
  std::vector<std::vector<float>> translationStack;
  bool inside = false;
  GLenum matrixMode = GL_MODELVIEW;
  Strip current{};
};

// A local static is built on first use, so a GL call made during static initialisation still finds
// it ready.
State &state() {
  static State s;
  return s;
}

template <typename Function> Function real(const char *name) {
  void *symbol = dlsym(RTLD_NEXT, name);
  if (symbol == nullptr) {
    std::fprintf(stderr, "GL entry point %s not found\n", name);
    std::abort();
  }
  return reinterpret_cast<Function>(symbol);
}

}  // namespace

// Copies the GL_LINE_STRIP strips in drawing order; GL_LINES and GL_LINE_LOOP are left out.
std::vector<Strip> Recording::lineStrips() const {
  std::vector<Strip> result;
  for (const Strip &s : strips) {
    if (s.mode == GL_LINE_STRIP)
      result.push_back(s);
  }
  return result;
}

void start() {
  State &s = state();
  // Drops the previous recording along with the tracked colour, widths and translation, so a value
  // set before start() does not show in the strips.
  s = State();
  s.active = true;
}

// Returns a copy, and a strip still open at this point is not in it.
Recording stop() {
  State &s = state();
  s.active = false;
  return s.recording;
}

}  // namespace GlRecorder

using GlRecorder::state;

extern "C" {

void glBegin(GLenum mode) {
  static auto next = GlRecorder::real<void (*)(GLenum)>("glBegin");
  auto &s = state();
  if (s.active) {
    s.inside = true;
    // Width, point size and translation are fixed here for the whole strip, while colour and
    // normal are taken per vertex.
    s.current = GlRecorder::Strip{mode, s.lineWidth, s.translation[0],
                                  s.translation[1], s.translation[2], {}, s.pointSize};
  }
  next(mode);
}

void glEnd() {
  static auto next = GlRecorder::real<void (*)()>("glEnd");
  auto &s = state();
  // inside is false when the matching glBegin came before start(), so such a half-seen strip is
  // not filed.
  if (s.active && s.inside) {
    s.recording.strips.push_back(s.current);
    s.inside = false;
  }
  next();
}

void glVertex3f(GLfloat x, GLfloat y, GLfloat z) {
  static auto next = GlRecorder::real<void (*)(GLfloat, GLfloat, GLfloat)>("glVertex3f");
  auto &s = state();
  if (s.active && s.inside)
    s.current.vertices.push_back({x, y, z, s.colour[0], s.colour[1], s.colour[2],
                                  s.normal[0], s.normal[1], s.normal[2]});
  next(x, y, z);
}

void glColor3f(GLfloat r, GLfloat g, GLfloat b) {
  static auto next = GlRecorder::real<void (*)(GLfloat, GLfloat, GLfloat)>("glColor3f");
  // Colour is also allowed between glBegin and glEnd, so each vertex copies the value current when
  // it is sent.
  state().colour = {r, g, b};
  next(r, g, b);
}

void glNormal3f(GLfloat x, GLfloat y, GLfloat z) {
  static auto next = GlRecorder::real<void (*)(GLfloat, GLfloat, GLfloat)>("glNormal3f");
  state().normal = {x, y, z};
  next(x, y, z);
}

void glPointSize(GLfloat size) {
  static auto next = GlRecorder::real<void (*)(GLfloat)>("glPointSize");
  auto &s = state();
  if (s.active)
    s.pointSize = size;
  next(size);
}

void glLineWidth(GLfloat width) {
  static auto next = GlRecorder::real<void (*)(GLfloat)>("glLineWidth");
  auto &s = state();
  if (s.active) {
    s.lineWidth = width;
    s.recording.lineWidths.push_back(width);
  }
  next(width);
}

void glPushMatrix() {
  static auto next = GlRecorder::real<void (*)()>("glPushMatrix");
  auto &s = state();
  if (s.active) {
    ++s.recording.pushMatrix;
    // Saves the sum so far, so that the matching pop undoes every translation made in between.
    s.translationStack.push_back(s.translation);
  }
  next();
}

void glPopMatrix() {
  static auto next = GlRecorder::real<void (*)()>("glPopMatrix");
  auto &s = state();
  if (s.active) {
    ++s.recording.popMatrix;
    // A pop whose push came before start() finds the stack empty: it is counted, but the
    // translation stays.
    if (!s.translationStack.empty()) {
      s.translation = s.translationStack.back();
      s.translationStack.pop_back();
    }
  }
  next();
}

void glTranslatef(GLfloat x, GLfloat y, GLfloat z) {
  static auto next = GlRecorder::real<void (*)(GLfloat, GLfloat, GLfloat)>("glTranslatef");
  auto &s = state();
  if (s.active) {
    s.translation[0] += x;
    s.translation[1] += y;
    s.translation[2] += z;
  }
  next(x, y, z);
}

void glMatrixMode(GLenum mode) {
  static auto next = GlRecorder::real<void (*)(GLenum)>("glMatrixMode");
  state().matrixMode = mode;
  next(mode);
}

// Only the translation of a model-view matrix is kept: the points' frames,
// which come this way, are not turned.
void glMultMatrixd(const GLdouble *matrix) {
  static auto next = GlRecorder::real<void (*)(const GLdouble *)>("glMultMatrixd");
  auto &s = state();
  if (s.active && s.matrixMode == GL_MODELVIEW) {
    // GL matrices are stored by column, so the translation is in elements 12 to 14. With (1, 0, 0)
    // so far, a matrix holding (2, 3, 0) there gives (3, 3, 0).
    for (int k = 0; k < 3; ++k)
      s.translation[std::size_t(k)] += static_cast<float>(matrix[12 + k]);
  }
  next(matrix);
}

void glPushName(GLuint name) {
  static auto next = GlRecorder::real<void (*)(GLuint)>("glPushName");
  if (state().active)
    ++state().recording.pushName;
  next(name);
}

void glPopName() {
  static auto next = GlRecorder::real<void (*)()>("glPopName");
  if (state().active)
    ++state().recording.popName;
  next();
}

void glEnable(GLenum capability) {
  static auto next = GlRecorder::real<void (*)(GLenum)>("glEnable");
  // Enabled and disabled capabilities go to separate lists, so the order between a glEnable and a
  // glDisable is not kept.
  if (state().active)
    state().recording.enabled.push_back(capability);
  next(capability);
}

void glDisable(GLenum capability) {
  static auto next = GlRecorder::real<void (*)(GLenum)>("glDisable");
  if (state().active)
    state().recording.disabled.push_back(capability);
  next(capability);
}

}  // extern "C"
