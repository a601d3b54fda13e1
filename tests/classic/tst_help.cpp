// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The help page: its pieces in order, the same in every state, shown by
// the library's help window from the "Help" button and the H key.
#include "tests/classic/shownwindow.h"
#include "tests/support/uiactions.h"

#include "points/selectablething.h"

#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>

namespace {

// Keeps the expected help page as an ordered list of HTML fragments and holds the viewer's
// helpString() against it. One test checks the text on a bare viewer, one checks that switching
// curve, mode, alpha and selection leaves it alone, and one opens the help window by button and by
// key. The fragments are joined with nothing between them, so their order, spaces and line breaks
// all count.
const char *const documented[] = {
    "<h1>Corvelin 1</h1>",
    "<h2>General mouse manipulation</h2>",
    "<b>hold mouse right</b> translates view point<br>",
    "<b>hold mouse left</b> rotates view point around world center<br>",
    "<b>Shift + left clic</b> Selects/unselects points<br>",
    "Multiple selections are allowed<br>",
    "Shift + clic in empty space unselects all<br>",
    "<b>Ctrl key + hold mouse right</b> translates selection<br>",
    "<b>Ctrl key + hold mouse left</b> rotates selection around selection center<br>",
    "<b>Mouse wheel up</b> unzooms<br>",
    "<b>Mouse wheel down</b> zooms<br><br>",
    "<h2>Interface elements</h2>",
    "<b>Pick Curve</b> picks a curve to be parameterized<br>",
    "<b>View param</b> selects different parameterizations of this curve (multiple selection possible)<br>",
    "<b>Other :</b><br>",
    "<b>Ticks</b> toggles the display of ticks placed on reference zones of the parametric space<br>",
    "<b>Make 2D</b> projects all points on the Z=0 plane<br>",
    "<b>       </b> makes camera orthographic<br>",
    "<b>       </b> forbids camera rotations<br>",
    "<b>       </b> forbids manipulated frame rotations<br>",
    "<b>Help</b> :)<br><br>",
    "<h2>Key elements</h2>",
    "<b>A key</b> toggles display of world axes<br>",
    "<b>G key</b> toggles display of reference grid<br>",
    "<b>Z key</b> switches to ZBuffer display<br>",
    "<b>Ctrl + F</b> toggles full screen<br>",
    "<b>H key</b> opens help window<br><br><br><br>",
};

using UiActions::helpWindow;

}  // namespace

class HelpTest : public QObject {
  Q_OBJECT

private Q_SLOTS:
  void pageIsThePiecesThenOneItalicCredit();
  void pageIsTheSameInEveryState();
  void helpButtonAndHKeyShowThePage();
};

void HelpTest::pageIsThePiecesThenOneItalicCredit() {
  JViewer viewer;  // the page needs no GL context
  const QString page = viewer.helpString();
  QString expected;
  for (const char *piece : documented)
    expected += QString::fromLatin1(piece);
  // The page goes on after the documented pieces, so only its beginning is compared. Passing here
  // also makes the cut at expected.size() below land exactly where the credit starts.
  QVERIFY(page.startsWith(expected));
  const QString credit = page.mid(expected.size());
  // Between the italic tags the pattern takes at least one character and no angle bracket or
  // newline, so an empty credit, a nested tag or a second italic element fails.
  QVERIFY2(QRegularExpression(QStringLiteral("^<i>[^<>\\n]+</i>$")).match(credit).hasMatch(),
           qPrintable(credit));
  QVERIFY(page.contains(QStringLiteral("<b>       </b> forbids camera rotations<br>")));
}

void HelpTest::pageIsTheSameInEveryState() {
  ShownWindow shown;
  const QString first = shown.viewer->helpString();
  shown.viewer->S_ToggleCurve3(true);
  shown.viewer->S_Make2D();
  shown.viewer->S_SetAlpha(77);
  shown.viewer->things[0]->selected = true;
  QCOMPARE(shown.viewer->helpString(), first);
}

void HelpTest::helpButtonAndHKeyShowThePage() {
  ShownWindow shown;
  const QString page = shown.viewer->helpString();
  // Gives an empty string when there is no help window or its first tab is not a QTextEdit, so
  // either case shows up as a failed comparison and not as a null dereference.
  auto shownText = [] {
    QTabWidget *tabs = helpWindow();
    auto *edit = tabs ? qobject_cast<QTextEdit *>(tabs->widget(0)) : nullptr;
    return edit ? edit->toPlainText() : QString();
  };
  // The page goes through the same HTML to plain text conversion as the window's own text, so
  // dropped tags and collapsed spaces are equal on both sides.
  QTextEdit reference;
  reference.setHtml(page);

  QTest::mouseClick(shown.window->PushButton1, Qt::LeftButton);
  QTRY_VERIFY(helpWindow() != nullptr);
  QCOMPARE(shownText(), reference.toPlainText());
  helpWindow()->close();
  // The first window has to be gone before the key is pressed, or the next wait would succeed on
  // the window that the button opened.
  QTRY_VERIFY(helpWindow() == nullptr);

  shown.viewer->setFocus();
  QTest::keyClick(shown.viewer, Qt::Key_H);
  QTRY_VERIFY(helpWindow() != nullptr);
  QCOMPARE(shownText(), reference.toPlainText());
  helpWindow()->close();
}

QTEST_MAIN(HelpTest)
#include "tst_help.moc"
