// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef CORVELIN_LAB_PICTUREDIALOG_H
#define CORVELIN_LAB_PICTUREDIALOG_H

#include <QDialog>

class NumberField;
class PictureGrabber;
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
  PictureDialog(const PictureGrabber *grabber, QWidget *parent = nullptr);

  // PictureGrabber::viewWidth for the view's own size.
  int pictureWidth() const;
  void setPictureWidth(int width);
  QString fileName() const;
  void setFileName(const QString &path);

  void accept() override;

private:
  void browse();
  void showHeight();
  void updateOk();

  const PictureGrabber *grabber_;
  QRadioButton *viewSizeButton_;
  QRadioButton *chosenWidthButton_;
  NumberField *widthBox_;
  QLabel *heightLabel_;
  QLineEdit *fileEdit_;
  QDialogButtonBox *buttons_;
};

#endif
