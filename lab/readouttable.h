// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef CORVELIN_LAB_READOUTTABLE_H
#define CORVELIN_LAB_READOUTTABLE_H

#include "labmodel/scenegeometry.h"

#include <QGroupBox>

#include <array>

class QLabel;

// u, and for each enabled parameterization t = f(u) and the fraction of
// the curve's length reached, three places each; rows of disabled
// parameterizations are hidden.
class ReadoutTable : public QGroupBox {
  Q_OBJECT

public:
  ReadoutTable(const LabScene *scene, const SceneGeometry *geometry,
               QWidget *parent = nullptr);

  QLabel *uValue() const { return uValue_; }
  QLabel *parameterValue(Parameterization p) const;
  QLabel *fractionValue(Parameterization p) const;
  QLabel *zeroLengthNote() const { return zeroLengthNote_; }

private:
  void refresh();

  const LabScene *scene_;
  const SceneGeometry *geometry_;
  QLabel *uValue_;
  QLabel *zeroLengthNote_;
  struct Row {
    QLabel *swatch;
    QLabel *name;
    QLabel *parameter;
    QLabel *fraction;
  };
  std::array<Row, parameterizationCount> rows_;
};

#endif
