// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Start-up to the first frame, and resident memory then, of Corvelin's main
// window or of a bare libQGLViewer window of the same size:
//   startup corvelin|bare
// prints "<milliseconds since launch> <resident kB>". The launch time comes
// from CORVELIN_LAUNCH_NS (nanoseconds on CLOCK_REALTIME, set by the caller
// just before it starts this program), so process start-up counts too.
#include "app/viewerinterface.h"
#include "viewer/jviewer.h"

#include <QApplication>
#include <QFile>
#include <QGLViewer/qglviewer.h>
#include <QTimer>

#include <cstdio>
#include <ctime>
#include <memory>

namespace {

long long nowNs() {
  timespec t{};
  clock_gettime(CLOCK_REALTIME, &t);
  return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

long residentKb() {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly))
    return -1;
  for (const QByteArray &line : status.readAll().split('\n'))
    if (line.startsWith("VmRSS:"))
      return line.mid(6).trimmed().split(' ').first().toLong();
  return -1;
}

}  // namespace

int main(int argc, char **argv) {
  const long long launched = qEnvironmentVariableIsSet("CORVELIN_LAUNCH_NS")
                                 ? qgetenv("CORVELIN_LAUNCH_NS").toLongLong()
                                 : nowNs();
  QApplication application(argc, argv);
  const bool bare = argc > 1 && QByteArray(argv[1]) == "bare";

  std::unique_ptr<QWidget> window;
  QGLViewer *viewer = nullptr;
  if (bare) {
    viewer = new QGLViewer();
    viewer->resize(1274, 730);
    window.reset(viewer);
  } else {
    auto *main = new ViewerInterface();
    viewer = main->JViewer2;
    window.reset(main);
  }
  bool reported = false;
  QObject::connect(viewer, &QGLViewer::drawFinished, &application, [&] {
    if (reported)
      return;
    reported = true;
    std::printf("%.2f %ld\n", (nowNs() - launched) / 1e6, residentKb());
    std::fflush(stdout);
    QTimer::singleShot(0, &application, &QCoreApplication::quit);
  });
  window->show();
  return application.exec();
}
