// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "lab/labwindow.h"

#include "desktop/windowplacement.h"
#include "lab/curvepointactions.h"
#include "lab/exercisepanel.h"
#include "lab/exportactions.h"
#include "lab/labhelp.h"
#include "lab/labviewer.h"
#include "lab/messagebar.h"
#include "lab/motionactions.h"
#include "lab/numberfield.h"
#include "lab/parameterizationplot.h"
#include "lab/picturegrabber.h"
#include "labmodel/playback.h"
#include "lab/plotpanel.h"
#include "lab/refreshratefollower.h"
#include "lab/scenedocument.h"
#include "labmodel/sceneedits.h"
#include "labmodel/scenegeometry.h"
#include "labmodel/stripview.h"
#include "lab/sidepanel.h"
#include "lab/transportbar.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QDockWidget>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QStyle>
#include <QUndoStack>
#include <QVBoxLayout>

namespace {

// The step of Left and Right along u.
constexpr double uStep = 0.01;
// The size the window asks for where the screen has room for it.
constexpr QSize preferredSize(1280, 800);

}  // namespace

LabWindow::LabWindow(QWidget *parent) : QMainWindow(parent) {
  setObjectName(QStringLiteral("labWindow"));
  edits_ = new SceneEdits(&scene_, this);
  geometry_ = new SceneGeometry(&scene_, this);
  stripView_ = new StripView(&scene_, geometry_, this);
  playback_ = new Playback(&scene_, this);
  new RefreshRateFollower(this, playback_);
  makeActions();

  auto *central = new QWidget(this);
  auto *columns = new QHBoxLayout(central);
  sidePanel_ = new SidePanel(&scene_, edits_, geometry_, stripView_, fitViewAction_,
                             resetPointsAction_, helpAction_, central);
  columns->addWidget(sidePanel_);
  auto *viewColumn = new QVBoxLayout;
  messageBar_ = new MessageBar(central);
  viewColumn->addWidget(messageBar_);
  viewer_ = new LabViewer(&scene_, geometry_, stripView_, central);
  connect(viewer_, &LabViewer::pointDragStarted, edits_, &SceneEdits::beginPointDrag);
  connect(viewer_, &LabViewer::pointDragEnded, edits_, &SceneEdits::endPointDrag);
  curvePointActions_ = new CurvePointActions(&scene_, edits_, viewer_, this);
  connect(curvePointActions_, &CurvePointActions::said, statusBar(),
          [this](const QString &message) { statusBar()->showMessage(message); });
  viewer_->setObjectName(QStringLiteral("labViewer"));
  viewer_->setMinimumSize(320, 240);
  // On X11 the view is a window of its own, composed alone: otherwise the
  // toolkit composes the whole window with OpenGL at every frame the view
  // draws, which a software renderer pays for pixel by pixel, while the
  // rest of the window can reach the screen as it is. Only the view and
  // the widgets that hold it are made native, not their siblings. Not on
  // Wayland, where such a child's OpenGL comes out black.
  if (QGuiApplication::platformName() == QLatin1String("xcb")) {
    QCoreApplication::setAttribute(Qt::AA_DontCreateNativeWidgetSiblings);
    viewer_->setAttribute(Qt::WA_NativeWindow);
  }
  viewColumn->addWidget(viewer_, 1);
  motionActions_ = new MotionActions(&scene_, playback_, viewer_, central);
  connect(motionActions_, &MotionActions::said, statusBar(),
          [this](const QString &message) { statusBar()->showMessage(message); });
  viewColumn->addWidget(motionActions_->arrowLegend());
  // The points put back, the view frames the curve they make.
  connect(resetPointsAction_, &QAction::triggered, viewer_, &LabViewer::fitView);
  transportBar_ = new TransportBar(&scene_, edits_, playback_, playAction_, central);
  viewColumn->addWidget(transportBar_);
  // In the side panel's place while a round of exercises runs.
  exercises_ = new ExercisePanel(&scene_, geometry_, viewer_, central);
  // One width for every question, so that the view does not shift.
  exercises_->setFixedWidth(sidePanel_->sizeHint().width() * 3 / 2);
  columns->addWidget(exercises_);
  sidePanel_->addButton(exercises_->startAction(), QStringLiteral("exercisesButton"));
  exercises_->setSceneFileOf([this] { return document_->fileName(); });
  columns->addLayout(viewColumn, 1);
  setCentralWidget(central);

  // Enter ends an edit: the keys go back to the window's actions (Space
  // plays again) instead of staying with the field.
  for (QAbstractSpinBox *field : findChildren<QAbstractSpinBox *>())
    connect(field, &QAbstractSpinBox::editingFinished, viewer_, [this, field] {
      if (field->hasFocus())
        viewer_->setFocus(Qt::OtherFocusReason);
    });
  for (NumberField *field : findChildren<NumberField *>())
    connect(field, &NumberField::valueLimited, messageBar_, &MessageBar::showMessage);

  document_ = new SceneDocument(&scene_, edits_, this, viewer_);
  pictures_ = new PictureGrabber(viewer_, document_, this);
  exports_ = new ExportActions(&scene_, viewer_, document_, pictures_, this);
  // A failure stays in the message bar until closed; a success passes.
  auto showSuccess = [this](const QString &message) {
    messageBar_->hide();
    statusBar()->showMessage(message);
  };
  connect(document_, &SceneDocument::failed, messageBar_, &MessageBar::showMessage);
  connect(document_, &SceneDocument::succeeded, this, showSuccess);
  connect(pictures_, &PictureGrabber::failed, messageBar_, &MessageBar::showMessage);
  connect(pictures_, &PictureGrabber::succeeded, this, showSuccess);
  // Where an export went stays in sight until closed: it may have taken a while.
  connect(exports_, &ExportActions::failed, messageBar_, &MessageBar::showMessage);
  connect(exports_, &ExportActions::succeeded, messageBar_, &MessageBar::showMessage);
  connect(document_, &SceneDocument::fitViewRequested, viewer_, &LabViewer::fitView);
  connect(exercises_, &ExercisePanel::failed, messageBar_, &MessageBar::showMessage);
  connect(exercises_, &ExercisePanel::succeeded, this, showSuccess);
  connect(exercises_, &ExercisePanel::activeChanged, this, &LabWindow::showExerciseMode);
  makeMenus();

  plotDock_ = new QDockWidget(tr("Plots"), this);
  plotDock_->setObjectName(QStringLiteral("plotDock"));
  // Shown and hidden from the View menu: the style's float and close
  // buttons in its title would be too small to hit. Qt greys out the
  // dock's own View menu item when the dock has no close button, though
  // that item is then the only way to close it.
  plotDock_->setFeatures(QDockWidget::NoDockWidgetFeatures);
  plotDock_->toggleViewAction()->setEnabled(true);
  auto *plots = new PlotPanel(&scene_, geometry_, stripView_, plotDock_);
  plotDock_->setWidget(plots);
  // A drag of a cubic-bezier handle, like one of the points: live through
  // the scene, one step when it ends.
  const ParameterizationPlot *parameterPlot = plots->parameterPlot();
  connect(parameterPlot, &ParameterizationPlot::handleDragStarted, edits_, &SceneEdits::beginHandleDrag);
  connect(parameterPlot, &ParameterizationPlot::handlesDragged, &scene_, &LabScene::setHandles);
  connect(parameterPlot, &ParameterizationPlot::handleDragEnded, edits_, &SceneEdits::endHandleDrag);
  addDockWidget(Qt::RightDockWidgetArea, plotDock_);
  viewMenu_->addAction(plotDock_->toggleViewAction());
  connect(plotDock_->toggleViewAction(), &QAction::triggered, this, [this](bool shown) {
    statusBar()->showMessage(shown ? tr("Plots shown") : tr("Plots hidden"));
  });

  // Kept in sight: the messages (playing, paused, saved) come and go beside it.
  auto *mouseHint = new QLabel(tr("Shift + click picks a point, Ctrl + drag moves "
                                  "the picked points"), statusBar());
  mouseHint->setObjectName(QStringLiteral("mouseHint"));
  statusBar()->addPermanentWidget(mouseHint);
  // In its place while a question is open, whatever messages pass by.
  auto *exerciseHint = new QLabel(tr("Exercises: the answers are hidden until you give yours"), statusBar());
  exerciseHint->setObjectName(QStringLiteral("exerciseHint"));
  exerciseHint->hide();
  statusBar()->addPermanentWidget(exerciseHint);
  connect(exercises_, &ExercisePanel::askingChanged, exerciseHint, &QWidget::setVisible);
  connect(playback_, &Playback::playingChanged, this, &LabWindow::showPlaying);
  connect(playback_, &Playback::playingChanged, viewer_, &LabViewer::setPlaying);
  showPlaying(false);
  fitScreen();
}

LabWindow::~LabWindow() {
  // The exercises' mouse lets go of the viewer before the viewer goes,
  // which still sends events as its widget is taken down.
  exercises_->leave();
  // Everything that listens to the scene goes before it.
  delete curvePointActions_;
  delete motionActions_;
  delete centralWidget();
  delete plotDock_;
  delete playback_;
  delete stripView_;
  delete geometry_;
  delete edits_;
}

void LabWindow::makeActions() {
  quitAction_ = new QAction(tr("&Quit"), this);
  quitAction_->setShortcut(QKeySequence::Quit);
  connect(quitAction_, &QAction::triggered, this, &QWidget::close);

  QUndoStack *steps = edits_->undoStack();
  undoAction_ = steps->createUndoAction(this, tr("&Undo"));
  undoAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
  takeStepsSaying(undoAction_, &QUndoStack::canUndo, &QUndoStack::undoText,
                  &QUndoStack::undo, tr("Undid: %1"));
  redoAction_ = steps->createRedoAction(this, tr("&Redo"));
  redoAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
  takeStepsSaying(redoAction_, &QUndoStack::canRedo, &QUndoStack::redoText,
                  &QUndoStack::redo, tr("Redid: %1"));

  fitViewAction_ = new QAction(tr("&Fit view"), this);
  fitViewAction_->setToolTip(tr("Frame the whole curve"));
  connect(fitViewAction_, &QAction::triggered, this, [this] {
    viewer_->fitView();
    statusBar()->showMessage(tr("The view frames the whole curve"));
  });
  resetPointsAction_ = new QAction(tr("&Reset points"), this);
  resetPointsAction_->setToolTip(tr("Put the curve's points back where a new curve has them"));
  connect(resetPointsAction_, &QAction::triggered, edits_, &SceneEdits::resetPoints);

  helpAction_ = new QAction(tr("Corvelin Lab &help"), this);
  helpAction_->setIconText(tr("Help"));
  helpAction_->setToolTip(tr("A page on parameterizations, the view, the mouse and the keys (F1)"));
  helpAction_->setShortcut(Qt::Key_F1);
  connect(helpAction_, &QAction::triggered, this, [this] {
    auto *help = findChild<LabHelp *>();
    (help != nullptr ? help : new LabHelp(this))->showPage();
  });

  playAction_ = new QAction(this);
  playAction_->setShortcut(Qt::Key_Space);
  connect(playAction_, &QAction::triggered, playback_, &Playback::togglePlaying);
  toStartAction_ = new QAction(tr("Go to &start"), this);
  toStartAction_->setShortcut(Qt::Key_Home);
  connect(toStartAction_, &QAction::triggered, this, [this] { playback_->seek(0.0); });
  toEndAction_ = new QAction(tr("Go to &end"), this);
  toEndAction_->setShortcut(Qt::Key_End);
  connect(toEndAction_, &QAction::triggered, this, [this] { playback_->seek(1.0); });
  stepBackAction_ = new QAction(tr("Step &back"), this);
  stepBackAction_->setShortcut(Qt::Key_Left);
  connect(stepBackAction_, &QAction::triggered, this,
          [this] { playback_->seek(scene_.u() - uStep); });
  stepForwardAction_ = new QAction(tr("Step &forward"), this);
  stepForwardAction_->setShortcut(Qt::Key_Right);
  connect(stepForwardAction_, &QAction::triggered, this,
          [this] { playback_->seek(scene_.u() + uStep); });
}

void LabWindow::takeStepsSaying(QAction *action, bool (QUndoStack::*can)() const,
                                QString (QUndoStack::*text)() const,
                                void (QUndoStack::*take)(), const QString &said) {
  // The stack's own action keeps its text and its enabled state, but once
  // it has taken the step it can no longer tell which one: the step is
  // taken here instead, its text read first.
  QUndoStack *steps = edits_->undoStack();
  action->disconnect(steps);
  connect(action, &QAction::triggered, this, [this, steps, can, text, take, said] {
    if (!(steps->*can)())
      return;
    const QString step = (steps->*text)();
    (steps->*take)();
    statusBar()->showMessage(said.arg(step));
  });
}

void LabWindow::makeMenus() {
  auto addMenu = [this](const QString &title, const QString &name,
                        const QList<QAction *> &actions) {
    QMenu *menu = menuBar()->addMenu(title);
    menu->setObjectName(name);
    menu->addActions(actions);
    return menu;
  };
  QMenu *fileMenu = addMenu(tr("&File"), QStringLiteral("fileMenu"),
                           {document_->openAction(), document_->recentMenu()->menuAction()});
  fileMenu->addSeparator();
  fileMenu->addActions({document_->saveAction(), document_->saveAsAction()});
  fileMenu->addSeparator();
  fileMenu->addActions({pictures_->saveAction(), pictures_->copyAction()});
  fileMenu->addAction(document_->exportSamplesAction());
  fileMenu->addActions({exports_->animationAction(), exports_->figureAction()});
  fileMenu->addSeparator();
  fileMenu->addAction(quitAction_);
  QMenu *editMenu = addMenu(tr("&Edit"), QStringLiteral("editMenu"), {undoAction_, redoAction_});
  editMenu->addSeparator();
  editMenu->addActions({curvePointActions_->insertAction(), curvePointActions_->deleteAction()});
  viewMenu_ = addMenu(tr("&View"), QStringLiteral("viewMenu"), {fitViewAction_, resetPointsAction_});
  viewMenu_->addSeparator();
  for (QAction *action : motionActions_->viewMenuActions()) {
    if (action == nullptr)
      viewMenu_->addSeparator();
    else
      viewMenu_->addAction(action);
  }
  viewMenu_->addSeparator();
  addMenu(tr("&Playback"), QStringLiteral("playbackMenu"),
          {playAction_, toStartAction_, toEndAction_, stepBackAction_,
           stepForwardAction_, motionActions_->nextSampleAction(),
           motionActions_->previousSampleAction()});
  QMenu *exerciseMenu =
      addMenu(tr("E&xercise"), QStringLiteral("exerciseMenu"), {exercises_->startAction(), exercises_->askThisAction()});
  exerciseMenu->addSeparator();
  exerciseMenu->addActions({exercises_->openSetAction(), exercises_->saveSetAction()});
  exerciseMenu->addSeparator();
  exerciseMenu->addAction(exercises_->leaveAction());
  addMenu(tr("&Help"), QStringLiteral("helpMenu"), {helpAction_});
}

void LabWindow::closeEvent(QCloseEvent *event) {
  // The user's scene, not a question's, is what is kept.
  exercises_->leave();
  if (document_->maybeSave())
    event->accept();
  else
    event->ignore();
}

void LabWindow::showPlaying(bool playing) {
  playAction_->setText(TransportBar::playText(playing));
  playAction_->setIcon(style()->standardIcon(playing ? QStyle::SP_MediaPause
                                                     : QStyle::SP_MediaPlay));
  statusBar()->showMessage(playing ? tr("Playing") : tr("Paused"));
}

void LabWindow::fitScreen() {
  // Shrunk to the screen it opens on, and again once the window manager's
  // frame is known.
  resize(preferredSize.expandedTo(minimumSizeHint()));
  WindowPlacement::of(this)->fit();
  // The plots start hidden (View > Plots shows them) where the window is
  // too narrow for them beside a view twice as wide as the side panel.
  plotDock_->setVisible(width() >= 3 * sidePanel_->sizeHint().width() +
                                       plotDock_->sizeHint().width());
}

void LabWindow::showExerciseMode(bool active) {
  if (active) {
    playback_->pause();
    plotsBeforeExercises_ = plotDock_->isVisible();
    legendBeforeExercises_ = motionActions_->arrowLegend()->isVisibleTo(this);
    offInExercises_.clear();
    for (QAction *menu : menuBar()->actions()) {
      if (menu->menu() == nullptr || menu->menu()->objectName() == QLatin1String("exerciseMenu") ||
          menu->menu()->objectName() == QLatin1String("helpMenu"))
        continue;
      for (QAction *action : menu->menu()->actions())
        if (action->isEnabled() && action != quitAction_ && !action->isSeparator())
          offInExercises_ << action;
    }
  }
  for (QAction *action : offInExercises_)
    action->setEnabled(!active);
  if (!active)
    offInExercises_.clear();
  sidePanel_->setVisible(!active);
  transportBar_->setVisible(!active);
  motionActions_->arrowLegend()->setVisible(!active && legendBeforeExercises_);
  plotDock_->setVisible(!active && plotsBeforeExercises_);
  // Its Shift and Ctrl clicks pick and move points, which a question hides.
  findChild<QLabel *>(QStringLiteral("mouseHint"))->setVisible(!active);
  if (active)
    statusBar()->clearMessage();
  else
    statusBar()->showMessage(tr("Back to the scene"));
}
