// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "lab/labsettings.h"

#include "desktop/windowplacement.h"
#include "lab/labwindow.h"
#include "lab/messagebar.h"
#include "lab/picturegrabber.h"
#include "labmodel/regularfile.h"
#include "lab/scenedocument.h"
#include "lab/settingstext.h"
#include "lab/standarderror.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace {

const QString geometryKey = QStringLiteral("window/geometry");
const QString maximizedKey = QStringLiteral("window/maximized");
const QString pictureWidthKey = QStringLiteral("pictures/width");
const QString pictureFolderKey = QStringLiteral("pictures/folder");

// A value as a message shows it: a line of a settings file can be long.
QString quoted(const QString &value) {
  constexpr int longest = 60;
  return LabSettings::tr("“%1”").arg(value.size() <= longest ? value : value.left(longest) + QChar(0x2026));
}

}  // namespace

LabSettings::LabSettings()
    : LabSettings(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                  QLatin1Char('/') + QCoreApplication::organizationName() + QLatin1Char('/') +
                  QCoreApplication::applicationName() + QStringLiteral(".conf")) {}

LabSettings::LabSettings(const QString &fileName)
    : fileName_(QFileInfo(fileName).absoluteFilePath()) {}

LabSettings::~LabSettings() { QObject::disconnect(recentScenesWriter_); }

QStringList LabSettings::restore(LabWindow *window) {
  QStringList problems;
  const RegularFile file = RegularFile::read(fileName_, maxFileSize, tr("settings file"));
  switch (file.status()) {
  case RegularFile::Status::Missing:
    // The first run: nothing to say.
    open();
    break;
  case RegularFile::Status::Refused:
    // Perhaps only for now: the file stays as it is, unwritten, and the
    // recent scenes are not kept.
    problems << tr("Settings file %1: %2; the Lab starts with its default settings and "
                   "leaves the file as it is.")
                    .arg(fileName_, file.error());
    break;
  case RegularFile::Status::TooLarge:
    putAside(file.error(), problems);
    break;
  case RegularFile::Status::Read:
    if (!TextSettingsFormat::isText(file.bytes())) {
      putAside(tr("not text"), problems);
      break;
    }
    open();
    // Qt reads the file on the first look at a value, and only then says
    // whether it could.
    settings_->value(QLatin1String(lastSceneKey));
    if (settings_->status() == QSettings::FormatError)
      putAside(tr("not made of [section] and key=value lines"), problems);
    else
      readValues(window, problems);
    break;
  }
  // Settings that cannot be read are never written over, so nothing else
  // they hold is lost.
  if (settings_ != nullptr)
    recentScenesWriter_ = QObject::connect(
        window->document(), &SceneDocument::recentFilesChanged, window->document(),
        [this, window](const QStringList &files) { keepRecentScenes(window, files); });
  for (const QString &message : problems)
    StandardError::print(message);
  if (!problems.isEmpty())
    window->messageBar()->showMessage(problems.join(QLatin1Char('\n')));
  return problems;
}

void LabSettings::open() { settings_ = std::make_unique<QSettings>(fileName_, TextSettingsFormat::format()); }

void LabSettings::putAside(const QString &why, QStringList &problems) {
  // Qt keeps what it read of a file: a new start for the one to come.
  settings_.reset();
  // One damaged file does not replace another kept from before.
  const auto taken = [](const QString &name) { return QFileInfo::exists(name) || QFileInfo(name).isSymLink(); };
  QString aside = fileName_ + QStringLiteral(".damaged");
  for (int copy = 1; taken(aside); ++copy)
    aside = fileName_ + QStringLiteral(".damaged.%1").arg(copy);
  if (QFile::rename(fileName_, aside)) {
    open();
    problems << tr("Settings file %1 is damaged (%2): it is kept as %3, and the Lab starts "
                   "with its default settings.")
                    .arg(fileName_, why, aside);
    return;
  }
  problems << tr("Settings file %1 is damaged (%2) and cannot be put aside; the Lab starts "
                 "with its default settings and leaves the file as it is.")
                  .arg(fileName_, why);
}

QString LabSettings::problem(const QString &what) const {
  return tr("Settings file %1: %2; it keeps its default.").arg(fileName_, what);
}

std::optional<QStringList> LabSettings::texts(const QString &key, QStringList &problems) const {
  const QVariant value = settings_->value(key);
  if (!value.isValid())
    return std::nullopt;  // not saved yet
  std::optional<QStringList> texts = SettingsText::texts(value.toString());
  if (!texts)
    problems << problem(tr("%1 holds a value in the toolkit's own form (@…), which the Lab does not read").arg(key));
  return texts;
}

std::optional<QString> LabSettings::text(const QString &key, const QString &what, QStringList &problems) const {
  const std::optional<QStringList> texts = this->texts(key, problems);
  if (!texts)
    return std::nullopt;
  if (texts->size() > 1) {
    problems << problem(tr("%1 is a list, not %2").arg(key, what));
    return std::nullopt;
  }
  return texts->value(0);
}

void LabSettings::readValues(LabWindow *window, QStringList &problems) {
  readPlace(window, problems);

  PictureGrabber *pictures = window->pictures();
  if (const std::optional<QString> width = text(pictureWidthKey, tr("a number"), problems)) {
    bool isNumber = false;
    const int value = width->toInt(&isNumber);
    if (isNumber && (value == PictureGrabber::viewWidth ||
                     (value >= PictureGrabber::minWidth && value <= PictureGrabber::maxSide)))
      pictures->setChosenWidth(value);
    else
      problems << problem(tr("%1 is %2, not %3 (the view's size) nor a width from %4 to %5")
                              .arg(pictureWidthKey, quoted(*width))
                              .arg(PictureGrabber::viewWidth)
                              .arg(PictureGrabber::minWidth)
                              .arg(PictureGrabber::maxSide));
  }

  // A folder removed since is no fault of the file: the default then.
  if (const std::optional<QString> folder = text(pictureFolderKey, tr("a folder's name"), problems))
    pictures->setFolder(*folder);

  const QString lastKey = QLatin1String(lastSceneKey);
  if (const std::optional<QString> last = text(lastKey, tr("a file's name"), problems)) {
    if (!last->isEmpty() && !QDir::isAbsolutePath(*last))
      // It would name a file of wherever the program starts.
      problems << problem(tr("%1 %2 is not an absolute path").arg(lastKey, quoted(*last)));
    else
      lastScene_ = *last;
  }

  readRecentScenes(window, problems);
}

void LabSettings::readPlace(LabWindow *window, QStringList &problems) {
  if (const std::optional<QString> place = text(geometryKey, tr("a place and size"), problems)) {
    const QStringList numbers = place->simplified().split(QLatin1Char(' '));
    bool isPlace = numbers.size() == 4;
    QVector<int> values;
    for (const QString &number : numbers) {
      bool isNumber = false;
      values << number.toInt(&isNumber);
      isPlace = isPlace && isNumber;
    }
    if (!isPlace || values[2] <= 0 || values[3] <= 0) {
      problems << problem(tr("%1 is %2, not a place and size in pixels (left, top, width and height, "
                             "such as “120 90 900 620”)")
                              .arg(geometryKey, quoted(*place)));
    } else {
      window->setGeometry(values[0], values[1], values[2], values[3]);
      // Saved on screens that may be gone since: kept whole on one there
      // is, and again once the window manager has framed it.
      WindowPlacement::of(window)->fit();
    }
  }
  if (const std::optional<QString> maximized = text(maximizedKey, tr("true or false"), problems)) {
    if (*maximized == QLatin1String("true"))
      window->setWindowState(window->windowState() | Qt::WindowMaximized);
    else if (*maximized != QLatin1String("false"))
      problems << problem(tr("%1 is %2, not true or false").arg(maximizedKey, quoted(*maximized)));
  }
}

void LabSettings::readRecentScenes(LabWindow *window, QStringList &problems) {
  const QString key = QLatin1String(recentScenesKey);
  QStringList files;
  for (const QString &file : texts(key, problems).value_or(QStringList())) {
    // A relative path would name a file of wherever the program starts.
    if (QDir::isAbsolutePath(file))
      files << file;
    else
      problems << tr("Settings file %1: %2 in %3 is not an absolute path; it is left out.")
                      .arg(fileName_, quoted(file), key);
  }
  window->document()->setRecentFiles(files);
}

void LabSettings::writeRecentScenes(const QStringList &files) {
  // No line for none: an empty value reads as one empty name to the
  // toolkit's own INI reader.
  if (files.isEmpty())
    settings_->remove(QLatin1String(recentScenesKey));
  else
    settings_->setValue(QLatin1String(recentScenesKey), SettingsText::escapedList(files));
}

void LabSettings::keepRecentScenes(LabWindow *window, const QStringList &files) {
  writeRecentScenes(files);
  settings_->sync();
  if (settings_->status() == QSettings::NoError)
    return;
  const QString message =
      tr("Settings file %1 cannot be written; the recent scenes are not kept.").arg(fileName_);
  StandardError::print(message);
  window->messageBar()->showMessage(message);
}

QString LabSettings::save(LabWindow *window) {
  if (settings_ == nullptr)
    return tr("Settings file %1 is left as it was found.").arg(fileName_);
  QDir().mkpath(QFileInfo(fileName_).absolutePath());
  // Where it goes back to when no longer maximized.
  const QRect place = window->normalGeometry();
  settings_->setValue(geometryKey, QStringLiteral("%1 %2 %3 %4")
                                       .arg(place.x())
                                       .arg(place.y())
                                       .arg(place.width())
                                       .arg(place.height()));
  settings_->setValue(maximizedKey, window->isMaximized() ? QStringLiteral("true") : QStringLiteral("false"));
  settings_->setValue(pictureWidthKey, QString::number(window->pictures()->chosenWidth()));
  settings_->setValue(pictureFolderKey, SettingsText::escaped(window->pictures()->folder()));
  settings_->setValue(QLatin1String(lastSceneKey), SettingsText::escaped(window->document()->fileName()));
  // Again, in place of a list that was not read.
  writeRecentScenes(window->document()->recentFiles());
  settings_->sync();
  if (settings_->status() == QSettings::NoError)
    return {};
  const QString message = tr("Settings file %1 cannot be written.").arg(fileName_);
  StandardError::print(message);
  return message;
}
