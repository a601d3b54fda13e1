// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef CORVELIN_VIEWER_JVIEWER_H
#define CORVELIN_VIEWER_JVIEWER_H

#include <QGLViewer/constraint.h>
#include <QGLViewer/manipulatedFrame.h>
#include <QGLViewer/qglviewer.h>

class SelectableThing;

// The 3D viewer: it holds the whole state of the demonstration, owns the
// two control points, and draws the chosen curve under every enabled
// parameterization.
class JViewer : public QGLViewer {
  Q_OBJECT

public:
  explicit JViewer(QWidget *parent = nullptr, const char *name = nullptr);
  ~JViewer() override;

  void keyPressEvent(QKeyEvent *event) override;
  QString helpString() const override;
  void init() override;
  void draw() override;
  void drawWithNames() override;
  void postSelection(const QPoint &point) override;

  // The three curve families at parameter t, from the control points'
  // current positions: t = 0 is control point 1, t = 1 control point 0.
  qglviewer::Vec lineAt(float t);
  qglviewer::Vec loopAt(float t);
  qglviewer::Vec helixAt(float t);

  // Set the GL colour of the uniform, Accel and Decel strips at u.
  void colorParam1(float u);
  void colorParam2(float u);
  void colorParam3(float u);
  bool tickZone(float u);

  qglviewer::Vec selectedCentroid();

  SelectableThing *things[2];
  qglviewer::ManipulatedFrame *selectionFrame;
  float alpha;
  bool showTicks;
  int curve;
  bool showParam1;
  bool showParam2;
  bool showParam3;
  bool planar;
  qglviewer::LocalConstraint *planeConstraint;
  qglviewer::LocalConstraint *freeConstraint;
  qglviewer::LocalConstraint *lockedCameraConstraint;
  qglviewer::LocalConstraint *freeCameraConstraint;

public Q_SLOTS:
  void S_ToggleCurve1(bool on);
  void S_ToggleCurve2(bool on);
  void S_ToggleCurve3(bool on);
  void S_ToggleParam1(bool on);
  void S_ToggleParam2(bool on);
  void S_ToggleParam3(bool on);
  void S_ToggleTicks(bool on);
  void S_SetAlpha(int value);
  void S_Make2D();

Q_SIGNALS:
  void DisplayQstring(const QString &text);

private:
  void selectCurve(bool on, int which, const char *text);
  void report(const char *text);
  // The enabled strips and the grey rest of one curve, given as a function
  // of the curve parameter.
  template <typename Curve>
  void drawCurveBlock(const Curve &curveAt);
  qglviewer::LocalConstraint *makeConstraint(
      qglviewer::AxisPlaneConstraint::Type translation,
      qglviewer::AxisPlaneConstraint::Type rotation);
};

#endif
