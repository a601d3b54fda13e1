// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The main window: widget tree, layouts, pictures, wiring to the viewer.
#include "tests/classic/shownwindow.h"
#include "tests/support/uiactions.h"

#include "app/quitonclose.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QSignalSpy>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

namespace {

using UiActions::helpWindow;

// The legend's pixel rule, worked out here on its own.
QRgb expectedLegendPixel(int x, int y) {
  const QRgb white = qRgb(255, 255, 255);
  // The border columns are tested before the rows, so they are white from top to bottom, the grey
  // rows included.
  if (x == 0 || x == 558)
    return white;
  // Three bands of nine rows each. Rows 0, 10, 11, 21 and 22 belong to none of them and come out
  // grey.
  const bool bandRow = (y >= 1 && y <= 9) || (y >= 12 && y <= 20) || (y >= 23 && y <= 31);
  if (!bandRow)
    return qRgb(0xc8, 0xc8, 0xd2);
  // Three white gaps of 23 columns cut the bands. The grey rows run through them unbroken, because
  // those have already returned above.
  if ((x >= 123 && x <= 145) || (x >= 268 && x <= 290) || (x >= 412 && x <= 434))
    return white;
  // A ramp over x, rounded to the nearest whole number by adding 0.5 before the floor. At x = 1 it
  // is 255 * 10.4 / 576.3 = 4.60, so 5; at x = 557 it is 250.62, so 251. Within the picture it
  // therefore fits a colour byte.
  const int c = static_cast<int>(std::floor(255.0 * (x + 9.4) / 576.3 + 0.5));
  // Only band rows get this far, so testing the upper limit is enough to tell the bands apart.
  // Each band holds a different channel at 128 and lets the other two follow the ramp.
  if (y <= 9)
    return qRgb(c, 128, c);
  if (y <= 20)
    return qRgb(c, c, 128);
  return qRgb(128, c, c);
}

}  // namespace

// Each test builds its own window, so no state passes from one to the next and any of them can be
// run alone. Tests of construction use a bare ViewerInterface; those that click, type, resize or
// read the running viewer go through ShownWindow.
class WindowTest : public QObject {
  Q_OBJECT

private Q_SLOTS:
  void beforeShowTheLabelReadsItsOwnNameAndNoSlotRan();
  void widgetTree_data();
  void widgetTree();
  void layoutsAndSizes();
  void controlsStartInStepWithTheViewer();
  void viewerHasTheFocusAtStartAndTabFollowsCreation();
  void legendFollowsItsPixelRule();
  void logoIsCompiledIn();
  void curveButtonsAreExclusiveAndReport();
  void checkBoxesDriveTheirSlots();
  void sliderDragCallsSetAlphaTwicePerStep();
  void sliderKeyStepCallsSetAlphaOnce();
  void force2DCallsMake2DOnEveryClick();
  void resizingKeepsTheControlColumnWhole();
  void closingTheWindowEndsTheLoopWhileHelpIsOpen();
};

// Pins the state between construction and the first show: the label's text is still its object
// name and the viewer's first entry is null. Once shown, the status reads "Init" instead, as
// controlsStartInStepWithTheViewer checks.
void WindowTest::beforeShowTheLabelReadsItsOwnNameAndNoSlotRan() {
  ViewerInterface window;
  QCOMPARE(window.objectName(), QStringLiteral("ViewerInterface"));
  QCOMPARE(window.TextLabel1->text(), QStringLiteral("TextLabel1"));
  QCOMPARE(window.JViewer2->things[0], nullptr);
  QCOMPARE(window.size(), QSize(1274, 730));
  QCOMPARE(window.windowTitle(), QStringLiteral("QGLViewer interface"));
  // Qt sets this attribute when a widget is given an icon of its own, so a clear flag shows that
  // none was set on the window.
  QVERIFY(!window.testAttribute(Qt::WA_SetWindowIcon));

  ViewerInterface named(nullptr, "Other");
  QCOMPARE(named.objectName(), QStringLiteral("Other"));
}

// Qt Test pairs this with widgetTree by the _data suffix and runs widgetTree once for each row.
// The row's tag is also the object name that is looked up there, so a renamed widget needs its row
// renamed too.
void WindowTest::widgetTree_data() {
  QTest::addColumn<QString>("className");
  QTest::addColumn<QString>("parentName");
  QTest::addColumn<QRect>("place");
  QTest::addColumn<QString>("text");

  // A default QRect is not valid, which widgetTree takes as "do not compare". It marks the widgets
  // whose place comes from a layout and so depends on the window's size and the style.
  const QRect none;
  auto row = [&](const char *name, const char *cls, const char *parent, QRect place, const char *text) {
    QTest::newRow(name) << QString(cls) << QString(parent) << place << QString(text);
  };
  row("GroupBox1", "QGroupBox", "ViewerInterface", none, ":)");
  row("PixmapLabel1", "QLabel", "GroupBox1", QRect(10, 20, 140, 70), "");
  row("ButtonGroup1", "QGroupBox", "GroupBox1", QRect(10, 110, 110, 110), "Pick curve");
  row("RadioButton2", "QRadioButton", "ButtonGroup1", QRect(10, 50, 90, 20), "Loop");
  row("RadioButton3", "QRadioButton", "ButtonGroup1", QRect(10, 80, 90, 20), "3D Helix");
  row("RadioButton1", "QRadioButton", "ButtonGroup1", QRect(10, 21, 90, 20), "Line");
  row("ButtonGroup2", "QGroupBox", "GroupBox1", QRect(10, 230, 110, 110), "View Param");
  row("CheckBox2", "QCheckBox", "ButtonGroup2", QRect(10, 50, 90, 20), "Accel");
  row("CheckBox3", "QCheckBox", "ButtonGroup2", QRect(10, 80, 90, 20), "Decel");
  row("CheckBox1", "QCheckBox", "ButtonGroup2", QRect(10, 20, 90, 20), "1");
  row("ButtonGroup3", "QGroupBox", "GroupBox1", QRect(9, 350, 110, 110), "Other options");
  row("PushButton1", "QPushButton", "ButtonGroup3", QRect(10, 69, 80, 30), "Help");
  row("CheckBox4", "QCheckBox", "ButtonGroup3", QRect(10, 20, 91, 21), "Ticks");
  row("CheckBox8", "QCheckBox", "ButtonGroup3", QRect(10, 39, 81, 21), "Force2D");
  row("TextLabel1", "QLabel", "GroupBox1", QRect(10, 490, 140, 40), "TextLabel1");
  row("Frame3", "QFrame", "ViewerInterface", none, "");
  row("JViewer2", "JViewer", "Frame3", none, "");
  row("Slider1", "QSlider", "Frame3", none, "");
  row("PixmapLabel1_2", "QLabel", "Frame3", none, "");
}

void WindowTest::widgetTree() {
  QFETCH(QString, className);
  QFETCH(QString, parentName);
  QFETCH(QRect, place);
  QFETCH(QString, text);

  ViewerInterface window;
  // The search goes through all descendants, so the parent's name has to be compared separately to
  // pin the depth. A failed QVERIFY returns from the test, which keeps the lines below from using
  // a null pointer.
  auto *widget = window.findChild<QWidget *>(QString::fromLatin1(QTest::currentDataTag()));
  QVERIFY(widget);
  // The meta-object gives the most derived class that has Q_OBJECT, so a subclass put in place of
  // a plain Qt widget would fail here, though findChild accepts it.
  QCOMPARE(QString(widget->metaObject()->className()), className);
  QCOMPARE(widget->parentWidget()->objectName(), parentName);
  if (place.isValid())
    QCOMPARE(widget->geometry(), place);
  // Radio buttons, check boxes and push buttons share the QAbstractButton branch. The text column
  // is not compared for the frame, the viewer, the slider or a label that holds a picture; their
  // rows just leave it empty.
  if (auto *box = qobject_cast<QGroupBox *>(widget))
    QCOMPARE(box->title(), text);
  else if (auto *button = qobject_cast<QAbstractButton *>(widget))
    QCOMPARE(button->text(), text);
  else if (auto *label = qobject_cast<QLabel *>(widget); label && label->pixmap(Qt::ReturnByValue).isNull())
    QCOMPARE(label->text(), text);
}

void WindowTest::layoutsAndSizes() {
  ViewerInterface window;
  QCOMPARE(window.layout(), window.windowLayout);
  QCOMPARE(window.windowLayout->spacing(), 6);
  QCOMPARE(window.windowLayout->contentsMargins(), QMargins(11, 11, 11, 11));
  // The count matters as much as the items: it rules out a spacer or another widget besides the
  // two compared next.
  QCOMPARE(window.windowLayout->count(), 2);
  QCOMPARE(window.windowLayout->itemAt(0)->widget(), window.GroupBox1);
  QCOMPARE(window.windowLayout->itemAt(1)->widget(), window.Frame3);

  QCOMPARE(window.Frame3->layout(), window.frameLayout);
  QCOMPARE(window.frameLayout->spacing(), 6);
  QCOMPARE(window.frameLayout->contentsMargins(), QMargins(11, 11, 11, 11));
  QCOMPARE(window.frameLayout->count(), 3);
  QCOMPARE(window.frameLayout->itemAt(0)->widget(), static_cast<QWidget *>(window.JViewer2));
  QCOMPARE(window.frameLayout->itemAt(1)->widget(), window.Slider1);
  QCOMPARE(window.frameLayout->itemAt(2)->widget(), window.PixmapLabel1_2);
  // With no stretch anywhere, the space is shared out by size policies and size limits alone. The
  // casts give the braced list a single element type.
  for (QBoxLayout *layout : {static_cast<QBoxLayout *>(window.windowLayout),
                             static_cast<QBoxLayout *>(window.frameLayout)})
    for (int i = 0; i < layout->count(); ++i)
      QCOMPARE(layout->stretch(i), 0);

  // Without a layout the box's children stay at the fixed places listed in widgetTree_data,
  // whatever size the box gets. resizingKeepsTheControlColumnWhole relies on this.
  QCOMPARE(window.GroupBox1->layout(), nullptr);
  QCOMPARE(window.GroupBox1->minimumSize(), QSize(100, 100));
  QCOMPARE(window.GroupBox1->maximumSize(), QSize(220, 32767));
  QCOMPARE(window.Frame3->frameShape(), QFrame::StyledPanel);
  QCOMPARE(window.Frame3->frameShadow(), QFrame::Raised);

  QCOMPARE(window.Slider1->orientation(), Qt::Horizontal);
  QCOMPARE(window.Slider1->minimum(), 0);
  // The maximum sets the scale of alpha: value 1 gives 0.005 and value 200 gives 1.0, as the two
  // slider tests check. Changing the range changes both.
  QCOMPARE(window.Slider1->maximum(), 200);
  QCOMPARE(window.Slider1->minimumSize(), QSize(0, 60));
  QCOMPARE(window.Slider1->sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
  QCOMPARE(window.Slider1->sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
  // With tracking on, valueChanged comes during the drag and not only on release.
  // sliderDragCallsSetAlphaTwicePerStep counts on that.
  QVERIFY(window.Slider1->hasTracking());

  QCOMPARE(window.PixmapLabel1_2->maximumSize(), QSize(32767, 50));
  QCOMPARE(window.PixmapLabel1_2->sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
  QCOMPARE(window.PixmapLabel1_2->sizePolicy().verticalPolicy(), QSizePolicy::Minimum);
  QVERIFY(window.PixmapLabel1_2->hasScaledContents());
  QVERIFY(window.PixmapLabel1->hasScaledContents());
}

void WindowTest::controlsStartInStepWithTheViewer() {
  ShownWindow shown;
  ViewerInterface &w = *shown.window;
  QCOMPARE(shown.status(), QStringLiteral("Init"));
  QVERIFY(w.RadioButton1->isChecked());
  QVERIFY(!w.RadioButton2->isChecked());
  QVERIFY(!w.RadioButton3->isChecked());
  QCOMPARE(shown.viewer->curve, 1);
  // Each check covers a box and the viewer's field together, because the two hold separate copies
  // of the state and must already agree before the first click.
  QVERIFY(w.CheckBox1->isChecked() && shown.viewer->showParam1);
  QVERIFY(!w.CheckBox2->isChecked() && !shown.viewer->showParam2);
  QVERIFY(!w.CheckBox3->isChecked() && !shown.viewer->showParam3);
  QVERIFY(!w.CheckBox8->isChecked() && !shown.viewer->planar);
  QCOMPARE(w.Slider1->value(), 0);
  QCOMPARE(shown.viewer->alpha, 0.0f);
  // The one exception: ticks are shown while the box is off.
  QVERIFY(!w.CheckBox4->isChecked());
  QVERIFY(shown.viewer->showTicks);
}

// The viewer's keys act at once; Tab still walks the controls in the order
// they were made.
void WindowTest::viewerHasTheFocusAtStartAndTabFollowsCreation() {
  ShownWindow shown;
  // A window remembers its focus widget even while inactive, but QApplication::focusWidget() names
  // one only in the active window. Hence one check before the activation and one after it.
  QCOMPARE(shown.window->focusWidget(), static_cast<QWidget *>(shown.viewer));
  // There is no window manager here to activate the window.
  shown.window->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(shown.window));
  QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(shown.viewer));
  QStringList chain;
  // The focus chain is a ring, so the walk ends when it comes back to the window. Widgets that Tab
  // cannot reach, such as the labels, are in the ring too and are filtered out by their policy.
  for (QWidget *w = shown.window->nextInFocusChain(); w != shown.window; w = w->nextInFocusChain())
    if (w->focusPolicy() & Qt::TabFocus)
      chain << w->objectName();
  // The order is that of construction, not of the numbers in the names: RadioButton2 and
  // RadioButton3 come before RadioButton1. Creating the widgets in another order breaks this list.
  const QStringList created{"RadioButton2", "RadioButton3", "RadioButton1", "CheckBox2", "CheckBox3", "CheckBox1",
                            "PushButton1",  "CheckBox4",    "CheckBox8",    "JViewer2",  "Slider1"};
  QCOMPARE(chain, created);
  // Slider1 follows JViewer2 in the list above. The step works only if the viewer leaves the Tab
  // key to Qt instead of using it up.
  QTest::keyClick(shown.viewer, Qt::Key_Tab);
  QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(shown.window->Slider1));
}

void WindowTest::legendFollowsItsPixelRule() {
  ViewerInterface window;
  const QImage legend = window.PixmapLabel1_2->pixmap(Qt::ReturnByValue).toImage();
  QCOMPARE(legend.size(), QSize(559, 32));
  // A format with an alpha channel is accepted as long as it is opaque. The shift binds tighter
  // than the comparison, so this tests the top byte of the corner pixel.
  QVERIFY(!legend.hasAlphaChannel() || legend.convertToFormat(QImage::Format_ARGB32).pixel(0, 0) >> 24 == 255);
  QSet<QRgb> colours;
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 559; ++x) {
      const QRgb actual = legend.pixel(x, y);
      QCOMPARE(qAlpha(actual), 255);
      // The expected colours come from qRgb, which sets alpha to 255, so the alpha bits are set
      // here as well before comparing.
      if ((actual | 0xff000000) != expectedLegendPixel(x, y)) {
        QFAIL(qPrintable(QStringLiteral("pixel (%1, %2) is %3, not %4")
                             .arg(x).arg(y).arg(actual & 0xffffff, 6, 16)
                             .arg(expectedLegendPixel(x, y) & 0xffffff, 6, 16)));
      }
      colours.insert(actual | 0xff000000);
    }
  }
  // The columns outside the gaps give the ramp values 5 to 58, 69 to 122, 133 to 186 and 197 to
  // 251, which is 54 + 54 + 54 + 55 = 217. Three bands make 651, and white and grey bring it to
  // 653. The value 128, at which the bands would share a colour, falls inside the middle gap.
  QCOMPARE(colours.size(), 653);
  // One fixed sample from each band, independent of expectedLegendPixel: the first column after
  // the border, the last one before it, and the first one after a gap.
  QCOMPARE(legend.pixel(1, 15) | 0xff000000, qRgb(5, 5, 128));
  QCOMPARE(legend.pixel(557, 5) | 0xff000000, qRgb(251, 128, 251));
  QCOMPARE(legend.pixel(146, 27) | 0xff000000, qRgb(128, 69, 69));
}

void WindowTest::logoIsCompiledIn() {
  ViewerInterface window;
  // Converting to one known format makes the alpha and colour checks independent of how the
  // platform stores the pixmap. A picture that failed to load would be null and fail on its size.
  const QImage logo = window.PixmapLabel1->pixmap(Qt::ReturnByValue).toImage().convertToFormat(QImage::Format_ARGB32);
  QCOMPARE(logo.size(), QSize(200, 96));
  QSet<QRgb> colours;
  for (int y = 0; y < logo.height(); ++y)
    for (int x = 0; x < logo.width(); ++x) {
      QCOMPARE(qAlpha(logo.pixel(x, y)), 255);
      colours.insert(logo.pixel(x, y));
    }
  QCOMPARE(colours.size(), 665);
}

void WindowTest::curveButtonsAreExclusiveAndReport() {
  ShownWindow shown;
  ViewerInterface &w = *shown.window;
  // The spy is made after the window is shown, so texts sent earlier, such as "Init", are not in
  // its counts.
  QSignalSpy status(shown.viewer, &JViewer::DisplayQstring);

  QTest::mouseClick(w.RadioButton2, Qt::LeftButton);
  QVERIFY(w.RadioButton2->isChecked());
  QVERIFY(!w.RadioButton1->isChecked());
  QCOMPARE(shown.viewer->curve, 2);
  // S_ToggleCurve1(false) says nothing: one text only.
  QCOMPARE(status.count(), 1);
  QCOMPARE(shown.status(), QStringLiteral("S_ToggleCurve2"));

  // The button that is on stays on and sends nothing.
  QTest::mouseClick(w.RadioButton2, Qt::LeftButton);
  QVERIFY(w.RadioButton2->isChecked());
  QCOMPARE(status.count(), 1);

  QTest::mouseClick(w.RadioButton3, Qt::LeftButton);
  QCOMPARE(shown.viewer->curve, 3);
  QCOMPARE(shown.status(), QStringLiteral("S_ToggleCurve3"));
  QTest::mouseClick(w.RadioButton1, Qt::LeftButton);
  QCOMPARE(shown.viewer->curve, 1);
  QCOMPARE(shown.status(), QStringLiteral("S_ToggleCurve1"));
  // One from the first click, none from the repeated one, and one from each of the last two. A
  // change of curve toggles two buttons but sends one text.
  QCOMPARE(status.count(), 3);
  const int on = int(w.RadioButton1->isChecked()) + int(w.RadioButton2->isChecked()) +
                 int(w.RadioButton3->isChecked());
  QCOMPARE(on, 1);
}

void WindowTest::checkBoxesDriveTheirSlots() {
  ShownWindow shown;
  ViewerInterface &w = *shown.window;
  struct Case {
    QCheckBox *box;
    // A pointer to member lets one loop read a different viewer field for each box.
    bool JViewer::*field;
    const char *text;
  } cases[] = {{w.CheckBox1, &JViewer::showParam1, "S_ToggleParam1"},
               {w.CheckBox2, &JViewer::showParam2, "S_ToggleParam2"},
               {w.CheckBox3, &JViewer::showParam3, "S_ToggleParam3"}};
  for (const Case &c : cases) {
    // Two clicks cover both directions. CheckBox1 starts on and the other two off, so the field is
    // compared with the box and not with a fixed value.
    for (int click = 0; click < 2; ++click) {
      UiActions::clickIndicator(c.box);
      QCOMPARE(shown.viewer->*c.field, c.box->isChecked());
      QCOMPARE(shown.status(), QString(c.text));
    }
  }
  // Ticks: every change inverts, so the zones show while the box is off.
  UiActions::clickIndicator(w.CheckBox4);
  QVERIFY(w.CheckBox4->isChecked());
  QVERIFY(!shown.viewer->showTicks);
  QCOMPARE(shown.status(), QStringLiteral("S_ToggleTicks"));
  UiActions::clickIndicator(w.CheckBox4);
  QVERIFY(shown.viewer->showTicks);
}

void WindowTest::sliderDragCallsSetAlphaTwicePerStep() {
  ShownWindow shown;
  QSlider *slider = shown.window->Slider1;
  QSignalSpy status(shown.viewer, &JViewer::DisplayQstring);
  QSignalSpy moved(slider, &QSlider::sliderMoved);

  QStyleOptionSlider option;
  // initFrom copies only what all widgets have in common. The range, position and orientation must
  // be filled in by hand, or the style would work out the handle's place for another slider.
  option.initFrom(slider);
  option.minimum = slider->minimum();
  option.maximum = slider->maximum();
  option.sliderPosition = slider->value();
  option.orientation = Qt::Horizontal;
  const QPoint handle =
      slider->style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, slider).center();
  // The press has to land on the handle: only then does the following move drag it, whereas a
  // press on the groove is handled as a jump or a page step.
  QTest::mousePress(slider, Qt::LeftButton, {}, handle);
  // The event names no changed button but reports the left one as held, as a real drag does. Its
  // target lies 50 pixels beyond the right edge, so the value is limited to the maximum and a
  // single move makes exactly one step.
  QMouseEvent move(QEvent::MouseMove, QPointF(slider->width() + 50, handle.y()), Qt::NoButton,
                   Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(slider, &move);
  QTest::mouseRelease(slider, Qt::LeftButton, {}, QPoint(slider->width() + 50, handle.y()));

  QCOMPARE(slider->value(), 200);
  QCOMPARE(moved.count(), 1);
  QCOMPARE(status.count(), 2);  // sliderMoved and valueChanged, same value
  QCOMPARE(shown.status(), QStringLiteral("Change Alpha"));
  QCOMPARE(shown.viewer->alpha, 1.0f);
}

void WindowTest::sliderKeyStepCallsSetAlphaOnce() {
  ShownWindow shown;
  QSlider *slider = shown.window->Slider1;
  QSignalSpy status(shown.viewer, &JViewer::DisplayQstring);
  slider->setFocus();
  // A key changes the value without a drag, so sliderMoved stays silent and only valueChanged
  // reaches the viewer: one text instead of two.
  QTest::keyClick(slider, Qt::Key_Right);
  QCOMPARE(slider->value(), 1);
  QCOMPARE(status.count(), 1);
  QCOMPARE(shown.viewer->alpha, static_cast<float>(0.005));
  QTest::keyClick(slider, Qt::Key_End);
  QCOMPARE(shown.viewer->alpha, 1.0f);
}

// The status text names the new state here, unlike the parameter boxes, which send the same text
// for on and off. Both directions are therefore checked along with the viewer's field.
void WindowTest::force2DCallsMake2DOnEveryClick() {
  ShownWindow shown;
  QCheckBox *box = shown.window->CheckBox8;
  UiActions::clickIndicator(box);
  QVERIFY(box->isChecked());
  QVERIFY(shown.viewer->planar);
  QCOMPARE(shown.status(), QStringLiteral("2D mode ON"));
  UiActions::clickIndicator(box);
  QVERIFY(!box->isChecked());
  QVERIFY(!shown.viewer->planar);
  QCOMPARE(shown.status(), QStringLiteral("2D mode OFF"));
}

void WindowTest::resizingKeepsTheControlColumnWhole() {
  ShownWindow shown;
  ViewerInterface &w = *shown.window;
  for (const QSize size : {QSize(1274, 730), QSize(800, 400), QSize(1500, 900)}) {
    w.resize(size);
    // The window does not go below its minimum size, so a requested width or height smaller than
    // that is expected to come out raised to it.
    QTRY_COMPARE(w.size(), size.expandedTo(w.minimumSize()));
    // The children's places are read below, so pending layout events have to be handled first.
    QCoreApplication::processEvents();
    // 150 is the right edge of the widest children, 10 + 140 for the logo and the status label. A
    // narrower box would cut them off.
    QVERIFY2(w.GroupBox1->width() >= 150, qPrintable(QStringLiteral("%1 at %2x%3").arg(w.GroupBox1->width()).arg(w.width()).arg(w.height())));
    QVERIFY(w.GroupBox1->width() <= 220);
    QCOMPARE(w.TextLabel1->geometry(), QRect(10, 490, 140, 40));
    QCOMPARE(w.Slider1->height(), 60);
    QVERIFY(w.PixmapLabel1_2->height() <= 50);
    QVERIFY(w.JViewer2->height() > 0);
  }
  // Made as small as it goes, the window keeps the box wide enough for its
  // children and nothing in it moves; the lowest controls are clipped.
  w.resize(1, 1);
  QTRY_COMPARE(w.size(), w.minimumSize());
  QVERIFY(w.GroupBox1->width() >= 150);
  QCOMPARE(w.TextLabel1->geometry(), QRect(10, 490, 140, 40));
  QCOMPARE(w.ButtonGroup3->geometry(), QRect(9, 350, 110, 110));
}

void WindowTest::closingTheWindowEndsTheLoopWhileHelpIsOpen() {
  ShownWindow shown;
  QuitOnClose quit(shown.window);
  QTest::mouseClick(shown.window->PushButton1, Qt::LeftButton);
  QTRY_VERIFY(helpWindow() != nullptr);
  // Without a parent the help window is a top-level window in its own right, so Qt's quitting on
  // the last closed window would still wait for it. Ending the loop on the main window's close is
  // what QuitOnClose is tested for.
  QCOMPARE(helpWindow()->parentWidget(), nullptr);

  bool timedOut = false;
  // The close is put off until the loop runs, because a request to quit made before exec() has no
  // effect on it.
  QTimer::singleShot(0, shown.window, [&] { shown.window->close(); });
  QTimer::singleShot(5000, [&] {
    timedOut = true;
    QCoreApplication::exit(1);
  });
  const int code = QCoreApplication::exec();
  QVERIFY(!timedOut);
  QCOMPARE(code, 0);
}

// The macro supplies main() with an application object and runs the slots. Since the Q_OBJECT
// class is defined in a .cpp file, its moc output has to be included after it.
QTEST_MAIN(WindowTest)
#include "tst_window.moc"
