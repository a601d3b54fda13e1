// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "lab/transportbar.h"

#include "labmodel/labscene.h"
#include "lab/numberfield.h"
#include "labmodel/playback.h"
#include "labmodel/sceneedits.h"

#include <QAction>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QSlider>
#include <QToolButton>

#include <algorithm>
#include <cmath>

// Builds the row of playback controls and keeps it in step with the scene. Changes by the user go
// out to the scene's edits (duration, mode) or to the playback (u), and the scene's signals bring
// the resulting values back through showU() and showPlaybackSettings(). Those two write to the
// widgets without setting off the outgoing connections, so a value shown is not sent out again as
// a change. The constructor ends by calling both, as the signals report only later changes.
TransportBar::TransportBar(LabScene *scene, SceneEdits *edits,
                           Playback *playback, QAction *playAction,
                           QWidget *parent)
    : QWidget(parent), scene_(scene), playback_(playback) {
  setObjectName(QStringLiteral("transportBar"));
  auto *row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);

  playButton_ = new QToolButton(this);
  playButton_->setObjectName(QStringLiteral("playButton"));
  playButton_->setDefaultAction(playAction);
  playButton_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  row->addWidget(playButton_);
  // Measured once the button shows one of its texts: the window sets it.
  connect(playAction, &QAction::changed, this, &TransportBar::keepPlayButtonWidth);

  passSeconds_ = new NumberField(this);
  passSeconds_->setObjectName(QStringLiteral("passSeconds"));
  passSeconds_->setRange(LabScene::minPassSeconds, LabScene::maxPassSeconds);
  passSeconds_->setDecimals(1);
  passSeconds_->setSingleStep(0.5);
  passSeconds_->setSuffix(tr(" s"));
  // Without tracking, typing 12.5 reports one value on Enter or on leaving the field, not 1 and 12
  // on the way, each of which would become an edit.
  passSeconds_->setKeyboardTracking(false);
  passSeconds_->setToolTip(tr("Time one pass from u = 0 to u = 1 takes, %1 to %2 s")
                               .arg(LabScene::minPassSeconds)
                               .arg(LabScene::maxPassSeconds));
  passSeconds_->setAccessibleName(tr("Pass duration"));
  auto *passLabel = new QLabel(tr("P&ass"), this);
  passLabel->setBuddy(passSeconds_);
  row->addWidget(passLabel);
  row->addWidget(passSeconds_);
  // Connected after the range is set: setRange() can move the field's initial 0 to the minimum and
  // emit valueChanged, which would reach the edits as a change nobody made.
  connect(passSeconds_, qOverload<double>(&QDoubleSpinBox::valueChanged), edits,
          &SceneEdits::setPassSeconds);

  playbackMode_ = new QComboBox(this);
  playbackMode_->setObjectName(QStringLiteral("playbackMode"));
  playbackMode_->addItem(tr("Repeat"), static_cast<int>(PlaybackMode::Loop));
  playbackMode_->addItem(tr("Ping-pong"), static_cast<int>(PlaybackMode::PingPong));
  playbackMode_->addItem(tr("Once"), static_cast<int>(PlaybackMode::Once));
  // As wide as its widest item, whichever is chosen.
  playbackMode_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  playbackMode_->setToolTip(tr("At the end of a pass: start again, turn back, or stop"));
  row->addWidget(playbackMode_);
  // activated comes only from a choice by the user, not from setCurrentIndex(), so
  // showPlaybackSettings() can set the index without a blocker.
  connect(playbackMode_, qOverload<int>(&QComboBox::activated), this,
          [this, edits](int index) {
            edits->setPlaybackMode(
                static_cast<PlaybackMode>(playbackMode_->itemData(index).toInt()));
          });

  uSlider_ = new QSlider(Qt::Horizontal, this);
  uSlider_->setObjectName(QStringLiteral("uSlider"));
  uSlider_->setRange(0, sliderSteps);
  uSlider_->setPageStep(sliderSteps / 10);
  uSlider_->setToolTip(tr("u"));
  auto *uLabel = new QLabel(tr("&u"), this);
  uLabel->setBuddy(uSlider_);
  row->addWidget(uLabel);
  row->addWidget(uSlider_, 1);
  // Dragging, keys and clicks in the groove all arrive here; step 250 of 1000 seeks to u = 0.25.
  connect(uSlider_, &QSlider::valueChanged, this, [this](int value) {
    playback_->seek(static_cast<double>(value) / sliderSteps);
  });
  // Held, the handle must stay under the cursor before it moves.
  connect(uSlider_, &QSlider::sliderPressed, playback_, &Playback::pause);

  uBox_ = new NumberField(this);
  uBox_->setObjectName(QStringLiteral("uBox"));
  uBox_->setRange(0.0, 1.0);
  uBox_->setDecimals(3);
  uBox_->setSingleStep(0.01);
  uBox_->setKeyboardTracking(false);
  uBox_->setAccessibleName(tr("u"));
  row->addWidget(uBox_);
  connect(uBox_, qOverload<double>(&QDoubleSpinBox::valueChanged), playback_,
          &Playback::seek);

  connect(scene, &LabScene::uChanged, this, &TransportBar::showU);
  connect(scene, &LabScene::playbackSettingsChanged, this,
          &TransportBar::showPlaybackSettings);
  showU(scene->u());
  showPlaybackSettings();
}

QString TransportBar::playText(bool playing) {
  return playing ? tr("&Pause") : tr("&Play");
}

void TransportBar::keepPlayButtonWidth() {
  // The button's own measure of its current text, with that text's width
  // traded for the widest one's.
  const QFontMetrics metrics(playButton_->font());
  // Measured with the mnemonic flag, so that the & of "&Play" adds no width, just as on the
  // button.
  auto textWidth = [&metrics](const QString &text) {
    return metrics.size(Qt::TextShowMnemonic, text).width();
  };
  const int widest = std::max(textWidth(playText(false)), textWidth(playText(true)));
  // With a size hint of 70 for a text 30 wide and a widest text of 36, the minimum becomes 70 - 30
  // + 36 = 76; the icon and margins stay counted in the hint.
  playButton_->setMinimumWidth(playButton_->sizeHint().width() -
                               textWidth(playButton_->text()) + widest);
}

// A new font changes the texts' widths and a new style the room around them, so either makes the
// kept minimum out of date.
void TransportBar::changeEvent(QEvent *event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
    keepPlayButtonWidth();
}

void TransportBar::showU(double u) {
  const int step = static_cast<int>(std::lround(u * sliderSteps));
  if (uSlider_->value() != step) {
    // The slider knows only whole steps: u = 0.1234 shows as step 123. Unblocked, setting it would
    // seek back to 0.123 and so alter the u being shown.
    const QSignalBlocker blocker(uSlider_);
    uSlider_->setValue(step);
  }
  // The box keeps a value being typed into it; focused only, it follows u.
  if (!uBox_->isBeingTyped()) {
    // Blocked for the same reason: the box rounds to three places, and its valueChanged would seek
    // to the rounded value.
    const QSignalBlocker blocker(uBox_);
    uBox_->setValue(u);
  }
}

void TransportBar::showPlaybackSettings() {
  // An equal value is left alone, so the field's text is not rewritten when only the mode has
  // changed.
  if (passSeconds_->value() != scene_->passSeconds()) {
    const QSignalBlocker blocker(passSeconds_);
    passSeconds_->setValue(scene_->passSeconds());
  }
  // Looked up by the stored mode, not by position, so the items can be reordered freely; a mode
  // without an item gives -1, which leaves the box with no choice shown.
  const int index = playbackMode_->findData(static_cast<int>(scene_->playbackMode()));
  playbackMode_->setCurrentIndex(index);
}
