// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The control column at the scale factor of the screen's resolution, with
// the program's scaling: every text fits its widget, titles stay above
// their buttons, and the window's minimum width keeps the column whole.
// Run once per resolution: QT_FONT_DPI stands in for the screen's.
#include "tests/classic/shownwindow.h"
#include "tests/support/uiactions.h"

#include "desktop/highdpi.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QTest>

namespace {

QString describe(const QRect &r) {
  return QStringLiteral("%1 x %2 at (%3, %4)").arg(r.width()).arg(r.height()).arg(r.x()).arg(r.y());
}

// Where a button's style puts its text.
QRect textArea(QAbstractButton *button) {
  QStyleOptionButton option;
  option.initFrom(button);
  option.text = button->text();
  const QStyle::SubElement element = qobject_cast<QRadioButton *>(button) ? QStyle::SE_RadioButtonContents
                                     : qobject_cast<QCheckBox *>(button)  ? QStyle::SE_CheckBoxContents
                                                                          : QStyle::SE_PushButtonContents;
  return button->style()->subElementRect(element, &option, button);
}

// The text's advance and the font's line height inside the area.
void checkTextFits(const QWidget *widget, const QString &text, const QRect &area) {
  const QFontMetrics metrics = widget->fontMetrics();
  const QSize needed(metrics.horizontalAdvance(text), metrics.height());
  QVERIFY2(needed.width() <= area.width() && needed.height() <= area.height(),
           qPrintable(QStringLiteral("\"%1\" in %2 needs %3 x %4, has %5")
                          .arg(text, widget->objectName())
                          .arg(needed.width())
                          .arg(needed.height())
                          .arg(describe(area))));
}

// A group box's title lies inside the box and above every child of it.
void checkTitleFits(QGroupBox *box) {
  QStyleOptionGroupBox option;
  option.initFrom(box);
  option.text = box->title();
  option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
  option.textAlignment = box->alignment();
  const QRect title = box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box);
  checkTextFits(box, box->title(), title);
  QVERIFY2(title.right() < box->width(), qPrintable(box->objectName() + ": " + describe(title)));
  for (const QWidget *child : box->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
    QVERIFY2(title.bottom() < child->y(), qPrintable(QStringLiteral("%1's title %2 over %3")
                                                         .arg(box->objectName(), describe(title),
                                                              child->objectName())));
}

}  // namespace

class HighDpiTest : public QObject {
  Q_OBJECT

private Q_SLOTS:
  void initTestCase();
  void cleanupTestCase();
  void windowTakesTheScreensFactor();
  void everyTextOfTheColumnFits();
  void everyStatusTextFits();
  void minimumWidthKeepsTheColumnWhole();

private:
  ShownWindow *shown = nullptr;
};

void HighDpiTest::initTestCase() { shown = new ShownWindow(); }

void HighDpiTest::cleanupTestCase() { delete shown; }

// The factor is the resolution over 96, unrounded: rounded, 1.25 would
// become 1 with fonts a quarter larger, and 1.5 would become 2.
void HighDpiTest::windowTakesTheScreensFactor() {
  const QByteArray dpi = qgetenv("QT_FONT_DPI");
  const qreal expected = dpi.isEmpty() ? 1.0 : dpi.toInt() / 96.0;
  QCOMPARE(shown->window->devicePixelRatioF(), expected);
  QCOMPARE(shown->window->logicalDpiX(), 96);
}

void HighDpiTest::everyTextOfTheColumnFits() {
  ViewerInterface &w = *shown->window;
  for (QGroupBox *box : {w.GroupBox1, w.ButtonGroup1, w.ButtonGroup2, w.ButtonGroup3})
    checkTitleFits(box);
  for (QAbstractButton *button : w.GroupBox1->findChildren<QAbstractButton *>())
    checkTextFits(button, button->text(), textArea(button));
  checkTextFits(w.TextLabel1, w.TextLabel1->text(), w.TextLabel1->contentsRect());
}

// Each control's status text, as the viewer sends it, fits the label.
void HighDpiTest::everyStatusTextFits() {
  ViewerInterface &w = *shown->window;
  const auto check = [&] { checkTextFits(w.TextLabel1, w.TextLabel1->text(), w.TextLabel1->contentsRect()); };
  QCOMPARE(w.TextLabel1->text(), QStringLiteral("Init"));
  check();
  for (QAbstractButton *button : std::initializer_list<QAbstractButton *>{
           w.RadioButton2, w.RadioButton3, w.RadioButton1, w.CheckBox1, w.CheckBox2,
           w.CheckBox3, w.CheckBox4, w.CheckBox8, w.CheckBox8}) {
    UiActions::clickIndicator(button);
    check();
  }
  w.Slider1->setValue(100);
  QCOMPARE(w.TextLabel1->text(), QStringLiteral("Change Alpha"));
  check();
}

void HighDpiTest::minimumWidthKeepsTheColumnWhole() {
  ViewerInterface &w = *shown->window;
  w.resize(1, 1);
  QTRY_COMPARE(w.size(), w.minimumSize());
  QCoreApplication::processEvents();
  for (const QWidget *child : w.GroupBox1->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
    QVERIFY2(child->geometry().right() < w.GroupBox1->width(),
             qPrintable(QStringLiteral("%1 at %2 in a box %3 wide")
                            .arg(child->objectName(), describe(child->geometry()))
                            .arg(w.GroupBox1->width())));
}

int main(int argc, char **argv) {
  HighDpi::enableScaling();
  QApplication application(argc, argv);
  HighDpiTest test;
  QTEST_SET_MAIN_SOURCE_PATH
  return QTest::qExec(&test, argc, argv);
}

#include "tst_highdpi.moc"
