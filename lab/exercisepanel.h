// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef CORVELIN_LAB_EXERCISEPANEL_H
#define CORVELIN_LAB_EXERCISEPANEL_H

#include "labmodel/cameraview.h"
#include "labmodel/exerciseround.h"
#include "labmodel/scenestate.h"
#include "labmodel/stripview.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class ExercisePointer;
class LabScene;
class LabViewer;
class QAction;
class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;
class SceneGeometry;

// Exercise mode: a round of questions in the view, the panel beside it
// asking them. Each question puts its curve and parameterizations into
// the scene (the user's scene comes back when the mode is left) and has the
// view hide what would give the answer away; a click on the curve or the
// names given are then scored and the truth revealed; Next goes on, and
// the round ends with its score and answers, which can be saved as CSV.
class ExercisePanel : public QWidget {
  Q_OBJECT

public:
  ExercisePanel(LabScene *scene, const SceneGeometry *geometry, LabViewer *viewer, QWidget *parent = nullptr);
  ~ExercisePanel() override;

  bool isActive() const { return round_ != nullptr; }
  const ExerciseRound *round() const { return round_.get(); }

  // A round of a set: a new one drawn at random, one opened from a file
  // (false, with its message, for a bad one, which changes nothing), or
  // one question of the scene as it is.
  void startRandomRound();
  bool openSet(const QString &path);
  void askThis();
  void startRound(const ExerciseSet &set);
  bool saveSet(const QString &path);
  bool saveAnswers(const QString &path);
  // Back to the user's scene.
  void leave();
  // The same, once the user agrees, in the middle of a round.
  void leaveAsked();

  // The current question's answer: a click at a point of the viewer that
  // picked the curve's t, or the names of "which is which" as chosen in
  // the boxes.
  void answerAt(double t, const QPoint &at);
  void checkNames();
  void next();

  QAction *startAction() const { return startAction_; }
  QAction *openSetAction() const { return openSetAction_; }
  QAction *saveSetAction() const { return saveSetAction_; }
  QAction *askThisAction() const { return askThisAction_; }
  QAction *leaveAction() const { return leaveAction_; }
  ExercisePointer *pointer() const { return pointer_; }
  // One box per strip of "which is which", in the question's order.
  const std::vector<QComboBox *> &nameBoxes() const { return nameBoxes_; }

  static QString cannotOpenMessage(const QString &error);
  // Where the user's scene is saved (empty for none), which names the
  // answers of a round that comes from no set file.
  void setSceneFileOf(std::function<QString()> sceneFile) { sceneFile_ = std::move(sceneFile); }

Q_SIGNALS:
  void activeChanged(bool active);
  // A round's questions are open, until it is over or left.
  void askingChanged(bool asking);
  void failed(const QString &message);
  void succeeded(const QString &message);

private:
  void makeActions();
  void showQuestion();
  void showAnswered(const QString &result);
  void showEnd();
  // The strips' numbers and the ends' labels, beside their points of the
  // view as the camera moves.
  void placeViewLabels();
  void chooseAndOpen();
  void chooseAndSave();
  void chooseAndSaveAnswers();
  // The set file, else the scene's; empty for neither.
  QString knownFile() const;
  // Asks for a file, proposing name in the folder last used; remembers
  // the folder of the file given.
  QString askForPath(const QString &title, const QString &dialogName, bool saving, const QString &filter,
                     const QString &suffix, const QString &name);
  // What the question asks, in words.
  QString questionText() const;
  void report(const QString &message);

  LabScene *scene_;
  const SceneGeometry *geometry_;
  LabViewer *viewer_;
  ExercisePointer *pointer_;
  std::unique_ptr<ExerciseRound> round_;
  SceneState userScene_;
  // How the user looked at the strips and the scene: a round shows every
  // strip on the one curve, each marker at u, and leaving it gives these
  // back.
  StripView::Settings userStrips_;
  CameraView userCamera_;
  std::function<QString()> sceneFile_;
  // The set file the round came from or was last saved to.
  QString setFile_;
  QString lastFolder_;

  QLabel *titleLabel_;
  QLabel *questionLabel_;
  QWidget *namesBox_;
  std::vector<QComboBox *> nameBoxes_;
  // Under each box after Check: right or wrong, and the strip's name.
  std::vector<QLabel *> verdicts_;
  std::vector<QLabel *> stripNumbers_;
  // "u = 0" and "u = 1" at the curve's ends.
  QLabel *startLabel_;
  QLabel *endLabel_;
  QPushButton *checkButton_;
  QLabel *resultLabel_;
  QPushButton *nextButton_;
  QTableWidget *answersTable_;
  QPushButton *saveAnswersButton_;
  QPushButton *leaveButton_;

  QAction *startAction_ = nullptr;
  QAction *openSetAction_ = nullptr;
  QAction *saveSetAction_ = nullptr;
  QAction *askThisAction_ = nullptr;
  QAction *leaveAction_ = nullptr;
};

#endif
