// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "bench/benchviewer.h"

void BenchViewer::draw() {
  if (replay == nullptr) {
    JViewer::draw();
    return;
  }
  // The same calls as the real drawing, with every value precomputed.
  drawWithNames();
  glDisable(GL_LIGHTING);
  for (const GlRecorder::Strip &strip : *replay) {
    const bool shifted = strip.translationX != 0.0f;
    const bool oneColour = strip.lineWidth == 1.0f;  // the grey rest
    if (shifted) {
      glPushMatrix();
      glTranslatef(strip.translationX, 0.0f, 0.0f);
    }
    glLineWidth(strip.lineWidth);
    glBegin(GL_LINE_STRIP);
    if (oneColour && !strip.vertices.empty())
      glColor3f(strip.vertices[0].r, strip.vertices[0].g, strip.vertices[0].b);
    for (const GlRecorder::Vertex &v : strip.vertices) {
      if (!oneColour)
        glColor3f(v.r, v.g, v.b);
      glVertex3f(v.x, v.y, v.z);
    }
    glEnd();
    if (shifted)
      glPopMatrix();
  }
  glEnable(GL_LIGHTING);
}
