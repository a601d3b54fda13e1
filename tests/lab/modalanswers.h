// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef CORVELIN_TESTS_MODALANSWERS_H
#define CORVELIN_TESTS_MODALANSWERS_H

#include <QMessageBox>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <vector>

// Answers the modal dialogs that the code under test opens, one answer
// each, in order, from a timer running inside their event loops. A dialog
// beyond the answers, or one its answer leaves open, is rejected.
class ModalAnswers {
public:
  using Answer = std::function<void(QWidget *dialog)>;

  explicit ModalAnswers(std::vector<Answer> answers);

  int dialogsSeen() const { return seen_; }
  // Answers no more dialogs: those that follow (a progress dialog) are
  // left to the code under test.
  void stop() { timer_.stop(); }

  // A message box's button, or its Escape key.
  static Answer press(QMessageBox::StandardButton button);
  static Answer escape();
  // A file dialog: the file chosen, or the dialog cancelled.
  static Answer choose(const QString &path);
  static Answer cancel();

private:
  void poll();

  std::vector<Answer> answers_;
  QTimer timer_;
  QPointer<QWidget> last_;
  int seen_ = 0;
};

#endif
