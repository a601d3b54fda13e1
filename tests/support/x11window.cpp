// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tests/support/x11window.h"

#include <QDeadlineTimer>
#include <QThread>

#include <algorithm>
#include <vector>

#include <X11/Xlib.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XRes.h>

namespace {

// Looks at and drives other programs' windows through Xlib. find() repeats a depth-first search of
// the window tree, matching title, process and visibility, and keeps the connection and id that
// the member functions then work on. The free counting functions use the one connection opened
// here on first use; if opening fails, the null is kept and not retried.
Display *display() {
  static Display *d = XOpenDisplay(nullptr);
  return d;
}

// A property of 32-bit items (which Xlib hands over as longs); empty when
// the window has none of this name and type.
std::vector<unsigned long> cardinals(Display *d, Window w, const char *property, Atom wanted) {
  Atom type = 0;
  int format = 0;
  unsigned long items = 0, after = 0;
  unsigned char *data = nullptr;
  std::vector<unsigned long> values;
  // The length is counted in 32-bit units, so at most 64 items are read. Xlib stores each in an
  // unsigned long, 8 bytes on 64-bit Linux, which is why the data is not read as 32-bit integers.
  if (XGetWindowProperty(d, w, XInternAtom(d, property, False), 0, 64, False, wanted, &type, &format,
                         &items, &after, &data) == Success && data) {
    if (type == wanted && format == 32) {
      const auto *first = reinterpret_cast<const unsigned long *>(data);
      values.assign(first, first + items);
    }
    XFree(data);
  }
  return values;
}

// The _NET_WM_PID property that the toolkit sets on its windows.
qint64 processOf(Display *d, Window w) {
  const std::vector<unsigned long> pid = cardinals(d, w, "_NET_WM_PID", XA_CARDINAL);
  // Anything but exactly one value gives -1, which is no real process id.
  return pid.size() == 1 ? static_cast<qint64>(pid.front()) : -1;
}

// The title as UTF-8, from _NET_WM_NAME: the toolkit writes WM_NAME as
// compound text when the title is not all Latin-1, which XFetchName skips.
QByteArray titleOf(Display *d, Window w) {
  Atom type = 0;
  int format = 0;
  unsigned long items = 0, after = 0;
  unsigned char *data = nullptr;
  QByteArray title;
  // 1024 units of 32 bits are 4096 bytes; a longer title comes back cut and does not equal the one
  // searched for.
  if (XGetWindowProperty(d, w, XInternAtom(d, "_NET_WM_NAME", False), 0, 1024, False,
                         XInternAtom(d, "UTF8_STRING", False), &type, &format, &items, &after,
                         &data) == Success && data) {
    if (format == 8)
      title = QByteArray(reinterpret_cast<const char *>(data), static_cast<int>(items));
    XFree(data);
  }
  return title;
}

bool isViewable(Display *d, Window w) {
  XWindowAttributes attributes;
  // IsViewable means that the window and its ancestors are all mapped; a mapped window under an
  // unmapped parent is IsUnviewable.
  return XGetWindowAttributes(d, w, &attributes) && attributes.map_state == IsViewable;
}

// The first window, from at down, for which take says true.
template <typename Take>
Window firstWindow(Display *d, Window at, Take &&take) {
  // A window is tested before its children, so the outermost match wins. A take that keeps saying
  // false makes the walk visit the whole tree.
  if (take(at))
    return at;
  Window root = 0, parent = 0, *children = nullptr;
  unsigned int count = 0;
  Window found = 0;
  // Fails for a window that has gone in the meantime; that branch then simply yields 0.
  if (XQueryTree(d, at, &root, &parent, &children, &count)) {
    for (unsigned int i = 0; i < count && !found; ++i)
      found = firstWindow(d, children[i], take);
    if (children)
      XFree(children);
  }
  return found;
}

Window search(Display *d, Window at, const QByteArray &title, qint64 pid) {
  return firstWindow(d, at, [&](Window w) {
    // The title comes first because && then spares the further requests to the server for windows
    // with another title.
    return titleOf(d, w) == title && processOf(d, w) == pid && isViewable(d, w);
  });
}

}  // namespace

X11Window X11Window::find(const QString &title, qint64 pid, int timeoutMs, Display *on) {
  // Windows come and go while the tree is walked and while a program's
  // window is looked at; Xlib's own handler would end the test on the first
  // request about a window that is gone.
  XSetErrorHandler([](Display *, XErrorEvent *) { return 0; });
  X11Window window;
  Display *d = on ? on : display();
  if (!d)
    return window;
  window.display_ = d;
  QDeadlineTimer deadline(timeoutMs);
  do {
    // Searches at least once, even with a timeout of 0. When time runs out id_ stays 0, and
    // isValid() is false.
    window.id_ = search(d, DefaultRootWindow(d), title.toUtf8(), pid);
    if (window.id_)
      break;
    QThread::msleep(50);
  } while (!deadline.hasExpired());
  return window;
}

QRect X11Window::geometry() const {
  Display *d = display_;
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(d, id_, &attributes))
    return {};
  int x = 0, y = 0;
  Window child = 0;
  // The attributes' own x and y are relative to the parent, which may be a window manager's frame,
  // so the window's origin is translated to the root instead.
  XTranslateCoordinates(d, id_, DefaultRootWindow(d), 0, 0, &x, &y, &child);
  return QRect(x, y, attributes.width, attributes.height);
}

void X11Window::requestClose() const {
  Display *d = display_;
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = id_;
  event.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(d, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  // With an empty event mask the server delivers the event to the client that created the window.
  XSendEvent(d, id_, False, NoEventMask, &event);
  // Xlib buffers requests, so without the flush the message could wait here. It does not wait for
  // the window to close.
  XFlush(d);
}

void X11Window::sendKey(unsigned long keysym, unsigned int modifiers) const {
  Display *d = display_;
  XSetInputFocus(d, id_, RevertToParent, CurrentTime);
  XEvent event{};
  // A reference into the event union: filling in key fills in the event that is sent below.
  XKeyEvent &key = event.xkey;
  key.display = d;
  key.window = id_;
  key.root = DefaultRootWindow(d);
  key.time = CurrentTime;
  key.same_screen = True;
  key.state = modifiers;
  key.keycode = XKeysymToKeycode(d, keysym);
  for (const int type : {KeyPress, KeyRelease}) {
    key.type = type;
    XSendEvent(d, id_, True, type == KeyPress ? KeyPressMask : KeyReleaseMask, &event);
  }
  XFlush(d);
}

QMargins X11Window::frameMargins() const {
  const std::vector<unsigned long> extents = cardinals(display_, id_, "_NET_FRAME_EXTENTS", XA_CARDINAL);
  if (extents.size() != 4)
    return {};
  // The property lists left, right, top, bottom, while QMargins takes left, top, right, bottom:
  // extents of 1, 2, 30, 4 become QMargins(1, 30, 2, 4).
  return QMargins(static_cast<int>(extents[0]), static_cast<int>(extents[2]), static_cast<int>(extents[1]),
                  static_cast<int>(extents[3]));
}

bool X11Window::isFullScreen() const {
  const Atom fullScreen = XInternAtom(display_, "_NET_WM_STATE_FULLSCREEN", False);
  // The property is a list of atoms, one for each state in force; a window without it gives an
  // empty list and so false.
  const std::vector<unsigned long> states = cardinals(display_, id_, "_NET_WM_STATE", XA_ATOM);
  return std::find(states.begin(), states.end(), fullScreen) != states.end();
}

int viewableWindowsOf(qint64 pid) {
  XSetErrorHandler([](Display *, XErrorEvent *) { return 0; });
  Display *d = display();
  if (!d)
    return -1;
  int count = 0;
  firstWindow(d, DefaultRootWindow(d), [&](Window w) {
    count += processOf(d, w) == pid && isViewable(d, w) ? 1 : 0;
    // Never accepting a window keeps firstWindow() going through the whole tree, so the count is
    // complete.
    return false;
  });
  return count;
}

int displayConnectionsOf(qint64 pid) {
  Display *d = display();
  // The version is compared as one number: 1.2 gives 102 and passes, 1.1 gives 101 and returns -1.
  int event = 0, error = 0, major = 0, minor = 0;
  // Client ids came with version 1.2; without it the request is an error.
  if (!d || !XResQueryExtension(d, &event, &error) || !XResQueryVersion(d, &major, &minor) ||
      major * 100 + minor < 102)
    return -1;
  // Client 0 stands for all clients, and the mask asks for their process ids only.
  XResClientIdSpec everyClient{0, XRES_CLIENT_ID_PID_MASK};
  long count = 0;
  XResClientIdValue *values = nullptr;
  if (XResQueryClientIds(d, 1, &everyClient, &count, &values) != Success)
    return -1;
  int connections = 0;
  // Each match adds one, so a process with two connections counts as 2.
  for (long i = 0; i < count; ++i)
    connections += XResGetClientPid(&values[i]) == pid;
  XResClientIdsDestroy(count, values);
  return connections;
}
