// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef CORVELIN_TESTS_GLRECORDER_H
#define CORVELIN_TESTS_GLRECORDER_H

#include <GL/gl.h>

#include <vector>

// Records the immediate-mode calls that the program sends to OpenGL while
// a recording is active, by standing in for those GL entry points in the
// test executable and passing every call on to the real library.
namespace GlRecorder {

struct Vertex {
  float x, y, z;     // as sent, in the strip's own coordinates
  float r, g, b;     // the current colour when the vertex was sent
  float nx = 0.0f, ny = 0.0f, nz = 1.0f;  // the current normal (glNormal3f)
};

struct Strip {
  GLenum mode;
  float lineWidth;
  // glTranslatef and glMultMatrixd's translation inside pushes
  float translationX, translationY, translationZ;
  std::vector<Vertex> vertices;
  float pointSize = 1.0f;
};

struct Recording {
  std::vector<Strip> strips;     // every glBegin ... glEnd
  int pushMatrix = 0;
  int popMatrix = 0;
  int pushName = 0;
  int popName = 0;
  std::vector<GLenum> enabled;   // glEnable arguments, in order
  std::vector<GLenum> disabled;  // glDisable arguments, in order
  std::vector<float> lineWidths; // glLineWidth arguments, in order

  std::vector<Strip> lineStrips() const;
};

void start();
Recording stop();

}  // namespace GlRecorder

#endif
