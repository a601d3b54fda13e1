// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef CORVELIN_TESTS_COLOURRUNS_H
#define CORVELIN_TESTS_COLOURRUNS_H

#include <QImage>
#include <QRect>

#include <vector>

// Where a picture shows a view's background: a view clears to one colour,
// and what is drawn on it breaks the rows of that colour only briefly.

// The picture's runs of at least longRun pixels of exactly this colour,
// each a rectangle one row high, row by row from the top. The picture is
// in Format_RGB32.
std::vector<QRect> colourRuns(const QImage &rgb, QRgb colour, int longRun);

// The bounding box of the largest block of runs (by their pixels) that
// touch from row to row: one view's, apart from runs of the same colour
// elsewhere in the window.
QRect largestBlock(const std::vector<QRect> &runs);

#endif
