// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tests/lab/model/otheruser.h"

#include <QDir>
#include <QFile>
#include <QTest>

namespace OtherUser {

void runAsNobody(QProcess &process, QStringList &command, const QString &folder) {
  // Others get only the execute bit: user 65534 can reach files in the folder by name but can't
  // list it.
  QVERIFY(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                            QFileDevice::ExeOwner | QFileDevice::ExeOther));
  QProcessEnvironment environment = process.processEnvironment();
  // An empty environment means the process would inherit ours. Inserting into it as it is would
  // leave the program with little more than HOME.
  if (environment.isEmpty())
    environment = QProcessEnvironment::systemEnvironment();
  const QString authority = environment.value(QStringLiteral("XAUTHORITY"));
  if (!authority.isEmpty()) {
    const QString copy = QDir(folder).filePath(QStringLiteral("Xauthority"));
    // QFile::copy() never overwrites, so with a cookie to copy, each call needs a folder without
    // an earlier copy.
    QVERIFY(QFile::copy(authority, copy));
    QVERIFY(QFile::setPermissions(copy, QFileDevice::ReadOwner | QFileDevice::ReadOther));
    environment.insert(QStringLiteral("XAUTHORITY"), copy);
  }
  environment.insert(QStringLiteral("HOME"), folder);
  environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
  process.setProcessEnvironment(environment);
  // The "--" ends setpriv's own options, so those in the command reach the program.
  command = QStringList{QStringLiteral("setpriv"), QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
                        QStringLiteral("--clear-groups"), QStringLiteral("--")} +
            command;
}

}  // namespace OtherUser
