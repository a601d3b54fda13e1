// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tests/classic/virtualdisplay.h"

#include "tests/support/testprocesses.h"

#include <QDeadlineTimer>
#include <QThread>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {

// The root window's property of 32-bit items, or an empty list.
QVector<long> rootCardinals(Display *d, const char *property, Atom wanted) {
  Atom type = 0;
  int format = 0;
  unsigned long items = 0, after = 0;
  unsigned char *data = nullptr;
  QVector<long> values;
  if (XGetWindowProperty(d, DefaultRootWindow(d), XInternAtom(d, property, False), 0, 64, False, wanted,
                         &type, &format, &items, &after, &data) == Success && data) {
    if (type == wanted && format == 32) {
      const auto *first = reinterpret_cast<const long *>(data);
      values = QVector<long>(first, first + items);
    }
    XFree(data);
  }
  return values;
}

}  // namespace

VirtualDisplay::VirtualDisplay(const QSize &pixels, int dotsPerInch, bool windowManager)
    : pixels_(pixels) {
  startServer(dotsPerInch);
  if (error_.isEmpty() && windowManager)
    startWindowManager();
}

VirtualDisplay::~VirtualDisplay() {
  // Xlib ends the whole process when a server it is connected to goes away.
  if (connection_)
    XCloseDisplay(connection_);
  TestProcesses::stop(windowManager_);
  TestProcesses::stop(server_);
}

void VirtualDisplay::startServer(int dotsPerInch) {
  server_.setProcessEnvironment(TestProcesses::withoutSanitizers(QProcessEnvironment::systemEnvironment()));
  server_.setProcessChannelMode(QProcess::SeparateChannels);
  // The server picks a free display number and writes it on its output.
  server_.start(QStringLiteral("Xvfb"),
                {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"), QStringLiteral("0"),
                 QStringLiteral("%1x%2x24").arg(pixels_.width()).arg(pixels_.height()), QStringLiteral("-dpi"),
                 QString::number(dotsPerInch), QStringLiteral("-nolisten"), QStringLiteral("tcp")});
  QByteArray number;
  QDeadlineTimer deadline(20000);
  while (!number.endsWith('\n') && server_.state() != QProcess::NotRunning && !deadline.hasExpired()) {
    server_.waitForReadyRead(100);
    number += server_.readAllStandardOutput();
  }
  if (!number.endsWith('\n')) {
    error_ = QStringLiteral("Xvfb gave no display: ") + QString::fromLocal8Bit(server_.readAllStandardError());
    return;
  }
  name_ = QStringLiteral(":") + QString::fromLatin1(number.trimmed());
  connection_ = XOpenDisplay(name_.toLatin1().constData());
  if (!connection_)
    error_ = QStringLiteral("cannot connect to the display ") + name_;
}

void VirtualDisplay::startWindowManager() {
  QProcessEnvironment environment = TestProcesses::withoutSanitizers(this->environment());
  environment.insert(QStringLiteral("HOME"), home_.path());
  environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home_.filePath(QStringLiteral("config")));
  windowManager_.setProcessEnvironment(environment);
  windowManager_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  windowManager_.setStandardOutputFile(QProcess::nullDevice());
  windowManager_.start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
  // A manager announces itself on the root window, and the available area
  // once it has set up the screen (a panel mapped before that is not
  // counted).
  const auto ready = [this] {
    return !rootCardinals(connection_, "_NET_SUPPORTING_WM_CHECK", XA_WINDOW).isEmpty() &&
           !rootCardinals(connection_, "_NET_WORKAREA", XA_CARDINAL).isEmpty();
  };
  QDeadlineTimer deadline(20000);
  while (!ready() && windowManager_.state() != QProcess::NotRunning && !deadline.hasExpired())
    QThread::msleep(50);
  if (!ready())
    error_ = QStringLiteral("openbox did not start: ") + windowManager_.errorString();
}

QRect VirtualDisplay::availableArea() const {
  const QVector<long> area = rootCardinals(connection_, "_NET_WORKAREA", XA_CARDINAL);
  if (area.size() < 4)
    return screen();
  return QRect(static_cast<int>(area[0]), static_cast<int>(area[1]), static_cast<int>(area[2]),
               static_cast<int>(area[3]));
}

QProcessEnvironment VirtualDisplay::environment() const {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("DISPLAY"), name_);
  environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
  environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
  environment.remove(QStringLiteral("XAUTHORITY"));
  return environment;
}

bool VirtualDisplay::addBottomPanel(int height) {
  Display *d = connection_;
  const Window root = DefaultRootWindow(d);
  const Window panel = XCreateSimpleWindow(d, root, 0, pixels_.height() - height, pixels_.width(),
                                           static_cast<unsigned int>(height), 0, 0, 0);
  const Atom dock = XInternAtom(d, "_NET_WM_WINDOW_TYPE_DOCK", False);
  XChangeProperty(d, panel, XInternAtom(d, "_NET_WM_WINDOW_TYPE", False), XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char *>(&dock), 1);
  // left, right, top, bottom, then the start and end of each edge's strip.
  const long strut[12] = {0, 0, 0, height, 0, 0, 0, 0, 0, 0, 0, pixels_.width() - 1};
  XChangeProperty(d, panel, XInternAtom(d, "_NET_WM_STRUT_PARTIAL", False), XA_CARDINAL, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char *>(strut), 12);
  XChangeProperty(d, panel, XInternAtom(d, "_NET_WM_STRUT", False), XA_CARDINAL, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char *>(strut), 4);
  // A manager that is still setting itself up can miss a panel mapped then:
  // map it again, a few times, until the available area leaves it out.
  const QRect wanted(0, 0, pixels_.width(), pixels_.height() - height);
  for (int attempt = 0; attempt < 3 && availableArea() != wanted; ++attempt) {
    XUnmapWindow(d, panel);
    XMapWindow(d, panel);
    XFlush(d);
    QDeadlineTimer deadline(10000);
    while (availableArea() != wanted && !deadline.hasExpired())
      QThread::msleep(50);
  }
  return availableArea() == wanted;
}
