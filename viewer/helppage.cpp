// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "viewer/helppage.h"

namespace HelpPage {

// Joins the pieces in table order with nothing between them, so line breaks on the page come from
// the br and heading tags inside the pieces. JViewer::helpString() returns the result unchanged.
QString text() {
  // The table is static and holds pointers to literals, so it is not rebuilt on later calls; the
  // page itself is. Pieces are read as Latin-1, one character per byte, so text added here should
  // stay plain ASCII or use HTML entities: a UTF-8 letter of two bytes would show as two
  // characters.
  static const char *const pieces[] = {
      "<h1>Corvelin 1</h1>",
      "<h2>General mouse manipulation</h2>",
      "<b>hold mouse right</b> translates view point<br>",
      "<b>hold mouse left</b> rotates view point around world center<br>",
      "<b>Shift + left clic</b> Selects/unselects points<br>",
      "Multiple selections are allowed<br>",
      "Shift + clic in empty space unselects all<br>",
      "<b>Ctrl key + hold mouse right</b> translates selection<br>",
      "<b>Ctrl key + hold mouse left</b> rotates selection around selection center<br>",
      "<b>Mouse wheel up</b> unzooms<br>",
      "<b>Mouse wheel down</b> zooms<br><br>",
      "<h2>Interface elements</h2>",
      "<b>Pick Curve</b> picks a curve to be parameterized<br>",
      "<b>View param</b> selects different parameterizations of this curve (multiple selection possible)<br>",
      "<b>Other :</b><br>",
      "<b>Ticks</b> toggles the display of ticks placed on reference zones of the parametric space<br>",
      "<b>Make 2D</b> projects all points on the Z=0 plane<br>",
      "<b>       </b> makes camera orthographic<br>",
      "<b>       </b> forbids camera rotations<br>",
      "<b>       </b> forbids manipulated frame rotations<br>",
      "<b>Help</b> :)<br><br>",
      "<h2>Key elements</h2>",
      "<b>A key</b> toggles display of world axes<br>",
      "<b>G key</b> toggles display of reference grid<br>",
      "<b>Z key</b> switches to ZBuffer display<br>",
      "<b>Ctrl + F</b> toggles full screen<br>",
      "<b>H key</b> opens help window<br><br><br><br>",
      "<i>Corvelin: where a parameter value lands on a curve, for teaching animation and geometry.</i>",
  };
  QString page;
  for (const char *piece : pieces)
    page += QString::fromLatin1(piece);
  return page;
}

}  // namespace HelpPage
