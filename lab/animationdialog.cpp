// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "lab/animationdialog.h"

#include "lab/animationexport.h"
#include "lab/savechoice.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

// Collects the format, size, rate and file name of an animation and lets Save through only while
// they make a valid export. The widgets hold all of these values; the getters read them back on
// each call. An edit runs updateOk, which asks problem() and shows the answer, while a change of
// format first runs followFormat to bring the name's suffix and the rate's range into line.
// Browsing feeds its result through the same path, and accept checks once more before the dialog
// closes.
AnimationDialog::AnimationDialog(const QString &folder, const QString &baseName, QWidget *parent)
    : QDialog(parent), folder_(folder) {
  setObjectName(QStringLiteral("animationDialog"));
  setWindowTitle(tr("Export animation"));
  formatBox_ = new QComboBox(this);
  formatBox_->setObjectName(QStringLiteral("animationFormat"));
  formatBox_->addItem(tr("GIF, looping for ever"), static_cast<int>(AnimationFormat::Gif));
  formatBox_->addItem(tr("MP4 video (H.264)"), static_cast<int>(AnimationFormat::Mp4));
  const auto sideBox = [this](const QString &name, int least, int most) {
    auto *box = new QSpinBox(this);
    box->setObjectName(name);
    box->setRange(least, most);
    box->setSuffix(tr(" px"));
    return box;
  };
  widthBox_ = sideBox(QStringLiteral("animationWidth"), AnimationLimits::minSize.width(),
                      AnimationLimits::maxSize.width());
  heightBox_ = sideBox(QStringLiteral("animationHeight"), AnimationLimits::minSize.height(),
                       AnimationLimits::maxSize.height());
  rateBox_ = new QSpinBox(this);
  rateBox_->setObjectName(QStringLiteral("animationRate"));
  rateBox_->setSuffix(tr(" frames per second"));
  fileEdit_ = new QLineEdit(this);
  fileEdit_->setObjectName(QStringLiteral("animationFile"));
  fileEdit_->setMinimumWidth(40 * fileEdit_->fontMetrics().averageCharWidth());
  auto *browseButton = new QPushButton(tr("&Browse…"), this);
  browseButton->setObjectName(QStringLiteral("browseButton"));
  problemLabel_ = new QLabel(this);
  problemLabel_->setObjectName(QStringLiteral("animationProblem"));
  problemLabel_->setWordWrap(true);
  buttons_ = new QDialogButtonBox(QDialogButtonBox::Save | QDialogButtonBox::Cancel, this);

  auto *sizeRow = new QHBoxLayout;
  sizeRow->addWidget(widthBox_);
  sizeRow->addWidget(new QLabel(QStringLiteral("×"), this));
  sizeRow->addWidget(heightBox_);
  sizeRow->addStretch(1);
  auto *fileRow = new QHBoxLayout;
  fileRow->addWidget(fileEdit_, 1);
  fileRow->addWidget(browseButton);
  auto *form = new QFormLayout;
  form->addRow(tr("F&ormat:"), formatBox_);
  // A row of several fields: the label needs its buddy named.
  auto *sizeLabel = new QLabel(tr("&Size:"), this);
  sizeLabel->setBuddy(widthBox_);
  form->addRow(sizeLabel, sizeRow);
  form->addRow(tr("&Rate:"), rateBox_);
  auto *fileLabel = new QLabel(tr("&File:"), this);
  fileLabel->setBuddy(fileEdit_);
  form->addRow(fileLabel, fileRow);
  auto *layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(problemLabel_);
  layout->addWidget(buttons_);

  // The signals are connected after these first values are set. The label and the buttons must
  // exist by now, because followFormat ends in updateOk, which uses both.
  setFileName(QDir(folder_).filePath(baseName + QStringLiteral(".gif")));
  setAnimationSize(AnimationLimits::defaultSize);
  // Gives the rate box its range, so it comes before setRate: a spin box forces a value into the
  // range it has at that moment.
  followFormat();
  setRate(AnimationLimits::defaultRate);
  connect(formatBox_, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &AnimationDialog::followFormat);
  for (QSpinBox *box : {widthBox_, heightBox_, rateBox_})
    connect(box, QOverload<int>::of(&QSpinBox::valueChanged), this, &AnimationDialog::updateOk);
  connect(fileEdit_, &QLineEdit::textChanged, this, &AnimationDialog::updateOk);
  connect(browseButton, &QPushButton::clicked, this, &AnimationDialog::browse);
  connect(buttons_, &QDialogButtonBox::accepted, this, &AnimationDialog::accept);
  connect(buttons_, &QDialogButtonBox::rejected, this, &AnimationDialog::reject);
  updateOk();
}

AnimationFormat AnimationDialog::format() const {
  // The enum travels as the item's int data, so the order of the items in the box does not matter.
  return static_cast<AnimationFormat>(formatBox_->currentData().toInt());
}

void AnimationDialog::setFormat(AnimationFormat format) {
  // Once the signals are connected, a changed index also runs followFormat, which rewrites the
  // file name; choosing the current format again does not.
  formatBox_->setCurrentIndex(formatBox_->findData(static_cast<int>(format)));
}

QSize AnimationDialog::animationSize() const { return QSize(widthBox_->value(), heightBox_->value()); }

void AnimationDialog::setAnimationSize(const QSize &size) {
  widthBox_->setValue(size.width());
  heightBox_->setValue(size.height());
}

int AnimationDialog::rate() const { return rateBox_->value(); }

void AnimationDialog::setRate(int rate) { rateBox_->setValue(rate); }

// Trimmed, so a name of spaces alone counts as empty.
QString AnimationDialog::fileName() const { return fileEdit_->text().trimmed(); }

void AnimationDialog::setFileName(const QString &path) { fileEdit_->setText(QDir::toNativeSeparators(path)); }

QString AnimationDialog::problem() const {
  // An empty name is answered here, before the export's own checks see it.
  if (fileName().isEmpty())
    return tr("Name the file to write.");
  return AnimationExport::problem(fileName(), animationSize(), rate());
}

void AnimationDialog::followFormat() {
  // The file's suffix is the format's; a name without one gets it too.
  const QString suffix = AnimationLimits::suffixOf(format());
  const QFileInfo file(fileName());
  if (!fileName().isEmpty()) {
    // Only a suffix that names a known format is dropped. Going to MP4, clip.gif becomes clip.mp4,
    // but take.2 keeps its whole name and becomes take.2.mp4.
    const QString base = AnimationLimits::formatOf(fileName()) ? file.completeBaseName() : file.fileName();
    setFileName(QDir(file.path()).filePath(base + QLatin1Char('.') + suffix));
  }
  // A rate above the new format's maximum is lowered to it, and switching back does not restore
  // the old rate.
  rateBox_->setRange(AnimationLimits::minRate, AnimationLimits::maxRateOf(format()));
  // Run even if the name and rate stayed the same, when their boxes send no signal.
  updateOk();
}

void AnimationDialog::updateOk() {
  const QString why = problem();
  problemLabel_->setText(why.isEmpty() ? QString() : tr("Cannot export: %1.").arg(why));
  problemLabel_->setVisible(!why.isEmpty());
  buttons_->button(QDialogButtonBox::Save)->setEnabled(why.isEmpty());
}

void AnimationDialog::accept() {
  // Checked again because accept can be reached without the Save button. The question about
  // writing comes second, so it is not put for an export that cannot run; a refusal leaves the
  // dialog open with its entries.
  if (problem().isEmpty() && SaveChoice::mayWrite(this, fileName()))
    QDialog::accept();
}

void AnimationDialog::browse() {
  // Replacing a file is asked about once, on Save, however the name came.
  const QString filter = format() == AnimationFormat::Gif ? tr("GIF animations (*.gif)") : tr("MP4 videos (*.mp4)");
  // A relative name is taken from folder_; an absolute one is used as it stands.
  const QString path = QFileDialog::getSaveFileName(this, tr("Export animation as"),
                                                    QDir(folder_).absoluteFilePath(fileName()), filter,
                                                    nullptr, QFileDialog::DontConfirmOverwrite);
  // An empty path means the user cancelled: everything stays as it was.
  if (path.isEmpty())
    return;
  // A suffix chosen here wins over the format box. Without this, picking clip.mp4 while GIF is
  // selected would have followFormat turn it back into clip.gif.
  if (const std::optional<AnimationFormat> chosen = AnimationLimits::formatOf(path))
    setFormat(*chosen);
  setFileName(path);
  // Needed even after setFormat, which at most adjusted the previous name: a bare clip gets its
  // suffix here.
  followFormat();
}
