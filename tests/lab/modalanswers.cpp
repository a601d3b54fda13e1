// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tests/lab/modalanswers.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QTest>
#include <QWindow>

ModalAnswers::ModalAnswers(std::vector<Answer> answers) : answers_(std::move(answers)) {
  QObject::connect(&timer_, &QTimer::timeout, [this] { poll(); });
  timer_.start(10);
}

void ModalAnswers::poll() {
  // Answered once on screen: focus moves to it as it shows.
  QWidget *dialog = QApplication::activeModalWidget();
  if (!dialog || dialog == last_ || !dialog->windowHandle() || !dialog->windowHandle()->isExposed())
    return;
  last_ = dialog;
  const int index = seen_++;
  if (index < static_cast<int>(answers_.size()))
    answers_[index](dialog);
  // Unexpected, or the answer did not close it: nothing may wait forever.
  if (last_ && last_->isVisible())
    if (auto *open = qobject_cast<QDialog *>(last_.data()))
      open->reject();
}

ModalAnswers::Answer ModalAnswers::press(QMessageBox::StandardButton button) {
  return [button](QWidget *dialog) {
    auto *box = qobject_cast<QMessageBox *>(dialog);
    QVERIFY2(box && box->button(button), "expected a message box with that button");
    box->button(button)->click();
  };
}

ModalAnswers::Answer ModalAnswers::escape() {
  return [](QWidget *dialog) { QTest::keyClick(dialog, Qt::Key_Escape); };
}

ModalAnswers::Answer ModalAnswers::choose(const QString &path) {
  return [path](QWidget *dialog) {
    auto *files = qobject_cast<QFileDialog *>(dialog);
    QVERIFY2(files, "expected a file dialog");
    // Typed as a user would: selectFile() leaves alone a file name field
    // that has the focus, as it has once the dialog is on screen.
    auto *name = files->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    QVERIFY2(name, "the file dialog has no file name field");
    name->setText(path);
    static_cast<QDialog *>(files)->accept();  // QFileDialog::accept checks the choice
  };
}

ModalAnswers::Answer ModalAnswers::cancel() {
  return [](QWidget *dialog) {
    auto *files = qobject_cast<QFileDialog *>(dialog);
    QVERIFY2(files, "expected a file dialog");
    files->reject();
  };
}
