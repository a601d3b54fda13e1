// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "lab/labsettings.h"

#include "desktop/windowplacement.h"
#include "lab/labwindow.h"
#include "lab/messagebar.h"
#include "lab/picturegrabber.h"
#include "labmodel/regularfile.h"
#include "lab/scenedocument.h"
#include "lab/standarderror.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QTextCodec>

namespace {

const QString geometryKey = QStringLiteral("window/geometry");
const QString pictureWidthKey = QStringLiteral("pictures/width");
const QString pictureFolderKey = QStringLiteral("pictures/folder");

// What Qt writes is ASCII (it escapes the rest); what a person writes with
// an editor is UTF-8.
bool isText(const QByteArray &bytes) {
  if (bytes.contains('\0'))
    return false;
  QTextCodec::ConverterState state;
  QTextCodec::codecForName("UTF-8")->toUnicode(bytes.constData(), bytes.size(), &state);
  return state.invalidChars == 0;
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
    settings_ = std::make_unique<QSettings>(fileName_, QSettings::IniFormat);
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
    if (!isText(file.bytes())) {
      putAside(tr("not text"), problems);
      break;
    }
    settings_ = std::make_unique<QSettings>(fileName_, QSettings::IniFormat);
    // Qt reads the file on the first look at a value.
    settings_->contains(QLatin1String(lastSceneKey));
    if (settings_->status() == QSettings::FormatError)
      putAside(tr("not in the INI format"), problems);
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

void LabSettings::putAside(const QString &why, QStringList &problems) {
  // Qt keeps what it read of a file: a new start for the one to come.
  settings_.reset();
  const QString aside = fileName_ + QStringLiteral(".damaged");
  QFile::remove(aside);
  if (QFile::rename(fileName_, aside)) {
    settings_ = std::make_unique<QSettings>(fileName_, QSettings::IniFormat);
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

void LabSettings::readValues(LabWindow *window, QStringList &problems) {
  QSettings &settings = *settings_;
  const QVariant geometry = settings.value(geometryKey);
  if (!geometry.isValid()) {
    // Not saved yet: the window keeps its own size and place.
  } else if (geometry.type() != QVariant::ByteArray) {
    problems << problem(tr("%1 is not a saved window geometry").arg(geometryKey));
  } else if (!window->restoreGeometry(geometry.toByteArray())) {
    problems << problem(tr("%1 cannot be read as a window geometry").arg(geometryKey));
  } else {
    // Saved on screens that may be gone since: kept whole on one there is,
    // and again once the window manager has framed it.
    WindowPlacement::of(window)->fit();
  }

  PictureGrabber *pictures = window->pictures();
  const QVariant width = settings.value(pictureWidthKey);
  if (width.isValid()) {
    bool isNumber = false;
    const int value = width.toInt(&isNumber);
    if (isNumber && (value == PictureGrabber::viewWidth ||
                     (value >= PictureGrabber::minWidth && value <= PictureGrabber::maxSide)))
      pictures->setChosenWidth(value);
    else
      problems << problem(tr("%1 is %2, not %3 (the view's size) nor a width from %4 to %5")
                              .arg(pictureWidthKey, width.type() == QVariant::String
                                                        ? tr("“%1”").arg(width.toString())
                                                        : tr("not a number"))
                              .arg(PictureGrabber::viewWidth)
                              .arg(PictureGrabber::minWidth)
                              .arg(PictureGrabber::maxSide));
  }

  const QVariant folder = settings.value(pictureFolderKey);
  if (!folder.isValid()) {
    // Not saved yet.
  } else if (folder.type() != QVariant::String) {
    problems << problem(tr("%1 is not a folder's name").arg(pictureFolderKey));
  } else {
    // A folder removed since is no fault of the file: the default then.
    pictures->setFolder(folder.toString());
  }

  const QVariant last = settings.value(QLatin1String(lastSceneKey));
  if (!last.isValid()) {
    // No scene was open.
  } else if (last.type() != QVariant::String) {
    problems << problem(tr("%1 is not a file's name").arg(QLatin1String(lastSceneKey)));
  } else if (!last.toString().isEmpty() && !QDir::isAbsolutePath(last.toString())) {
    // It would name a file of wherever the program starts.
    problems << problem(tr("%1 “%2” is not an absolute path")
                            .arg(QLatin1String(lastSceneKey), last.toString()));
  } else {
    lastScene_ = last.toString();
  }

  readRecentScenes(window, problems);
}

void LabSettings::readRecentScenes(LabWindow *window, QStringList &problems) {
  const QString key = QLatin1String(recentScenesKey);
  QStringList files;
  for (const QString &file : settings_->value(key).toStringList()) {
    // A relative path would name a file of wherever the program starts.
    if (QDir::isAbsolutePath(file))
      files << file;
    else
      problems << tr("Settings file %1: “%2” in %3 is not an absolute path; it is left out.")
                      .arg(fileName_, file, key);
  }
  window->document()->setRecentFiles(files);
}

void LabSettings::keepRecentScenes(LabWindow *window, const QStringList &files) {
  settings_->setValue(QLatin1String(recentScenesKey), files);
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
  settings_->setValue(geometryKey, window->saveGeometry());
  settings_->setValue(pictureWidthKey, window->pictures()->chosenWidth());
  settings_->setValue(pictureFolderKey, window->pictures()->folder());
  settings_->setValue(QLatin1String(lastSceneKey), window->document()->fileName());
  settings_->sync();
  if (settings_->status() == QSettings::NoError)
    return {};
  const QString message = tr("Settings file %1 cannot be written.").arg(fileName_);
  StandardError::print(message);
  return message;
}
