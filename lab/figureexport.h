// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef CORVELIN_LAB_FIGUREEXPORT_H
#define CORVELIN_LAB_FIGUREEXPORT_H

#include "lab/exportedview.h"

#include <QImage>
#include <QSize>
#include <QString>

// The whole lesson in one figure for a handout or a slide: the 3D view
// on the left, the plots of t = f(u) and of the speed with the legend on
// the right, as a PNG (16:9 by default); or the plots and the legend
// alone as an SVG or a PDF, drawn as lines and text at any scale. The
// plots are the window's own, made for the figure and never shown.
namespace FigureExport {

constexpr QSize defaultSize(1920, 1080);
// The plots' share of a PNG figure's width.
constexpr double plotsShare = 0.4;
// Plots are laid out as at this height in logical pixels, then scaled to
// the figure, so that their text keeps its size against the plots.
constexpr double plotsLayoutHeight = 720.0;

// Why a figure cannot be written to path at size; empty when it can.
QString problem(const QString &path, const QSize &size);
// The PNG's picture; a null image, saying why, without GL.
QImage picture(const ExportedView &view, const QSize &size, QString *error);
// Empty when the file was written; nothing is left at the path otherwise.
QString write(const ExportedView &view, const QString &path, const QSize &size);

}  // namespace FigureExport

#endif
