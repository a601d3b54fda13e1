// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef CORVELIN_LAB_READOUTTABLE_H
#define CORVELIN_LAB_READOUTTABLE_H

#include "lab/readoutvalue.h"
#include "labmodel/scenegeometry.h"
#include "labmodel/stripview.h"

#include <QGroupBox>

#include <array>
#include <vector>

class QLabel;

// u, and for each shown parameterization t = f(u) and the fraction of
// the curve's length reached, then its speed (as the speed plot), its
// tangential acceleration and the curve's curvature, all at its marker
// (which the same point on every strip moves to a u of its own), three
// places each; rows of parameterizations not shown are hidden.
class ReadoutTable : public QGroupBox {
  Q_OBJECT

public:
  ReadoutTable(const LabScene *scene, const SceneGeometry *geometry, const StripView *view,
               QWidget *parent = nullptr);

  QLabel *uValue() const { return uValue_; }
  QLabel *parameterValue(Parameterization p) const;
  QLabel *fractionValue(Parameterization p) const;
  QLabel *speedValue(Parameterization p) const;
  QLabel *accelerationValue(Parameterization p) const;
  QLabel *curvatureValue(Parameterization p) const;
  // Shown while a marker stands where the curve is straight, and so has
  // no normal or osculating circle.
  QLabel *straightNote() const { return straightNote_; }
  QLabel *zeroLengthNote() const { return zeroLengthNote_; }

private:
  void refresh();
  std::vector<ReadoutValue *> values() const;

  const LabScene *scene_;
  const SceneGeometry *geometry_;
  const StripView *view_;
  ReadoutValue *uValue_;
  QLabel *zeroLengthNote_;
  QLabel *straightNote_;
  struct Row {
    QLabel *swatch;
    QLabel *name;
    ReadoutValue *parameter;
    ReadoutValue *fraction;
    // The same parameterization again, under the motion's headings.
    QLabel *motionSwatch;
    ReadoutValue *speed;
    ReadoutValue *acceleration;
    ReadoutValue *curvature;
  };
  const Row &rowOf(Parameterization p) const { return rows_[static_cast<std::size_t>(p)]; }
  std::array<Row, parameterizationCount> rows_;
  bool fitAgain_ = false;
};

#endif
