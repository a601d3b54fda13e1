// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "lab/readouttable.h"

#include "lab/colourswatch.h"
#include "labmodel/parameterizations.h"

#include <QGridLayout>
#include <QLabel>

namespace {

QString threePlaces(double value) { return QString::number(value, 'f', 3); }

QLabel *valueLabel(QWidget *parent) {
  auto *label = new QLabel(parent);
  label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  label->setTextInteractionFlags(Qt::TextSelectableByMouse);
  return label;
}

}  // namespace

ReadoutTable::ReadoutTable(const LabScene *scene, const SceneGeometry *geometry,
                           QWidget *parent)
    : QGroupBox(tr("Readouts"), parent), scene_(scene), geometry_(geometry) {
  setObjectName(QStringLiteral("readoutTable"));
  auto *grid = new QGridLayout(this);
  grid->addWidget(new QLabel(tr("u"), this), 0, 1);
  uValue_ = valueLabel(this);
  uValue_->setObjectName(QStringLiteral("uReadout"));
  grid->addWidget(uValue_, 0, 2);
  grid->addWidget(new QLabel(QStringLiteral("t = f(u)"), this), 1, 2,
                  Qt::AlignRight);
  grid->addWidget(new QLabel(tr("arc fraction"), this), 1, 3, Qt::AlignRight);
  for (int k = 0; k < parameterizationCount; ++k) {
    const Parameterization p = Parameterizations::at(k);
    Row &row = rows_[k];
    row.swatch = new QLabel(this);
    row.swatch->setPixmap(ColourSwatch::pixmap(Parameterizations::colour(p), this));
    row.name = new QLabel(Parameterizations::name(p), this);
    row.parameter = valueLabel(this);
    row.fraction = valueLabel(this);
    const int line = 2 + k;
    grid->addWidget(row.swatch, line, 0);
    grid->addWidget(row.name, line, 1);
    grid->addWidget(row.parameter, line, 2);
    grid->addWidget(row.fraction, line, 3);
  }
  zeroLengthNote_ = new QLabel(
      tr("Zero length: constant speed falls back to t = u"), this);
  zeroLengthNote_->setObjectName(QStringLiteral("zeroLengthNote"));
  // Wrapped, so that the note does not widen the side panel.
  zeroLengthNote_->setWordWrap(true);
  grid->addWidget(zeroLengthNote_, 2 + parameterizationCount, 0, 1, 4);
  grid->setColumnStretch(1, 1);

  // Once per change: the geometry has followed a moved point or a new
  // curve by the time the scene says that anything changed.
  connect(scene, &LabScene::changed, this, &ReadoutTable::refresh);
  refresh();
}

QLabel *ReadoutTable::parameterValue(Parameterization p) const {
  return rows_[static_cast<int>(p)].parameter;
}

QLabel *ReadoutTable::fractionValue(Parameterization p) const {
  return rows_[static_cast<int>(p)].fraction;
}

void ReadoutTable::refresh() {
  const double u = scene_->u();
  uValue_->setText(threePlaces(u));
  const bool zeroLength = geometry_->arcLengthTable().isDegenerate();
  bool anyAlongDistance = false;
  for (int k = 0; k < parameterizationCount; ++k) {
    const Parameterization p = Parameterizations::at(k);
    const Row &row = rows_[k];
    const bool shown = scene_->isEnabled(p);
    anyAlongDistance = anyAlongDistance || (shown && scene_->isAlongDistance(p));
    for (QLabel *label : {row.swatch, row.name, row.parameter, row.fraction})
      label->setVisible(shown);
    if (!shown)
      continue;
    row.parameter->setText(threePlaces(geometry_->parameterAt(p, u)));
    // A curve of zero length has no fraction of its length to show.
    row.fraction->setText(zeroLength ? QStringLiteral("–")
                                     : threePlaces(geometry_->fractionAt(p, u)));
  }
  zeroLengthNote_->setVisible(zeroLength && anyAlongDistance);
}
