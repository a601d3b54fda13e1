// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The Lab's help page: F1 opens it wherever the focus is, in the Lab's own
// window rather than the viewer library's; the page has its sections in
// order, and its table of keys names every key the window has.
#include "tests/shownlab.h"

#include "lab/labhelp.h"
#include "lab/sidepanel.h"
#include "lab/transportbar.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QToolButton>

#include <memory>

namespace {

const QStringList sections = {
    QStringLiteral("What a parameterization is"),
    QStringLiteral("What each formula does to the speed"),
    QStringLiteral("Equal steps of u and equal distances: the Loop and the Helix"),
    QStringLiteral("Reading the view, the readouts and the plots"),
    QStringLiteral("The controls"),
    QStringLiteral("The mouse"),
    QStringLiteral("The keys"),
};

LabHelp *shownHelp(const LabWindow &window) {
  LabHelp *help = window.findChild<LabHelp *>();
  return help != nullptr && help->isVisible() ? help : nullptr;
}

// The viewer library's help window is a top-level tab widget of its own.
bool libraryHelpIsOpen() {
  for (QWidget *w : QApplication::topLevelWidgets())
    if (qobject_cast<QTabWidget *>(w) != nullptr && w->isVisible())
      return true;
  return false;
}

// The headings of the page, in order, with the text under each.
QList<QPair<QString, QString>> headedSections(const QTextDocument *page) {
  QList<QPair<QString, QString>> result;
  for (QTextBlock block = page->begin(); block.isValid(); block = block.next()) {
    if (block.blockFormat().headingLevel() == 2)
      result.append({block.text().trimmed(), QString()});
    else if (!result.isEmpty())
      result.last().second += block.text() + QLatin1Char('\n');
  }
  return result;
}

}  // namespace

class LabHelpTest : public QObject {
  Q_OBJECT

private Q_SLOTS:
  void init();
  void cleanup();

  void f1OpensTheHelpWhereverTheFocusIs_data();
  void f1OpensTheHelpWhereverTheFocusIs();
  void helpMenuAndButtonOpenTheSamePage();
  void pageHasItsSectionsInOrder();
  void keysSectionNamesEveryKeyOfTheWindow();
  void controlsSectionNamesEveryButtonAndPlaybackSetting();

private:
  std::unique_ptr<ShownLab> shown;
  LabWindow *window = nullptr;
};

void LabHelpTest::init() {
  shown = std::make_unique<ShownLab>();
  window = shown->window;
  window->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(window));
}

void LabHelpTest::cleanup() {
  shown.reset();
  window = nullptr;
}

void LabHelpTest::f1OpensTheHelpWhereverTheFocusIs_data() {
  QTest::addColumn<QString>("focus");
  QTest::newRow("check box") << QStringLiteral("check box");
  QTest::newRow("slider") << QStringLiteral("slider");
  QTest::newRow("viewer") << QStringLiteral("viewer");
  QTest::newRow("spin box") << QStringLiteral("spin box");
}

void LabHelpTest::f1OpensTheHelpWhereverTheFocusIs() {
  QFETCH(QString, focus);
  QWidget *target = nullptr;
  if (focus == QLatin1String("check box"))
    target = window->findChild<QCheckBox *>();
  else if (focus == QLatin1String("slider"))
    target = window->findChild<QSlider *>();
  else if (focus == QLatin1String("viewer"))
    target = window->viewer();
  else
    target = window->findChild<QAbstractSpinBox *>();
  QVERIFY(target != nullptr && target->isVisible());
  target->setFocus(Qt::OtherFocusReason);
  QTRY_COMPARE(QApplication::focusWidget(), target);
  QVERIFY(shownHelp(*window) == nullptr);

  QTest::keyClick(target, Qt::Key_F1);
  LabHelp *help = shownHelp(*window);
  QVERIFY2(help != nullptr, qPrintable(focus));
  QVERIFY(!libraryHelpIsOpen());
  QVERIFY(!help->browser()->toPlainText().isEmpty());

  // Pressed again, F1 brings the one page forward rather than a second.
  help->close();
  target->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(window));
  target->setFocus(Qt::OtherFocusReason);
  QTest::keyClick(target, Qt::Key_F1);
  QTest::keyClick(target, Qt::Key_F1);
  QCOMPARE(window->findChildren<LabHelp *>().size(), 1);
  QVERIFY(shownHelp(*window) != nullptr);
}

void LabHelpTest::helpMenuAndButtonOpenTheSamePage() {
  auto *helpMenu = window->findChild<QMenu *>(QStringLiteral("helpMenu"));
  QVERIFY(helpMenu != nullptr);
  QAction *helpAction = nullptr;
  for (QAction *action : helpMenu->actions())
    if (action->shortcut() == QKeySequence(Qt::Key_F1))
      helpAction = action;
  QVERIFY(helpAction != nullptr);
  helpAction->trigger();
  LabHelp *help = shownHelp(*window);
  QVERIFY(help != nullptr);
  QVERIFY(!libraryHelpIsOpen());

  help->close();
  QPushButton *button = window->sidePanel()->helpButton();
  QVERIFY(button->isVisible());
  QTest::mouseClick(button, Qt::LeftButton);
  QCOMPARE(shownHelp(*window), help);
  QVERIFY(!libraryHelpIsOpen());
}

void LabHelpTest::pageHasItsSectionsInOrder() {
  LabHelp help;
  const auto found = headedSections(help.browser()->document());
  QStringList headings;
  for (const auto &section : found)
    headings << section.first;
  QCOMPARE(headings, sections);
  for (const auto &section : found)
    QVERIFY2(section.second.simplified().size() > 40, qPrintable(section.first));
  // Where the view and its plots are read, each thing seen has its words.
  const QString reading = found[3].second;
  for (const char *thing : {"Strips", "grey", "Markers", "Dots", "Readouts", "Plots"})
    QVERIFY2(reading.contains(QLatin1String(thing)), thing);
}

// Every key the window binds appears in the page's table of keys, so that
// the page cannot fall behind the window.
void LabHelpTest::keysSectionNamesEveryKeyOfTheWindow() {
  LabHelp help;
  const auto found = headedSections(help.browser()->document());
  QCOMPARE(found.last().first, sections.last());
  const QString keys = found.last().second;
  int bound = 0;
  for (const QAction *action : window->findChildren<QAction *>()) {
    for (const QKeySequence &shortcut : action->shortcuts()) {
      ++bound;
      const QString text = shortcut.toString(QKeySequence::NativeText);
      QVERIFY2(keys.contains(text), qPrintable(text + QStringLiteral(" (") + action->text() +
                                               QStringLiteral(") is not in the page")));
    }
  }
  QVERIFY2(bound > 0, "the window binds keys");
}

// The side panel's buttons, the transport bar's labelled fields and its
// playback modes are each explained under the names the window gives them.
void LabHelpTest::controlsSectionNamesEveryButtonAndPlaybackSetting() {
  LabHelp help;
  const auto found = headedSections(help.browser()->document());
  const int at = sections.indexOf(QStringLiteral("The controls"));
  QCOMPARE(found.value(at).first, sections.value(at));
  const QString controls = found.value(at).second;
  QStringList names;
  for (const QPushButton *button : window->sidePanel()->findChildren<QPushButton *>())
    names << button->text();
  TransportBar *bar = window->transportBar();
  names << bar->playButton()->text();
  for (const QLabel *label : bar->findChildren<QLabel *>())
    names << label->text();
  for (int k = 0; k < bar->playbackMode()->count(); ++k)
    names << bar->playbackMode()->itemText(k);
  QVERIFY(names.contains(QStringLiteral("Fit view")));
  for (QString name : names) {
    name.remove(QLatin1Char('&'));
    QVERIFY2(controls.contains(name), qPrintable(name + QStringLiteral(" is not in the page")));
  }
}

QTEST_MAIN(LabHelpTest)
#include "tst_labhelp.moc"
