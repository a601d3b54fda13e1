// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "lab/readouttable.h"

#include "lab/colourswatch.h"
#include "lab/readoutvalue.h"
#include "labmodel/parameterizations.h"

#include <QGridLayout>
#include <QLabel>

#include <cmath>
#include <initializer_list>

namespace {

QString threePlaces(double value) { return QString::number(value, 'f', 3); }

// A value that has no meaning here (no length, standing still) or no
// bound shows as a dash or an infinity.
QString readoutText(double value) {
  if (std::isnan(value))
    return QStringLiteral("–");
  if (std::isinf(value))
    return value > 0.0 ? QStringLiteral("∞") : QStringLiteral("−∞");
  return threePlaces(value);
}

}  // namespace

ReadoutTable::ReadoutTable(const LabScene *scene, const SceneGeometry *geometry,
                           const StripView *view, QWidget *parent)
    : QGroupBox(tr("Readouts"), parent), scene_(scene), geometry_(geometry), view_(view) {
  setObjectName(QStringLiteral("readoutTable"));
  auto *grid = new QGridLayout(this);
  grid->addWidget(new QLabel(tr("u"), this), 0, 1);
  uValue_ = new ReadoutValue(this);
  uValue_->setObjectName(QStringLiteral("uReadout"));
  grid->addWidget(uValue_, 0, 2);
  grid->addWidget(new QLabel(QStringLiteral("t = f(u)"), this), 1, 2,
                  Qt::AlignRight);
  grid->addWidget(new QLabel(tr("arc fraction"), this), 1, 3, Qt::AlignRight);
  // The motion in a block of its own under the first, so that the table
  // stays as narrow as the side panel.
  const int motionHeading = 3 + parameterizationCount;
  // Short headings, each told in full by its tooltip.
  const auto heading = [this, grid, motionHeading](const QString &text, const QString &tip, int column) {
    auto *label = new QLabel(text, this);
    label->setToolTip(tip);
    grid->addWidget(label, motionHeading, column, Qt::AlignRight);
  };
  // Under the names' column: the swatch tells the parameterization.
  heading(tr("speed"), tr("|dC/du| over the curve's length, as in the speed plot"), 1);
  heading(tr("accel."), tr("Tangential acceleration: d speed / du"), 2);
  heading(tr("curv."), tr("Curvature of the curve at the marker: 1 / radius of the osculating circle"), 3);
  for (int k = 0; k < parameterizationCount; ++k) {
    const Parameterization p = Parameterizations::at(k);
    Row &row = rows_[k];
    const auto swatch = [this, p] {
      auto *label = new QLabel(this);
      label->setPixmap(ColourSwatch::pixmap(Parameterizations::colour(p), this));
      return label;
    };
    row.swatch = swatch();
    row.name = new QLabel(Parameterizations::name(p), this);
    row.parameter = new ReadoutValue(this);
    row.fraction = new ReadoutValue(this);
    row.motionSwatch = swatch();
    row.speed = new ReadoutValue(this);
    row.acceleration = new ReadoutValue(this);
    row.curvature = new ReadoutValue(this);
    const int line = 2 + k;
    grid->addWidget(row.swatch, line, 0);
    grid->addWidget(row.name, line, 1);
    grid->addWidget(row.parameter, line, 2);
    grid->addWidget(row.fraction, line, 3);
    const int motionLine = motionHeading + 1 + k;
    grid->addWidget(row.motionSwatch, motionLine, 0);
    grid->addWidget(row.speed, motionLine, 1);
    grid->addWidget(row.acceleration, motionLine, 2);
    grid->addWidget(row.curvature, motionLine, 3);
  }
  // Wrapped, so that the notes do not widen the side panel.
  zeroLengthNote_ = new QLabel(
      tr("Zero length: constant speed falls back to t = u"), this);
  zeroLengthNote_->setObjectName(QStringLiteral("zeroLengthNote"));
  zeroLengthNote_->setWordWrap(true);
  grid->addWidget(zeroLengthNote_, 2 + parameterizationCount, 0, 1, 4);
  straightNote_ = new QLabel(
      tr("Curvature × length below 1e-6: the curve is straight there, so it has no "
         "normal and no osculating circle."), this);
  straightNote_->setObjectName(QStringLiteral("straightNote"));
  straightNote_->setWordWrap(true);
  grid->addWidget(straightNote_, motionHeading + 1 + parameterizationCount, 0, 1, 4);
  grid->setColumnStretch(1, 1);

  // Once per change: the geometry has followed a moved point or a new
  // curve by the time the scene says that anything changed.
  connect(scene, &LabScene::changed, this, &ReadoutTable::refresh);
  // The values start afresh, and their labels may shrink again, when
  // anything but u changes them.
  const auto startAfresh = [this] { fitAgain_ = true; };
  connect(geometry, &SceneGeometry::geometryChanged, this, startAfresh);
  connect(scene, &LabScene::parameterizationChanged, this, startAfresh);
  connect(view, &StripView::changed, this, [this, startAfresh] {
    startAfresh();
    refresh();
  });
  refresh();
}

QLabel *ReadoutTable::parameterValue(Parameterization p) const { return rowOf(p).parameter; }

QLabel *ReadoutTable::fractionValue(Parameterization p) const { return rowOf(p).fraction; }

QLabel *ReadoutTable::speedValue(Parameterization p) const { return rowOf(p).speed; }

QLabel *ReadoutTable::accelerationValue(Parameterization p) const { return rowOf(p).acceleration; }

QLabel *ReadoutTable::curvatureValue(Parameterization p) const { return rowOf(p).curvature; }

void ReadoutTable::refresh() {
  const double u = scene_->u();
  uValue_->setValueText(threePlaces(u));
  const bool zeroLength = geometry_->arcLengthTable().isDegenerate();
  bool anyAlongDistance = false;
  bool anyStraight = false;
  for (int k = 0; k < parameterizationCount; ++k) {
    const Parameterization p = Parameterizations::at(k);
    const Row &row = rows_[k];
    const bool shown = view_->isShown(p);
    anyAlongDistance = anyAlongDistance || (shown && scene_->isAlongDistance(p));
    for (QLabel *label : std::initializer_list<QLabel *>{row.swatch, row.name, row.parameter, row.fraction,
                                                          row.motionSwatch, row.speed, row.acceleration,
                                                          row.curvature})
      label->setVisible(shown);
    if (!shown)
      continue;
    const Motion motion = geometry_->motionAt(p, view_->markerU(p, u));
    row.parameter->setValueText(threePlaces(motion.t));
    // A curve of zero length has no fraction of its length to show.
    row.fraction->setValueText(readoutText(motion.fraction));
    row.speed->setValueText(readoutText(motion.speed));
    row.acceleration->setValueText(readoutText(motion.tangentialAcceleration));
    row.curvature->setValueText(readoutText(motion.frame.curvature));
    anyStraight = anyStraight || (!zeroLength && !motion.frame.hasNormal);
  }
  zeroLengthNote_->setVisible(zeroLength && anyAlongDistance);
  straightNote_->setVisible(anyStraight);
  if (fitAgain_) {
    for (ReadoutValue *value : values())
      value->fitAgain();
    fitAgain_ = false;
  }
}

std::vector<ReadoutValue *> ReadoutTable::values() const {
  std::vector<ReadoutValue *> all{uValue_};
  for (const Row &row : rows_)
    all.insert(all.end(), {row.parameter, row.fraction, row.speed, row.acceleration, row.curvature});
  return all;
}
