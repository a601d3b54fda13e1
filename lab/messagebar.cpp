// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "lab/messagebar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QToolButton>

// Builds a warning strip of icon, text and close button that starts hidden; showMessage fills and
// reveals it, and the button hides it again without clearing the text.
MessageBar::MessageBar(QWidget *parent) : QFrame(parent), text_(new QLabel(this)) {
  setObjectName(QStringLiteral("messageBar"));
  setFrameShape(QFrame::StyledPanel);
  // A warning's colours, from the palette's own tooltip colours so that
  // the text stays readable under any theme.
  setAutoFillBackground(true);
  QPalette colours = palette();
  colours.setColor(QPalette::Window, colours.color(QPalette::ToolTipBase));
  colours.setColor(QPalette::WindowText, colours.color(QPalette::ToolTipText));
  setPalette(colours);

  auto *icon = new QLabel(this);
  const int iconSize = style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, this);
  icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning, nullptr, this).pixmap(iconSize));
  text_->setObjectName(QStringLiteral("messageText"));
  text_->setWordWrap(true);
  text_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  // By default a label guesses at rich text, so a message quoting a name with angle brackets could
  // be shown as markup and lose part of it.
  text_->setTextFormat(Qt::PlainText);
  auto *closeButton = new QToolButton(this);
  closeButton->setObjectName(QStringLiteral("messageCloseButton"));
  closeButton->setAutoRaise(true);
  closeButton->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton, nullptr, this));
  closeButton->setToolTip(tr("Close this message"));
  connect(closeButton, &QToolButton::clicked, this, &QWidget::hide);

  auto *layout = new QHBoxLayout(this);
  layout->addWidget(icon, 0, Qt::AlignTop);
  layout->addWidget(text_, 1);
  layout->addWidget(closeButton, 0, Qt::AlignTop);
  // An explicit hide keeps the bar hidden when its parent is shown; otherwise an empty strip would
  // appear with the window.
  hide();
}

QString MessageBar::text() const { return text_->text(); }

// Replaces an earlier message rather than queueing behind it, so only the latest can be read.
void MessageBar::showMessage(const QString &text) {
  text_->setText(text);
  show();
}
