// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef CORVELIN_TESTS_WESTONCOMPOSITOR_H
#define CORVELIN_TESTS_WESTONCOMPOSITOR_H

#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>

#include <functional>

// A headless Weston compositor of a test's own, a desktop without X: its
// socket in a private XDG_RUNTIME_DIR, so that several may run at once,
// and its whole picture read back as a user would see it.
class WestonCompositor {
public:
  WestonCompositor();
  ~WestonCompositor();
  WestonCompositor(const WestonCompositor &) = delete;
  WestonCompositor &operator=(const WestonCompositor &) = delete;

  // Starts it and waits for its socket; nothing when it is there, else
  // why not (a tool missing, or the end of the compositor's log).
  QString start();
  void stop();

  // The end of its log, for failure messages.
  QString log() const;

  // What a program needs to reach this compositor and nothing else: no X
  // display (ctest runs under one), the compositor's socket, and
  // QT_QPA_PLATFORM as given, or none when empty.
  QProcessEnvironment programEnvironment(const QString &platformVariable = {}) const;

  // The compositor's picture of its output, taken by weston-screenshooter;
  // a null image when it took none.
  QImage screenshot();

  // Takes pictures until shows(picture) is wanted, the time is up or the
  // program, if one is given, has ended; the last picture taken stays in
  // lastPicture() for a failure's report.
  using PictureCheck = std::function<bool(const QImage &)>;
  bool waitForPicture(const PictureCheck &shows, bool wanted, int timeoutMs, const QProcess *program = nullptr);
  QImage lastPicture() const { return lastPicture_; }

  // The two ways a Qt program is chosen onto Wayland, as the rows of a
  // test's data: the columns "platformVariable" (QT_QPA_PLATFORM's value,
  // or empty) and "options" (the toolkit's command-line options).
  static void addPlatformChoices();

private:
  QTemporaryDir runtime_;  // XDG_RUNTIME_DIR: private, as Wayland wants it
  QTemporaryDir shots_;
  QProcess compositor_;
  QImage lastPicture_;
};

#endif
