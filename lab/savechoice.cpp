// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "lab/savechoice.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <QWidget>

namespace SaveChoice {

// Checks a path in two steps, first for a folder, which is refused outright, then for an existing
// file, which needs the user's consent.
bool mayWrite(QWidget *dialog, const QString &path) {
  const QString title = dialog->windowTitle();
  if (QFileInfo(path).isDir()) {
    QMessageBox::warning(dialog, title, QCoreApplication::translate("SaveChoice", "“%1” is a folder.").arg(path));
    return false;
  }
  // A free path passes without a question. No is the default button, so pressing Enter keeps the
  // old file.
  return !QFileInfo::exists(path) ||
         QMessageBox::question(dialog, title,
                               QCoreApplication::translate("SaveChoice", "“%1” already exists. Replace it?")
                                   .arg(QFileInfo(path).fileName()),
                               QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
}

}  // namespace SaveChoice
