// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef CORVELIN_LAB_ANIMATIONDIALOG_H
#define CORVELIN_LAB_ANIMATIONDIALOG_H

#include "labexport/animationformat.h"

#include <QDialog>

class QComboBox;
class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QSpinBox;

// Asks how an animation of one pass is made and where it goes: its
// format (the file's suffix follows it), its size and its rate. What
// cannot be written (an odd size for an MP4) is said under the fields and
// keeps Save off; an existing file is replaced only when the user says so.
class AnimationDialog : public QDialog {
  Q_OBJECT

public:
  // Browse starts in folder; baseName names the file (base.gif, base.mp4).
  AnimationDialog(const QString &folder, const QString &baseName, QWidget *parent = nullptr);

  AnimationFormat format() const;
  void setFormat(AnimationFormat format);
  QSize animationSize() const;
  void setAnimationSize(const QSize &size);
  int rate() const;
  void setRate(int rate);
  QString fileName() const;
  void setFileName(const QString &path);
  // Why the animation cannot be written as it stands; empty when it can.
  QString problem() const;

  void accept() override;

private:
  void browse();
  void followFormat();
  void updateOk();

  QString folder_;
  QComboBox *formatBox_;
  QSpinBox *widthBox_;
  QSpinBox *heightBox_;
  QSpinBox *rateBox_;
  QLineEdit *fileEdit_;
  QLabel *problemLabel_;
  QDialogButtonBox *buttons_;
};

#endif
