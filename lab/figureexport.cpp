// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "lab/figureexport.h"

#include "lab/exportrenderer.h"
#include "lab/pictureexport.h"
#include "lab/plotpanel.h"
#include "labexport/animationformat.h"
#include "labmodel/checkedsavefile.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>

namespace FigureExport {

namespace {

QString tr(const char *text) { return QCoreApplication::translate("FigureExport", text); }

// The plots of the scene, laid out at logical size and painted onto
// painter across target.
void paintPlots(const LabScene &scene, const SceneGeometry &geometry, const StripView &strips,
                QPainter &painter, const QRectF &target) {
  PlotPanel plots(&scene, &geometry, &strips);
  // The figure shows the first page, t = f(u) above the speed; the box
  // that chooses a page is the window's.
  plots.plotChoice()->hide();
  const double scale = target.height() / plotsLayoutHeight;
  const QSize logical(qRound(target.width() / scale), qRound(plotsLayoutHeight));
  plots.resize(logical);
  // Never shown: its layout and the charts' own, which follow posted
  // events, are brought up to its size before it is painted.
  plots.ensurePolished();
  plots.layout()->activate();
  QCoreApplication::sendPostedEvents();
  painter.save();
  painter.translate(target.topLeft());
  painter.scale(scale, scale);
  plots.render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
  painter.restore();
}

enum class Kind { Png, Svg, Pdf };

std::optional<Kind> kindOf(const QString &path) {
  const QString suffix = QFileInfo(path).suffix().toLower();
  if (suffix == QLatin1String("png"))
    return Kind::Png;
  if (suffix == QLatin1String("svg"))
    return Kind::Svg;
  if (suffix == QLatin1String("pdf"))
    return Kind::Pdf;
  return std::nullopt;
}

}  // namespace

QString problem(const QString &path, const QSize &size) {
  if (!kindOf(path))
    return tr("a figure is a .png, .svg or .pdf file");
  return AnimationLimits::outsideProblem(size, AnimationLimits::minSize, AnimationLimits::maxSize);
}

QImage picture(const ExportedView &view, const QSize &size, QString *error) {
  const int plotsWidth = qRound(size.width() * plotsShare);
  const QSize viewSize(size.width() - plotsWidth, size.height());
  ExportRenderer renderer(view);
  if (!renderer.start(viewSize, error))
    return {};
  const QImage viewPicture = renderer.frameAt(view.state.u);
  if (viewPicture.isNull()) {
    *error = tr("OpenGL cannot draw %1 × %2 px").arg(viewSize.width()).arg(viewSize.height());
    return {};
  }
  QImage figure(size, QImage::Format_RGB32);
  figure.fill(Qt::white);
  QPainter painter(&figure);
  painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
  painter.drawImage(0, 0, viewPicture);
  paintPlots(renderer.scene(), renderer.geometry(), renderer.strips(), painter,
             QRectF(viewSize.width(), 0, plotsWidth, size.height()));
  painter.end();
  return figure;
}

QString write(const ExportedView &view, const QString &path, const QSize &size) {
  const QString invalid = problem(path, size);
  if (!invalid.isEmpty())
    return invalid;
  const Kind kind = *kindOf(path);
  if (kind == Kind::Png) {
    QString error;
    const QImage figure = picture(view, size, &error);
    return figure.isNull() ? error : PictureExport::savePng(path, figure);
  }
  // The plots alone need no GL: a scene of their own is enough.
  LabScene scene;
  scene.setState(view.state);
  const SceneGeometry geometry(&scene);
  StripView strips(&scene, &geometry);
  strips.setSettings(view.strips);
  return CheckedSaveFile::save(path, [&](QIODevice &device, QString &) {
    if (kind == Kind::Svg) {
      QSvgGenerator svg;
      svg.setOutputDevice(&device);
      svg.setSize(size);
      svg.setViewBox(QRect(QPoint(), size));
      svg.setTitle(tr("Corvelin Lab: plots"));
      QPainter painter(&svg);
      paintPlots(scene, geometry, strips, painter, QRectF(QPointF(), size));
      return painter.end();
    }
    // A page of the figure's size at 96 dots per inch.
    QPdfWriter pdf(&device);
    pdf.setResolution(96);
    pdf.setPageSize(QPageSize(QSizeF(size) * 72.0 / 96.0, QPageSize::Point));
    pdf.setPageMargins(QMarginsF());
    pdf.setTitle(tr("Corvelin Lab: plots"));
    QPainter painter(&pdf);
    paintPlots(scene, geometry, strips, painter, QRectF(QPointF(), size));
    return painter.end();
  });
}

}  // namespace FigureExport
