// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "lab/curvepointactions.h"

#include "lab/labviewer.h"
#include "labmodel/sceneedits.h"

#include <QAction>

#include <algorithm>

// Keeps two menu actions in step with the curve and the selection, and carries them out through
// the scene's edits. updateEnabled() runs once at the end of construction and again on each signal
// of a changed selection, curve or point list. A triggered action checks its own state again, has
// SceneEdits change the curve, then reports the outcome through said(). Point indices are the
// viewer's: 0 is the start and pointCount() - 1 the end.
CurvePointActions::CurvePointActions(LabScene *scene, SceneEdits *edits, LabViewer *viewer,
                                     QObject *parent)
    : QObject(parent), scene_(scene), edits_(edits), viewer_(viewer),
      insertAction_(new QAction(tr("&Insert point"), this)),
      deleteAction_(new QAction(tr("&Delete points"), this)) {
  insertAction_->setObjectName(QStringLiteral("insertPointAction"));
  insertAction_->setShortcut(Qt::Key_Insert);
  insertAction_->setToolTip(tr("Insert a spline point after the selected point"));
  deleteAction_->setObjectName(QStringLiteral("deletePointsAction"));
  deleteAction_->setShortcut(Qt::Key_Delete);
  deleteAction_->setToolTip(tr("Delete the selected inner points of the spline"));
  connect(insertAction_, &QAction::triggered, this, &CurvePointActions::insertPoint);
  connect(deleteAction_, &QAction::triggered, this, &CurvePointActions::deletePoints);
  connect(viewer_, &LabViewer::selectionChanged, this, &CurvePointActions::updateEnabled);
  connect(scene_, &LabScene::curveChanged, this, &CurvePointActions::updateEnabled);
  connect(scene_, &LabScene::pointsChanged, this, &CurvePointActions::updateEnabled);
  updateEnabled();
}

bool CurvePointActions::isSpline() const { return scene_->curve() == CurveKind::Spline; }

// Filters a copy, so the viewer's selection stays as it is. With 5 points, a selection of 0, 2 and
// 4 leaves only 2.
std::vector<int> CurvePointActions::selectedInnerPoints() const {
  std::vector<int> inner = viewer_->selectedPoints();
  const int last = viewer_->pointCount() - 1;
  inner.erase(std::remove_if(inner.begin(), inner.end(),
                             [last](int index) { return index == 0 || index == last; }),
              inner.end());
  return inner;
}

QString CurvePointActions::innerPointsNow() const {
  const std::size_t count = scene_->shape().through.size();
  if (count == 0)
    return tr("the spline has no inner points");
  return count == 1 ? tr("the spline has 1 inner point")
                    : tr("the spline has %1 inner points").arg(count);
}

void CurvePointActions::updateEnabled() {
  insertAction_->setEnabled(isSpline() && viewer_->selectedPoints().size() == 1 &&
                            scene_->shape().through.size() <
                                std::size_t(CatmullRomSpline::maxInnerPoints));
  deleteAction_->setEnabled(isSpline() && !selectedInnerPoints().empty());
}

void CurvePointActions::insertPoint() {
  const std::vector<int> selected = viewer_->selectedPoints();
  if (!insertAction_->isEnabled() || selected.size() != 1)
    return;
  // The list is kept from before the edit to find the new point by comparison; an unchanged length
  // means that nothing was inserted, and then neither the selection nor the status line is
  // touched.
  const std::vector<Vec3f> before = scene_->curvePoints();
  edits_->insertCurvePoint(selected.front());
  const std::vector<Vec3f> after = scene_->curvePoints();
  if (after.size() == before.size())
    return;
  // The new point is where the lists first differ, an inner point even
  // where it lies on the end.
  const auto firstNew = std::mismatch(before.begin(), before.end(), after.begin()).second;
  // Where the new point lies on the end, the first difference comes one place late: A, B and A, B,
  // B differ at index 2, and 3 - 2 = 1 picks the inner point.
  viewer_->selectPoints(
      {std::min(static_cast<int>(firstNew - after.begin()), static_cast<int>(after.size()) - 2)});
  Q_EMIT said(tr("Point inserted: %1").arg(innerPointsNow()));
}

void CurvePointActions::deletePoints() {
  const std::vector<int> inner = selectedInnerPoints();
  if (!deleteAction_->isEnabled() || inner.empty())
    return;
  // The indices were copied before the edit, so their number still tells how many points went,
  // whatever becomes of the selection.
  edits_->removeCurvePoints(inner);
  const QString deleted = inner.size() == 1 ? tr("Point deleted")
                                             : tr("%1 points deleted").arg(inner.size());
  Q_EMIT said(tr("%1: %2").arg(deleted, innerPointsNow()));
}
