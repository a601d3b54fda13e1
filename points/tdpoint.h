// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef CORVELIN_POINTS_TDPOINT_H
#define CORVELIN_POINTS_TDPOINT_H

#include "points/selectablething.h"

// A control point of the curve, drawn as a small sphere.
class TDPoint : public SelectableThing {
public:
  TDPoint(int index, SelectableThing **list, qglviewer::Vec position);
  // Owners delete points as points: the base destructor is not virtual.
  virtual ~TDPoint() = default;

  // Styles: 0 solid sphere, 1 wire sphere, 2 solid cube, 3 wire cube; any
  // other draws no shape but still updates position or offset.
  void draw(qglviewer::ManipulatedFrame *selectionFrame, int style) override;
  // "Ctrl Point N", N counting the points stored before this one.
  void refreshName() override;
  bool isPoint() override;
  TDPoint *asPoint() override;

  float size;
};

#endif
