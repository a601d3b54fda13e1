// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "lab/labhelp.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QTextBrowser>
#include <QVBoxLayout>

LabHelp::LabHelp(QWidget *parent)
    : QDialog(parent), browser_(new QTextBrowser(this)) {
  // The page is compiled into this static library: its resources are
  // registered by hand.
  Q_INIT_RESOURCE(labhelp);
  setObjectName(QStringLiteral("labHelp"));
  setWindowTitle(tr("Corvelin Lab help"));
  browser_->setObjectName(QStringLiteral("helpBrowser"));
  browser_->setOpenExternalLinks(false);
  QFile page(QStringLiteral(":/lab/labhelp.html"));
  page.open(QIODevice::ReadOnly);  // compiled in: it is always there
  browser_->setHtml(QString::fromUtf8(page.readAll()));

  auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
  auto *layout = new QVBoxLayout(this);
  layout->addWidget(browser_);
  layout->addWidget(buttons);
  resize(640, 560);
}

void LabHelp::showPage() {
  show();
  raise();
  activateWindow();
}
