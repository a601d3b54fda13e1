// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "viewer/statefileguard.h"

#include <QFile>
#include <QFileInfo>

namespace StateFileGuard {

bool safeToRestore(const QString &fileName) {
  const QFileInfo info(fileName);
  if (!info.exists())
    return true;  // the library skips it without a word
  if (!info.isFile())
    return false;
  QFile file(fileName);
  return file.open(QIODevice::ReadOnly);
}

}  // namespace StateFileGuard
