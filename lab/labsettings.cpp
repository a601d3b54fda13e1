// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "lab/labsettings.h"

#include "desktop/screenfit.h"
#include "lab/labwindow.h"
#include "lab/picturegrabber.h"
#include "lab/standarderror.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTextCodec>

namespace {

const QString geometryKey = QStringLiteral("window/geometry");
const QString pictureWidthKey = QStringLiteral("pictures/width");
const QString pictureFolderKey = QStringLiteral("pictures/folder");
const char *const iniCodec = "UTF-8";

bool isText(const QByteArray &bytes) {
  if (bytes.contains('\0'))
    return false;
  QTextCodec::ConverterState state;
  QTextCodec::codecForName(iniCodec)->toUnicode(bytes.constData(), bytes.size(), &state);
  return state.invalidChars == 0;
}

}  // namespace

LabSettings::LabSettings()
    : LabSettings(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                  QLatin1Char('/') + QCoreApplication::organizationName() + QLatin1Char('/') +
                  QCoreApplication::applicationName() + QStringLiteral(".conf")) {}

LabSettings::LabSettings(const QString &fileName)
    : fileName_(QFileInfo(fileName).absoluteFilePath()) {}

QStringList LabSettings::restore(LabWindow *window) {
  QStringList problems;
  QFile file(fileName_);
  if (!file.exists()) {
    // The first run: nothing to say.
  } else if (!file.open(QIODevice::ReadOnly)) {
    // Perhaps only for now: the file stays as it is, unwritten.
    writable_ = false;
    problems << tr("Settings file %1 cannot be read (%2); the Lab starts with its default "
                   "settings and leaves the file as it is.")
                    .arg(fileName_, file.errorString());
  } else {
    const bool tooLarge = file.size() > maxFileSize;
    const QByteArray bytes = tooLarge ? QByteArray() : file.readAll();
    file.close();
    if (tooLarge) {
      putAside(tr("larger than %1 bytes").arg(maxFileSize), problems);
    } else if (!isText(bytes)) {
      putAside(tr("not text"), problems);
    } else {
      QSettings settings(fileName_, QSettings::IniFormat);
      settings.setIniCodec(iniCodec);
      if (settings.status() == QSettings::FormatError)
        putAside(tr("not in the INI format"), problems);
      else
        readValues(settings, window, problems);
    }
  }
  for (const QString &message : problems)
    StandardError::print(message);
  if (!problems.isEmpty())
    window->statusBar()->showMessage(problems.join(QLatin1Char(' ')));
  return problems;
}

void LabSettings::putAside(const QString &why, QStringList &problems) {
  const QString aside = fileName_ + QStringLiteral(".damaged");
  QFile::remove(aside);
  if (QFile::rename(fileName_, aside)) {
    problems << tr("Settings file %1 is damaged (%2): it is kept as %3, and the Lab starts "
                   "with its default settings.")
                    .arg(fileName_, why, aside);
    return;
  }
  writable_ = false;
  problems << tr("Settings file %1 is damaged (%2) and cannot be put aside; the Lab starts "
                 "with its default settings and leaves the file as it is.")
                  .arg(fileName_, why);
}

QString LabSettings::problem(const QString &what) const {
  return tr("Settings file %1: %2; it keeps its default.").arg(fileName_, what);
}

void LabSettings::readValues(QSettings &settings, LabWindow *window, QStringList &problems) {
  const QVariant geometry = settings.value(geometryKey);
  if (!geometry.isValid()) {
    // Not saved yet: the window keeps its own size and place.
  } else if (geometry.type() != QVariant::ByteArray) {
    problems << problem(tr("%1 is not a saved window geometry").arg(geometryKey));
  } else if (!window->restoreGeometry(geometry.toByteArray())) {
    problems << problem(tr("%1 cannot be read as a window geometry").arg(geometryKey));
  } else {
    // LabWindow::geometry() is the scene's: the widget's is meant here.
    const QRect placed = window->QWidget::geometry();
    const QRect kept = ScreenFit::keptOnScreen(placed, ScreenFit::availableScreens());
    if (kept != placed)
      window->setGeometry(kept);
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
}

QString LabSettings::save(LabWindow *window) {
  if (!writable_)
    return tr("Settings file %1 is left as it was found.").arg(fileName_);
  QDir().mkpath(QFileInfo(fileName_).absolutePath());
  QSettings settings(fileName_, QSettings::IniFormat);
  settings.setIniCodec(iniCodec);
  settings.setValue(geometryKey, window->saveGeometry());
  settings.setValue(pictureWidthKey, window->pictures()->chosenWidth());
  settings.setValue(pictureFolderKey, window->pictures()->folder());
  settings.sync();
  if (settings.status() == QSettings::NoError)
    return {};
  const QString message = tr("Settings file %1 cannot be written.").arg(fileName_);
  StandardError::print(message);
  return message;
}
