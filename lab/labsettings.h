// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef CORVELIN_LAB_LABSETTINGS_H
#define CORVELIN_LAB_LABSETTINGS_H

#include "lab/textsettingsformat.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class LabWindow;
class QSettings;

// What the Lab keeps from one run to the next: the window's size and
// place, the scene open at the end and the recent scenes, the picture
// width and folder last chosen. They live in an INI file at Qt's standard
// place for the program's settings ($XDG_CONFIG_HOME/Corvelin/
// corvelin-lab.conf), or in a file given. The recent scenes are written
// whenever they change, all of it when the program ends.
//
// Nothing read is trusted, and nothing is decoded by the toolkit: every
// value is text (TextSettingsFormat), which the Lab reads itself. A file
// that is not text, or has a line that is neither "[section]" nor
// "key=value", is damaged: it is kept beside as NAME.damaged (NAME.damaged.1,
// .2 and on when that is taken, so that no damaged file replaces another)
// and every value starts at its default. In a file that reads well, each
// value is checked on its own, and one that is wrong keeps its default;
// keys the Lab does not know are written back as they were. Either way a
// message says what was wrong. A file that cannot be read at all, and a
// folder, FIFO or device in the file's place (never opened, so a FIFO
// cannot stop the start), is left as it is and not written.
//
// The window's place is "left top width height" of the window without its
// frame (when not maximized), and whether it is maximized. A place saved by
// the toolkit's own means, as the Lab saved it before, is not read: the
// window starts at its default place, with a message.
class LabSettings {
  Q_DECLARE_TR_FUNCTIONS(LabSettings)

public:
  static constexpr qint64 maxFileSize = TextSettingsFormat::maxFileSize;
  static constexpr char lastSceneKey[] = "lastScene";
  static constexpr char recentScenesKey[] = "recentScenes";

  // The program's own settings; the application's organization and name
  // must be set.
  LabSettings();
  explicit LabSettings(const QString &fileName);
  ~LabSettings();

  QString fileName() const { return fileName_; }

  // Applies the settings to the window before it is shown, its document's
  // recent scenes too, and from then on writes those whenever they change,
  // for as long as both live. Returns one message per problem, each also
  // written to standard error and shown in the window's message bar.
  QStringList restore(LabWindow *window);
  // The scene that was open when the program last ended, an absolute path;
  // empty for none.
  QString lastScene() const { return lastScene_; }
  // Writes what the window has now. Returns an empty string or what went
  // wrong.
  QString save(LabWindow *window);

private:
  void open();
  void putAside(const QString &why, QStringList &problems);
  void readValues(LabWindow *window, QStringList &problems);
  void readPlace(LabWindow *window, QStringList &problems);
  void readRecentScenes(LabWindow *window, QStringList &problems);
  // The texts under the key; nothing when it is not there, or when it is
  // not text, which is added to the problems.
  std::optional<QStringList> texts(const QString &key, QStringList &problems) const;
  // The one text under the key; nothing as above, and when it is a list,
  // which is not this (a phrase such as "a number").
  std::optional<QString> text(const QString &key, const QString &what, QStringList &problems) const;
  void writeRecentScenes(const QStringList &files);
  void keepRecentScenes(LabWindow *window, const QStringList &files);
  QString problem(const QString &what) const;

  QString fileName_;
  std::unique_ptr<QSettings> settings_;
  QString lastScene_;
  QMetaObject::Connection recentScenesWriter_;
};

#endif
