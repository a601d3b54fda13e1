// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "lab/offscreenview.h"

#include "lab/labviewer.h"
#include "points/vecconversion.h"

#include <QCoreApplication>

namespace {

// Draws the scene into a framebuffer object and hands each frame back as an image. A successful
// start() makes the context, buffer and control points and sets the camera's proportions; the
// camera is then placed, through frameScene() or directly, before render() is called for each
// frame. Both start() and render() make the context current for their own work and release it
// before returning. The buffer doubles as the sign of readiness: without it, render() returns a
// null image.
QString tr(const char *text) { return QCoreApplication::translate("OffscreenView", text); }

}  // namespace

OffscreenView::OffscreenView(const LabScene *scene, const SceneGeometry *geometry, const StripView *view)
    : scene_(scene), renderer_(scene, geometry, view) {}

OffscreenView::~OffscreenView() {
  // The buffer's GL objects go with the context they were made in.
  if (buffer_ && context_.makeCurrent(&surface_)) {
    buffer_.reset();
    context_.doneCurrent();
  }
  LabViewer::deletePoints(points_);
}

void OffscreenView::frameScene() {
  const LabViewer::Sphere sphere =
      LabViewer::sceneSphere(renderer_.stripCache().curve(), scene_->curvePoints(), renderer_.copyOffsets());
  camera_.setSceneCenter(toVec(sphere.centre));
  camera_.setSceneRadius(sphere.radius);
  // Fits the view to the centre and radius just set, so it has to come last.
  camera_.showEntireScene();
}

bool OffscreenView::start(const QSize &pixels, double viewHeight, QString *error) {
  const QSurfaceFormat format = QSurfaceFormat::defaultFormat();
  context_.setFormat(format);
  surface_.setFormat(format);
  surface_.create();
  if (!context_.create() || !surface_.isValid() || !context_.makeCurrent(&surface_)) {
    *error = tr("OpenGL cannot be had here");
    return false;
  }
  QOpenGLFramebufferObjectFormat bufferFormat;
  bufferFormat.setAttachment(QOpenGLFramebufferObject::CombinedDepthStencil);
  // A format that leaves the sample count unset reports -1, which is taken as no multisampling.
  bufferFormat.setSamples(std::max(0, context_.format().samples()));
  // No alpha: smoothed lines would leave see-through edges in the frames.
  bufferFormat.setInternalTextureFormat(GL_RGB8);
  buffer_ = std::make_unique<QOpenGLFramebufferObject>(pixels, bufferFormat);
  if (!buffer_->isValid()) {
    // Dropped while the context is still current, as its GL objects need it.
    buffer_.reset();
    context_.doneCurrent();
    *error = tr("OpenGL cannot draw %1 × %2 px").arg(pixels.width()).arg(pixels.height());
    return false;
  }
  SceneRenderer::setUpContext();
  context_.doneCurrent();
  pixels_ = pixels;
  // Pictures 1200 pixels high for a view of 600 give a scale of 2; at 1920 pixels wide, the camera
  // is told 960 by 600.
  pixelScale_ = static_cast<float>(pixels.height() / viewHeight);
  camera_.setScreenWidthAndHeight(qRound(pixels.width() / double(pixelScale_)), qRound(viewHeight));
  LabViewer::deletePoints(points_);
  LabViewer::makePoints(points_, scene_->curvePoints(), scene_->curve());
  renderer_.stripCache().invalidate();
  return true;
}

QImage OffscreenView::render() {
  if (!buffer_ || !context_.makeCurrent(&surface_))
    return {};
  buffer_->bind();
  // In the buffer's real pixels, unlike the camera's logical size.
  glViewport(0, 0, pixels_.width(), pixels_.height());
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  // As the viewer's preDraw() sets them.
  camera_.loadProjectionMatrix();
  camera_.loadModelViewMatrix();
  SceneRenderer::Frame frame;
  frame.pixelScale = pixelScale_;
  const qglviewer::Vec view = camera_.viewDirection();
  frame.viewDirection = Vec3d(view.x, view.y, view.z);
  frame.sceneRadius = camera_.sceneRadius();
  frame.points = &points_;
  frame.selectionFrame = &selectionFrame_;
  frame.bezierHandles = scene_->curve() == CurveKind::Bezier;
  renderer_.draw(frame);
  // Read back while the context is current; toImage() also resolves a multisampled buffer.
  QImage image = buffer_->toImage().convertToFormat(QImage::Format_RGB32);
  buffer_->release();
  context_.doneCurrent();
  return image;
}
