// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/viewerinterface.h"

#include "app/controlcolumn.h"
#include "app/pictures.h"
#include "viewer/jviewer.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QVBoxLayout>

namespace {

// Builds the main window in one constructor and wires its controls to the viewer. The left
// column's widgets are put at fixed rectangles through this helper, while the window itself and
// the right-hand frame use layouts and follow resizing. Starting values are set before
// connectControls() runs, so they send nothing to the viewer, whose own starting state has to
// agree with them. After that, control signals go straight to viewer slots, and one text signal
// comes back to a label.
template <typename Widget>
Widget *placed(QWidget *parent, const char *name, const QRect &place) {
  // The parent owns the widget and deletes it. The rectangle is in the parent's coordinates, so a
  // button inside a group box is placed from that box's corner, not the column's.
  auto *widget = new Widget(parent);
  widget->setObjectName(QString::fromLatin1(name));
  widget->setGeometry(place);
  return widget;
}

// Changes the two size types and keeps the widget's height-for-width flag.
void setSizeTypes(QWidget *widget, QSizePolicy::Policy horizontal,
                  QSizePolicy::Policy vertical) {
  QSizePolicy policy = widget->sizePolicy();
  policy.setHorizontalPolicy(horizontal);
  policy.setVerticalPolicy(vertical);
  widget->setSizePolicy(policy);
}

}  // namespace

ViewerInterface::ViewerInterface(QWidget *parent, const char *name,
                                 Qt::WindowFlags flags)
    : QWidget(parent, flags) {
  const QPixmap logo = Pictures::logo();
  const QPixmap legend = Pictures::legend();
  setObjectName(QString::fromLatin1(name ? name : "ViewerInterface"));
  resize(1274, 730);
  setWindowTitle(tr("QGLViewer interface"));

  windowLayout = new QHBoxLayout(this);
  windowLayout->setSpacing(6);
  windowLayout->setContentsMargins(11, 11, 11, 11);

  // Its width hint comes from the places given below: the leftmost child starts at x = 9 and the
  // rightmost pixel is 10 + 140 - 1 = 149, so it asks for 149 + 1 + 9 = 159, or the box's own
  // minimum if that is larger. Widening a child changes this.
  GroupBox1 = new ControlColumn(this);
  GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
  GroupBox1->setMinimumSize(QSize(100, 100));
  GroupBox1->setMaximumSize(QSize(220, 32767));
  GroupBox1->setTitle(tr(":)"));

  PixmapLabel1 = placed<QLabel>(GroupBox1, "PixmapLabel1", QRect(10, 20, 140, 70));
  PixmapLabel1->setPixmap(logo);
  // Fits the whole 200 x 96 logo into 140 x 70, scaling it by 0.70 across and about 0.73 down;
  // without this it would be cropped.
  PixmapLabel1->setScaledContents(true);

  ButtonGroup1 = placed<QGroupBox>(GroupBox1, "ButtonGroup1", QRect(10, 110, 110, 110));
  ButtonGroup1->setTitle(tr("Pick curve"));
  curveButtons = new QButtonGroup(ButtonGroup1);
  curveButtons->setExclusive(true);
  // Loop and 3D Helix are created before Line, though Line stands on top (y = 21). Reordering
  // these blocks changes the tab order, not the picture.
  RadioButton2 = placed<QRadioButton>(ButtonGroup1, "RadioButton2", QRect(10, 50, 90, 20));
  RadioButton2->setText(tr("Loop"));
  curveButtons->addButton(RadioButton2);
  RadioButton3 = placed<QRadioButton>(ButtonGroup1, "RadioButton3", QRect(10, 80, 90, 20));
  RadioButton3->setText(tr("3D Helix"));
  curveButtons->addButton(RadioButton3);
  RadioButton1 = placed<QRadioButton>(ButtonGroup1, "RadioButton1", QRect(10, 21, 90, 20));
  RadioButton1->setText(tr("Line"));
  curveButtons->addButton(RadioButton1);
  // Nothing is connected yet, so S_ToggleCurve1 is not called for this.
  RadioButton1->setChecked(true);

  ButtonGroup2 = placed<QGroupBox>(GroupBox1, "ButtonGroup2", QRect(10, 230, 110, 110));
  ButtonGroup2->setTitle(tr("View Param"));
  CheckBox2 = placed<QCheckBox>(ButtonGroup2, "CheckBox2", QRect(10, 50, 90, 20));
  CheckBox2->setText(tr("Accel"));
  CheckBox3 = placed<QCheckBox>(ButtonGroup2, "CheckBox3", QRect(10, 80, 90, 20));
  CheckBox3->setText(tr("Decel"));
  CheckBox1 = placed<QCheckBox>(ButtonGroup2, "CheckBox1", QRect(10, 20, 90, 20));
  CheckBox1->setText(tr("1"));
  CheckBox1->setChecked(true);

  ButtonGroup3 = placed<QGroupBox>(GroupBox1, "ButtonGroup3", QRect(9, 350, 110, 110));
  ButtonGroup3->setTitle(tr("Other options"));
  PushButton1 = placed<QPushButton>(ButtonGroup3, "PushButton1", QRect(10, 69, 80, 30));
  PushButton1->setText(tr("Help"));
  CheckBox4 = placed<QCheckBox>(ButtonGroup3, "CheckBox4", QRect(10, 20, 91, 21));
  CheckBox4->setText(tr("Ticks"));
  CheckBox8 = placed<QCheckBox>(ButtonGroup3, "CheckBox8", QRect(10, 39, 81, 21));
  CheckBox8->setText(tr("Force2D"));

  TextLabel1 = placed<QLabel>(GroupBox1, "TextLabel1", QRect(10, 490, 140, 40));
  // Shown until the viewer first emits DisplayQstring, which replaces it.
  TextLabel1->setText(tr("TextLabel1"));
  windowLayout->addWidget(GroupBox1);

  Frame3 = new QFrame(this);
  Frame3->setObjectName(QStringLiteral("Frame3"));
  Frame3->setFrameShape(QFrame::StyledPanel);
  Frame3->setFrameShadow(QFrame::Raised);

  frameLayout = new QVBoxLayout(Frame3);
  frameLayout->setSpacing(6);
  frameLayout->setContentsMargins(11, 11, 11, 11);

  JViewer2 = new JViewer(Frame3, "JViewer2");
  frameLayout->addWidget(JViewer2);

  Slider1 = new QSlider(Frame3);
  Slider1->setObjectName(QStringLiteral("Slider1"));
  setSizeTypes(Slider1, QSizePolicy::Expanding, QSizePolicy::Fixed);
  Slider1->setMinimumSize(QSize(0, 60));
  // With the default minimum of 0, the positions run from 0 to 200 and reach S_SetAlpha unscaled.
  // The frame benchmark's names pair 200 with alpha 1 and 100 with alpha 0.5, so another maximum
  // would change the range the user can reach.
  Slider1->setMaximum(200);
  Slider1->setValue(0);
  // A QSlider starts out vertical. Turning it swaps the size types only while the policy is the
  // default one; the policy set above stays as it is.
  Slider1->setOrientation(Qt::Horizontal);
  frameLayout->addWidget(Slider1);

  PixmapLabel1_2 = new QLabel(Frame3);
  PixmapLabel1_2->setObjectName(QStringLiteral("PixmapLabel1_2"));
  setSizeTypes(PixmapLabel1_2, QSizePolicy::Expanding, QSizePolicy::Minimum);
  PixmapLabel1_2->setMaximumSize(QSize(32767, 50));
  PixmapLabel1_2->setPixmap(legend);
  // The legend stretches with the label and does not keep its proportions: its width follows the
  // frame, its height stops at 50.
  PixmapLabel1_2->setScaledContents(true);
  frameLayout->addWidget(PixmapLabel1_2);

  // Must come before the size hint is read below, or the window's minimum width would leave out
  // the frame.
  windowLayout->addWidget(Frame3);
  // Below the width its layout asks for, the layout takes the missing width
  // from both columns alike, down to the control column's explicit minimum,
  // and cuts the column's children: the window goes no narrower.
  setMinimumWidth(windowLayout->sizeHint().width());

  // The member pointers have no initial values, so this can run only once all the widgets it
  // connects are created.
  connectControls();
  // The viewer's keys act only while it has the focus; the tab order stays
  // the creation order.
  JViewer2->setFocus();
}

ViewerInterface::~ViewerInterface() = default;

void ViewerInterface::connectControls() {
  connect(JViewer2, &JViewer::DisplayQstring, TextLabel1, &QLabel::setText);
  // Changing the curve makes two calls, one for each button that changes: going from Line to Loop
  // sends false to S_ToggleCurve1 and true to S_ToggleCurve2.
  connect(RadioButton1, &QRadioButton::toggled, JViewer2, &JViewer::S_ToggleCurve1);
  connect(RadioButton2, &QRadioButton::toggled, JViewer2, &JViewer::S_ToggleCurve2);
  connect(RadioButton3, &QRadioButton::toggled, JViewer2, &JViewer::S_ToggleCurve3);
  connect(CheckBox1, &QCheckBox::toggled, JViewer2, &JViewer::S_ToggleParam1);
  connect(CheckBox2, &QCheckBox::toggled, JViewer2, &JViewer::S_ToggleParam2);
  connect(CheckBox3, &QCheckBox::toggled, JViewer2, &JViewer::S_ToggleParam3);
  connect(CheckBox4, &QCheckBox::toggled, JViewer2, &JViewer::S_ToggleTicks);
  // Covers every change of value, including keys, the wheel and setValue().
  connect(Slider1, &QSlider::valueChanged, JViewer2, &JViewer::S_SetAlpha);
  // With tracking on, as it is by default, a drag to 120 emits both signals, so S_SetAlpha gets
  // 120 twice and has to bear the repeat.
  connect(Slider1, &QSlider::sliderMoved, JViewer2, &JViewer::S_SetAlpha);
  connect(PushButton1, &QPushButton::clicked, JViewer2, &JViewer::help);
  // Unlike toggled, clicked is not emitted by setChecked(), so ticking this box from code would
  // leave the viewer unchanged.
  connect(CheckBox8, &QCheckBox::clicked, JViewer2, &JViewer::S_Make2D);
}
