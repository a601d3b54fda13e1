// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef CORVELIN_LAB_LABHELP_H
#define CORVELIN_LAB_LABHELP_H

#include <QDialog>

class QTextBrowser;

// The Lab's help for a student: one page in plain words, in a window of
// the Lab's own that stays open beside it while the student tries things.
class LabHelp : public QDialog {
  Q_OBJECT

public:
  explicit LabHelp(QWidget *parent = nullptr);

  QTextBrowser *browser() const { return browser_; }

  // Shows the page, or brings it to the front if it is open already.
  void showPage();

private:
  QTextBrowser *browser_;
};

#endif
