// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "labmodel/stripview.h"

#include <cmath>

StripView::StripView(const LabScene *scene, const SceneGeometry *geometry, QObject *parent)
    : QObject(parent), scene_(scene), geometry_(geometry) {
  connect(scene, &LabScene::parameterizationChanged, this, &StripView::followScene);
}

bool StripView::isShown(Parameterization p) const {
  return scene_->isEnabled(p) && (!solo_ || *solo_ == p);
}

double StripView::markerU(Parameterization p, double u) const {
  if (!samePoint_ || p == reference_)
    return u;
  const double reaching = geometry_->firstUReaching(p, geometry_->heldParameterAt(reference_, u));
  return std::isnan(reaching) ? u : reaching;
}

void StripView::setSolo(std::optional<Parameterization> p) {
  if (p && !scene_->isEnabled(*p))
    return;
  if (p == solo_)
    return;
  solo_ = p;
  Q_EMIT shownChanged();
  Q_EMIT changed();
}

void StripView::toggleSolo(Parameterization p) {
  setSolo(solo_ == p ? std::nullopt : std::optional<Parameterization>(p));
}

void StripView::setSamePoint(bool same) {
  if (same == samePoint_)
    return;
  samePoint_ = same;
  Q_EMIT changed();
}

void StripView::setReference(Parameterization p) {
  if (p == reference_)
    return;
  reference_ = p;
  Q_EMIT changed();
}

void StripView::setLayout(Layout layout) {
  if (layout == layout_)
    return;
  layout_ = layout;
  Q_EMIT layoutChanged();
  Q_EMIT changed();
}

void StripView::followScene(Parameterization p) {
  // Switched off, the one shown alone can no longer be: every other shows
  // again. Others switched on stay hidden under the solo, as on a mixing
  // desk; the solo's button says why.
  if (solo_ == p && !scene_->isEnabled(p))
    setSolo(std::nullopt);
}
