// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tests/lab/model/privatetmpfs.h"

#include <QStringList>

namespace {

// Mounts, then carries out one step a line until its input closes.
const char helperScript[] =
    "mount -t tmpfs -o size=\"$2\"k tmpfs \"$1\" && echo mounted || exit 1\n"
    "while read -r step; do\n"
    "  case \"$step\" in\n"
    "    fill) cat /dev/zero > \"$1/.filler\" 2>/dev/null; echo full ;;\n"
    "    release) rm -f \"$1/.filler\" && echo released ;;\n"
    "    read-only) mount -o remount,ro \"$1\" && echo read-only ;;\n"
    "  esac\n"
    "done\n";

}  // namespace

PrivateTmpfs::PrivateTmpfs(int kibibytes) {
  // Error output is merged in, so what unshare or mount complains about arrives where nextLine()
  // reads and can become the failure text.
  helper_.setProcessChannelMode(QProcess::MergedChannels);
  // The arguments after the script are its $0, $1 and $2: "sh", the mount point and the size in
  // KiB.
  helper_.start(QStringLiteral("unshare"),
                {QStringLiteral("--mount"), QStringLiteral("--propagation"), QStringLiteral("private"),
                 QStringLiteral("sh"), QStringLiteral("-c"), QString::fromLatin1(helperScript),
                 QStringLiteral("sh"), mountPoint_.path(), QString::number(kibibytes)});
  // Waits for the mount to be reported, since until then the path would lead to the plain folder
  // underneath.
  const QByteArray said = nextLine();
  if (said != "mounted\n")
    failure_ = QStringLiteral("no private tmpfs (unshare and mount said: %1)")
                   .arg(QString::fromLocal8Bit(said + helper_.readAll()).trimmed());
}

PrivateTmpfs::~PrivateTmpfs() {
  // End of input ends the script's read loop; the shell then exits, and its mount namespace goes
  // with it.
  helper_.closeWriteChannel();
  if (!helper_.waitForFinished(5000)) {
    helper_.kill();
    helper_.waitForFinished();
  }
}

// For process 4321 and a mount point /tmp/x this gives /proc/4321/root/tmp/x. It leads somewhere
// only while the helper runs. Without --fork, unshare turns into the shell itself, so the process
// ID is the shell's.
QString PrivateTmpfs::path() const {
  return QStringLiteral("/proc/%1/root%2").arg(helper_.processId()).arg(mountPoint_.path());
}

// The script writes zeros until cat fails for lack of space, drops cat's error and then answers
// "full".
bool PrivateTmpfs::fill() { return step("fill\n", "full\n"); }

bool PrivateTmpfs::release() { return step("release\n", "released\n"); }

bool PrivateTmpfs::makeReadOnly() { return step("read-only\n", "read-only\n"); }

// One command line out, one answer line back. If the command fails, the script prints no
// confirmation, so an error message or a timeout makes the comparison false.
bool PrivateTmpfs::step(const char *command, const QByteArray &done) {
  if (!failure_.isEmpty())
    return false;
  helper_.write(command);
  return nextLine() == done;
}

QByteArray PrivateTmpfs::nextLine() {
  QByteArray said;
  // canReadLine() is asked first because waitForReadyRead() waits for new data and would overlook
  // a line already buffered. A line may come in pieces, which are joined; each wait is limited to
  // five seconds, after which whatever has come is returned, perhaps nothing.
  while (!said.contains('\n') && (helper_.canReadLine() || helper_.waitForReadyRead(5000)))
    said += helper_.readLine();
  return said;
}
