// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef CORVELIN_LAB_EXERCISEPOINTER_H
#define CORVELIN_LAB_EXERCISEPOINTER_H

#include <QObject>
#include <QPoint>

#include <optional>

class LabViewer;
class SceneGeometry;

// The mouse on the viewer during an exercise: a mark follows the curve
// while the pointer hovers within reach of it, and a click (a press and a
// release without a drag) picks the point of the drawn curve within reach.
// Shift and Ctrl clicks, which would pick and move the hidden control
// points, are kept from the viewer; plain drags still turn the view.
class ExercisePointer : public QObject {
  Q_OBJECT

public:
  // In logical pixels on the screen.
  static constexpr double reach = 8.0;

  ExercisePointer(LabViewer *viewer, const SceneGeometry *geometry);

  // While off, the viewer has its mouse as ever.
  void setActive(bool active);
  // Whether a click picks a point (off once the question is answered).
  void setPicking(bool picking);

  // t of the point of the drawn curve at a point of the viewer, if it is
  // within reach.
  std::optional<double> parameterAt(const QPoint &at) const;

Q_SIGNALS:
  // The curve's t picked by a click at a point of the viewer.
  void picked(double t, const QPoint &at);

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  void hover(const QPoint &at);

  LabViewer *viewer_;
  const SceneGeometry *geometry_;
  bool active_ = false;
  bool picking_ = false;
  std::optional<QPoint> pressedAt_;
};

#endif
