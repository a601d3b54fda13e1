// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef CORVELIN_LABMODEL_STRIPVIEW_H
#define CORVELIN_LABMODEL_STRIPVIEW_H

#include "labmodel/scenegeometry.h"

#include <QObject>

#include <optional>

// How the enabled parameterizations are looked at, apart from the scene:
// one shown alone (solo), every marker moved to one point of the curve,
// and the strips side by side on one curve or apart, each on a copy of
// its own. The 3D view, the readouts and the plots all read it, so that
// they show the same markers. Like the camera, none of it is an undo step
// or kept in a scene file: it changes how the scene is seen, not the
// scene.
class StripView : public QObject {
  Q_OBJECT

public:
  enum class Layout { SideBySide, Apart };

  StripView(const LabScene *scene, const SceneGeometry *geometry, QObject *parent = nullptr);

  // Every value at once, so that an export can look as the window does.
  struct Settings {
    std::optional<Parameterization> solo;
    bool samePoint = false;
    Parameterization reference = Parameterization::ConstantSpeed;
    Layout layout = Layout::SideBySide;
  };
  const Settings &settings() const { return settings_; }

  // Enabled and not hidden by another's solo.
  bool isShown(Parameterization p) const;
  // The parameterization shown alone, if any.
  std::optional<Parameterization> solo() const { return settings_.solo; }
  bool samePoint() const { return settings_.samePoint; }
  // Whose marker the others follow with the same point, and whose marker
  // carries the frame and the osculating circle.
  Parameterization reference() const { return settings_.reference; }
  Layout layout() const { return settings_.layout; }

  // Where p's marker stands when the scene is at u: u itself, or with the
  // same point on every strip, the smallest u at which p reaches the
  // reference's point (u where it never does).
  double markerU(Parameterization p, double u) const;
  double markerU(Parameterization p) const { return markerU(p, scene_->u()); }

public Q_SLOTS:
  // Solo on p, or off with nullopt; a parameterization that is off cannot
  // be shown alone.
  void setSolo(std::optional<Parameterization> p);
  // p alone, or every one again if p was alone.
  void toggleSolo(Parameterization p);
  void setSamePoint(bool same);
  void setReference(Parameterization p);
  void setLayout(Layout layout);
  // Each value as its setter checks it.
  void setSettings(const Settings &settings);

Q_SIGNALS:
  // Which strips are shown changed (solo on, off or moved).
  void shownChanged();
  void layoutChanged();
  // Anything changed, the markers' places included.
  void changed();

private:
  void followScene(Parameterization p);

  const LabScene *scene_;
  const SceneGeometry *geometry_;
  Settings settings_;
};

#endif
