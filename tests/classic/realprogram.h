// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef CORVELIN_TESTS_REALPROGRAM_H
#define CORVELIN_TESTS_REALPROGRAM_H

#include <QImage>
#include <QStringList>

// The real program as the tests start it: which binary, behind which
// wrapper (TestProcesses), and what a picture of it must show.
namespace RealProgram {

// The binary built here, or the one CORVELIN_PROGRAM names (an installed
// one, say).
QString binary();

// The binary and its arguments, behind the wrapper, if any.
QStringList commandLine(const QStringList &arguments = {});

// Whether the picture shows the viewer's grey background, all of it
// drawn.
bool showsViewer(const QImage &picture);

// Whether it shows that background with red control points on it (other
// red, such as the legend's, does not count).
bool showsViewerWithPoints(const QImage &picture);

}  // namespace RealProgram

#endif
