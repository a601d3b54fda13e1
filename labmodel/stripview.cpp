// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "labmodel/stripview.h"

#include <cmath>

// Keeps the view's settings and tells listeners when one really changes. Setters return early on
// an equal value, and emit the specific signal, where there is one, before changed(). Switching
// off the soloed parameterization in the scene ends the solo through followScene.
StripView::StripView(const LabScene *scene, const SceneGeometry *geometry, QObject *parent)
    : QObject(parent), scene_(scene), geometry_(geometry) {
  connect(scene, &LabScene::parameterizationChanged, this, &StripView::followScene);
}

bool StripView::isShown(Parameterization p) const {
  return scene_->isEnabled(p) && (!settings_.solo || *settings_.solo == p);
}

double StripView::markerU(Parameterization p, double u) const {
  // The reference keeps u itself: searching for its own point could move it to an earlier u where
  // its easing passes the same place twice.
  if (!settings_.samePoint || p == settings_.reference)
    return u;
  const double reaching = geometry_->firstUReaching(p, geometry_->heldParameterAt(settings_.reference, u));
  return std::isnan(reaching) ? u : reaching;
}

void StripView::setSolo(std::optional<Parameterization> p) {
  // Refused without a signal, leaving the present solo as it was.
  if (p && !scene_->isEnabled(*p))
    return;
  if (p == settings_.solo)
    return;
  settings_.solo = p;
  Q_EMIT shownChanged();
  Q_EMIT changed();
}

void StripView::toggleSolo(Parameterization p) {
  setSolo(settings_.solo == p ? std::nullopt : std::optional<Parameterization>(p));
}

void StripView::setSamePoint(bool same) {
  if (same == settings_.samePoint)
    return;
  settings_.samePoint = same;
  Q_EMIT changed();
}

void StripView::setReference(Parameterization p) {
  if (p == settings_.reference)
    return;
  settings_.reference = p;
  Q_EMIT changed();
}

void StripView::setLayout(Layout layout) {
  if (layout == settings_.layout)
    return;
  settings_.layout = layout;
  Q_EMIT layoutChanged();
  Q_EMIT changed();
}

void StripView::setSettings(const Settings &settings) {
  // Each setter emits for itself, so one call can emit changed() up to four times. A solo that is
  // refused does not stop the other values from being set.
  setSolo(settings.solo);
  setSamePoint(settings.samePoint);
  setReference(settings.reference);
  setLayout(settings.layout);
}

void StripView::followScene(Parameterization p) {
  // Switched off, the one shown alone can no longer be: every other shows
  // again. Others switched on stay hidden under the solo, as on a mixing
  // desk; the solo's button says why.
  if (settings_.solo == p && !scene_->isEnabled(p))
    setSolo(std::nullopt);
}
