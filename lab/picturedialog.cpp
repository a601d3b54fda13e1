// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "lab/picturedialog.h"

#include "lab/savechoice.h"

#include "lab/numberfield.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

// Holds the chosen width and file name in the widgets alone and reads both back from there, so no
// second copy can differ from what is shown. Editing the number or switching the radio buttons
// runs showHeight, and editing the name runs updateOk. The Save button leads to accept, which can
// keep the dialog open. The caller sets a width and a name before running the dialog and reads
// them afterwards; sizeFor is called during construction already, so it must be callable by then.
PictureDialog::PictureDialog(PictureSize::ForWidth sizeFor, int maxWidth,
                             const QString &folder, QWidget *parent)
    : QDialog(parent), sizeFor_(std::move(sizeFor)), maxWidth_(maxWidth), folder_(folder) {
  setObjectName(QStringLiteral("pictureDialog"));
  setWindowTitle(tr("Save picture"));
  const QSize view = sizeFor_(PictureSize::viewWidth);
  viewSizeButton_ = new QRadioButton(
      tr("The view's size, %1 × %2 px").arg(view.width()).arg(view.height()), this);
  viewSizeButton_->setObjectName(QStringLiteral("viewSizeButton"));
  chosenWidthButton_ = new QRadioButton(tr("&Width"), this);
  chosenWidthButton_->setObjectName(QStringLiteral("chosenWidthButton"));
  // A width typed beyond the widest picture goes to the widest, which the
  // height label then names, rather than losing the keystroke.
  widthBox_ = new NumberField(this);
  widthBox_->setObjectName(QStringLiteral("pictureWidth"));
  widthBox_->setDecimals(0);
  // The range comes before the value: a QDoubleSpinBox starts with a maximum of 99.99 and would
  // cut a width such as 1280 down to it.
  widthBox_->setRange(PictureSize::minWidth, maxWidth_);
  widthBox_->setSuffix(tr(" px"));
  // The view itself can be wider than the widest picture, as with a view of 5000 px and a limit of
  // 4096, where the box starts at 4096.
  widthBox_->setValue(std::min(view.width(), maxWidth_));
  heightLabel_ = new QLabel(this);
  heightLabel_->setObjectName(QStringLiteral("pictureHeight"));
  fileEdit_ = new QLineEdit(this);
  fileEdit_->setObjectName(QStringLiteral("pictureFile"));
  fileEdit_->setMinimumWidth(40 * fileEdit_->fontMetrics().averageCharWidth());
  auto *browseButton = new QPushButton(tr("&Browse…"), this);
  browseButton->setObjectName(QStringLiteral("browseButton"));
  buttons_ = new QDialogButtonBox(QDialogButtonBox::Save | QDialogButtonBox::Cancel, this);

  auto *widthRow = new QHBoxLayout;
  widthRow->addWidget(chosenWidthButton_);
  widthRow->addWidget(widthBox_);
  widthRow->addWidget(heightLabel_, 1);
  auto *fileRow = new QHBoxLayout;
  fileRow->addWidget(fileEdit_, 1);
  fileRow->addWidget(browseButton);
  auto *form = new QFormLayout;
  auto *sizeColumn = new QVBoxLayout;
  sizeColumn->addWidget(viewSizeButton_);
  sizeColumn->addLayout(widthRow);
  form->addRow(tr("Size:"), sizeColumn);
  auto *fileLabel = new QLabel(tr("&File:"), this);
  fileLabel->setBuddy(fileEdit_);
  form->addRow(fileLabel, fileRow);
  auto *layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(buttons_);

  // Connected only now that every widget exists: the setValue above would otherwise run showHeight
  // before heightLabel_ is set.
  connect(chosenWidthButton_, &QRadioButton::toggled, widthBox_, &QWidget::setEnabled);
  connect(chosenWidthButton_, &QRadioButton::toggled, this, &PictureDialog::showHeight);
  connect(widthBox_, qOverload<double>(&QDoubleSpinBox::valueChanged), this,
          &PictureDialog::showHeight);
  connect(fileEdit_, &QLineEdit::textChanged, this, &PictureDialog::updateOk);
  connect(browseButton, &QPushButton::clicked, this, &PictureDialog::browse);
  connect(buttons_, &QDialogButtonBox::accepted, this, &PictureDialog::accept);
  connect(buttons_, &QDialogButtonBox::rejected, this, &PictureDialog::reject);
  // Brings radio buttons, box and label into agreement for the first time; updateOk then disables
  // Save, as the name is still empty.
  setPictureWidth(PictureSize::viewWidth);
  updateOk();
}

int PictureDialog::pictureWidth() const {
  return chosenWidthButton_->isChecked() ? qRound(widthBox_->value()) : PictureSize::viewWidth;
}

void PictureDialog::setPictureWidth(int width) {
  const bool chosen = width != PictureSize::viewWidth;
  // For the view's size the number in the box stays, so switching back to a chosen width finds it
  // again.
  if (chosen)
    widthBox_->setValue(width);
  (chosen ? chosenWidthButton_ : viewSizeButton_)->setChecked(true);
  // Set directly as well as through toggled, which is silent when a button keeps its state: on the
  // constructor's call chosenWidthButton_ is already unchecked, and the box would stay enabled.
  widthBox_->setEnabled(chosen);
  showHeight();
}

QString PictureDialog::fileName() const {
  const QString path = fileEdit_->text().trimmed();
  // An empty name stays empty instead of turning into ".png"; "talk" becomes "talk.png", while a
  // name with a suffix is returned as typed.
  if (path.isEmpty() || !QFileInfo(path).suffix().isEmpty())
    return path;
  return path + QStringLiteral(".png");
}

void PictureDialog::setFileName(const QString &path) {
  // The text change runs updateOk, so a name set from code enables Save just as a typed one does.
  fileEdit_->setText(QDir::toNativeSeparators(path));
}

void PictureDialog::accept() {
  // A refusal returns to the open dialog with the width and name as they were.
  if (SaveChoice::mayWrite(this, fileName()))
    QDialog::accept();
}

void PictureDialog::browse() {
  // Replacing a file is asked about once, on Save, however the name came.
  // A name typed without a folder starts in the pictures' folder, not
  // wherever the program was started.
  const QString path = QFileDialog::getSaveFileName(
      this, tr("Save picture as"), QDir(folder_).absoluteFilePath(fileName()),
      tr("PNG pictures (*.png)"), nullptr,
      QFileDialog::DontConfirmOverwrite);
  // A cancelled file dialog returns an empty path, which must not wipe the name already there.
  if (!path.isEmpty())
    setFileName(path);
}

void PictureDialog::showHeight() {
  const int width = qRound(widthBox_->value());
  const int height = sizeFor_(width).height();
  // The limit is named only at the widest width: for a 1600 × 900 view, 1280 shows "× 720 px", and
  // 4096 shows 2304 with the note.
  heightLabel_->setText(width < maxWidth_
                            ? tr("× %1 px").arg(height)
                            : tr("× %1 px, the largest: no side over %2 px")
                                  .arg(height)
                                  .arg(PictureSize::maxSide));
  heightLabel_->setEnabled(chosenWidthButton_->isChecked());
}

void PictureDialog::updateOk() {
  // Trimmed as in fileName, so a name of blanks alone does not enable Save.
  buttons_->button(QDialogButtonBox::Save)->setEnabled(!fileEdit_->text().trimmed().isEmpty());
}
