// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef CORVELIN_LAB_PICTUREDIALOG_H
#define CORVELIN_LAB_PICTUREDIALOG_H

#include "lab/picturesize.h"

#include <QDialog>

class NumberField;
class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QRadioButton;

// Asks how wide a picture of the view should be and where it goes. The
// height follows the width at the view's aspect ratio; a file name
// without a suffix gets ".png"; an existing file is replaced only when
// the user says so.
class PictureDialog : public QDialog {
  Q_OBJECT

public:
  // sizeFor gives the size a width makes; the widest has both sides
  // within PictureSize::maxSide. Browse starts in folder.
  PictureDialog(PictureSize::ForWidth sizeFor, int maxWidth, const QString &folder,
                QWidget *parent = nullptr);

  // PictureSize::viewWidth for the view's own size.
  int pictureWidth() const;
  void setPictureWidth(int width);
  QString fileName() const;
  void setFileName(const QString &path);

  void accept() override;

private:
  void browse();
  void showHeight();
  void updateOk();

  PictureSize::ForWidth sizeFor_;
  int maxWidth_;
  QString folder_;
  QRadioButton *viewSizeButton_;
  QRadioButton *chosenWidthButton_;
  NumberField *widthBox_;
  QLabel *heightLabel_;
  QLineEdit *fileEdit_;
  QDialogButtonBox *buttons_;
};

#endif
