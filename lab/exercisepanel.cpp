// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "lab/exercisepanel.h"

#include "lab/cameraconversion.h"
#include "lab/exercisepointer.h"
#include "lab/labviewer.h"
#include "lab/standarderror.h"
#include "labmodel/exercisegenerator.h"
#include "labmodel/exercisescore.h"
#include "labmodel/exercisesetfile.h"
#include "labmodel/labscene.h"
#include "labmodel/scenegeometry.h"
#include "points/vecconversion.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGLViewer/camera.h>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// What sets each parameterization apart: "Ease-in (a = 2.4)".
QString described(Parameterization p, const SceneState &scene) {
  // A detail is added only where this row says the parameterization has it, so one without
  // settings is just its name, with no brackets.
  const ParameterizationRow &row = Parameterizations::row(p);
  const int k = Parameterizations::indexOf(p);
  QStringList details;
  if (row.exponentName)
    details << QStringLiteral("%1 = %2").arg(QLatin1String(row.exponentName)).arg(QLocale().toString(scene.exponents[k]));
  if (row.hasHandles)
    details << Parameterizations::cssText(scene.handles);
  if (row.hasNamedEasing)
    details << Parameterizations::namedEasingName(scene.namedEasing);
  if (row.switchesToDistance && scene.alongDistance[k])
    details << ExercisePanel::tr("along the distance");
  const QString name = Parameterizations::name(p);
  return details.isEmpty() ? name : QStringLiteral("%1 (%2)").arg(name, details.join(QStringLiteral(", ")));
}

// One decimal in the user's locale and no percent sign, which the callers' texts add: 12.34 reads
// 12.3 where the decimal mark is a point.
QString percent(double value) { return QLocale().toString(value, 'f', 1); }

// Characters a closed name box shows: a name and its first detail.
constexpr int nameBoxContentsLength = 14;

// A small boxed label over the view, hidden until placed and shown.
QLabel *viewLabel(const QString &text, const QString &name, QWidget *view) {
  // The view is the parent, so the label lies over it, is moved in its coordinates and goes with
  // it unless deleted sooner.
  auto *label = new QLabel(text, view);
  label->setObjectName(name);
  label->setStyleSheet(QStringLiteral("QLabel { background: white; border: 1px solid #666; padding: 0 3px; }"));
  label->hide();
  return label;
}

}  // namespace

// Builds the widgets once, from top to bottom, and leaves the panel hidden; a round then fills,
// shows and hides them. Only the name boxes, verdicts and strip numbers are made anew for a
// question. The view's part is wired at the end: a click picked on the curve goes to answerAt(),
// and a finished drawing to placeViewLabels().
ExercisePanel::ExercisePanel(LabScene *scene, const SceneGeometry *geometry, LabViewer *viewer, QWidget *parent)
    : QWidget(parent), scene_(scene), geometry_(geometry), viewer_(viewer),
      pointer_(new ExercisePointer(viewer, geometry)) {
  setObjectName(QStringLiteral("exercisePanel"));
  auto *column = new QVBoxLayout(this);
  titleLabel_ = new QLabel(this);
  titleLabel_->setObjectName(QStringLiteral("exerciseTitle"));
  titleLabel_->setWordWrap(true);
  QFont bold = titleLabel_->font();
  bold.setBold(true);
  titleLabel_->setFont(bold);
  column->addWidget(titleLabel_);
  questionLabel_ = new QLabel(this);
  questionLabel_->setObjectName(QStringLiteral("exerciseQuestion"));
  questionLabel_->setWordWrap(true);
  column->addWidget(questionLabel_);
  namesBox_ = new QWidget(this);
  auto *names = new QFormLayout(namesBox_);
  names->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
  column->addWidget(namesBox_);
  checkButton_ = new QPushButton(tr("&Check"), this);
  checkButton_->setObjectName(QStringLiteral("exerciseCheckButton"));
  connect(checkButton_, &QPushButton::clicked, this, &ExercisePanel::checkNames);
  column->addWidget(checkButton_);
  resultLabel_ = new QLabel(this);
  resultLabel_->setObjectName(QStringLiteral("exerciseResult"));
  resultLabel_->setWordWrap(true);
  column->addWidget(resultLabel_);
  answersTable_ = new QTableWidget(0, 3, this);
  answersTable_->setObjectName(QStringLiteral("exerciseAnswers"));
  answersTable_->setHorizontalHeaderLabels({tr("Question"), tr("Your answer"), tr("Points")});
  answersTable_->verticalHeader()->hide();
  // The question and the answer share the width, wrapped whole; the
  // points take what their number and title need.
  QHeaderView *header = answersTable_->horizontalHeader();
  header->setSectionResizeMode(0, QHeaderView::Stretch);
  header->setSectionResizeMode(1, QHeaderView::Stretch);
  header->setSectionResizeMode(2, QHeaderView::ResizeToContents);
  answersTable_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  answersTable_->setWordWrap(true);
  answersTable_->setTextElideMode(Qt::ElideNone);
  answersTable_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Rows as tall as their wrapped text at the columns' widths of the moment.
  connect(header, &QHeaderView::sectionResized, answersTable_, &QTableWidget::resizeRowsToContents);
  // The stretch of 1 gives the table the spare height while it is shown, ahead of the spacer below
  // it.
  column->addWidget(answersTable_, 1);
  // Next at the foot, above Leave, whatever the question's length.
  column->addStretch(0);
  nextButton_ = new QPushButton(tr("Nex&t"), this);
  nextButton_->setObjectName(QStringLiteral("exerciseNextButton"));
  connect(nextButton_, &QPushButton::clicked, this, &ExercisePanel::next);
  column->addWidget(nextButton_);
  saveAnswersButton_ = new QPushButton(tr("&Save answers as CSV…"), this);
  saveAnswersButton_->setObjectName(QStringLiteral("exerciseSaveAnswersButton"));
  connect(saveAnswersButton_, &QPushButton::clicked, this, &ExercisePanel::chooseAndSaveAnswers);
  column->addWidget(saveAnswersButton_);
  leaveButton_ = new QPushButton(this);
  leaveButton_->setObjectName(QStringLiteral("exerciseLeaveButton"));
  column->addWidget(leaveButton_);
  // The actions have to exist before the Leave button, which takes its text from leaveAction_ and
  // triggers it, so that button and menu both end in leaveAsked().
  makeActions();
  leaveButton_->setText(leaveAction_->text().remove(QLatin1Char('&')));
  connect(leaveButton_, &QPushButton::clicked, leaveAction_, &QAction::trigger);

  startLabel_ = viewLabel(QStringLiteral("u = 0"), QStringLiteral("exerciseStartLabel"), viewer_);
  endLabel_ = viewLabel(QStringLiteral("u = 1"), QStringLiteral("exerciseEndLabel"), viewer_);

  connect(pointer_, &ExercisePointer::picked, this, &ExercisePanel::answerAt);
  // Placed after each drawing, so that the labels follow the camera as it turns, moves or zooms.
  connect(viewer_, &QGLViewer::drawFinished, this, &ExercisePanel::placeViewLabels);
  hide();
}

ExercisePanel::~ExercisePanel() = default;

void ExercisePanel::makeActions() {
  startAction_ = new QAction(tr("&Start a round"), this);
  startAction_->setIconText(tr("Exercises"));
  startAction_->setToolTip(tr("Questions on where u lands and which strip is which, drawn at random"));
  connect(startAction_, &QAction::triggered, this, &ExercisePanel::startRandomRound);
  openSetAction_ = new QAction(tr("&Open set…"), this);
  connect(openSetAction_, &QAction::triggered, this, &ExercisePanel::chooseAndOpen);
  saveSetAction_ = new QAction(tr("Sa&ve set…"), this);
  // There is nothing to save or leave yet; startRound() enables both actions and leave() disables
  // them again.
  saveSetAction_->setEnabled(false);
  connect(saveSetAction_, &QAction::triggered, this, &ExercisePanel::chooseAndSave);
  askThisAction_ = new QAction(tr("&Ask this"), this);
  askThisAction_->setToolTip(tr("A question of the scene as it is: its curve, its parameterizations and u"));
  connect(askThisAction_, &QAction::triggered, this, &ExercisePanel::askThis);
  leaveAction_ = new QAction(tr("&Leave exercises"), this);
  leaveAction_->setEnabled(false);
  connect(leaveAction_, &QAction::triggered, this, &ExercisePanel::leaveAsked);
}

void ExercisePanel::startRandomRound() {
  ExerciseSet set = ExerciseGenerator(QRandomGenerator::global()->generate64()).make(ExerciseGenerator::defaultQuestions);
  startRound(set);
}

QString ExercisePanel::cannotOpenMessage(const QString &error) { return tr("Cannot open exercises %1").arg(error); }

bool ExercisePanel::openSet(const QString &path) {
  // Made absolute at once, so that setFile_ still names the same file if the working directory
  // changes.
  const QString absolute = QFileInfo(path).absoluteFilePath();
  const ExerciseSetFile::ReadResult result = ExerciseSetFile::read(absolute);
  // A file that cannot be read leaves a running round as it was.
  if (!result.set) {
    report(cannotOpenMessage(result.error));
    return false;
  }
  startRound(*result.set);
  // Set only after startRound(), which clears it.
  setFile_ = absolute;
  Q_EMIT succeeded(tr("Opened %1").arg(QFileInfo(absolute).fileName()));
  return true;
}

void ExercisePanel::askThis() {
  // During a round the scene holds the question's own state, so the user's saved scene is asked
  // about instead.
  const std::optional<ExerciseQuestion> question = ExerciseRound::askOf(isActive() ? userScene_ : scene_->state());
  if (!question) {
    report(tr("Ask this needs one parameterization switched on (where does u land) or %1 to %2 (which is which)")
               .arg(ExerciseQuestion::fewestWhichIsWhich)
               .arg(ExerciseQuestion::mostWhichIsWhich));
    return;
  }
  ExerciseSet set;
  set.questions.push_back(*question);
  startRound(set);
}

// Starts a round, or replaces the one that is running. The user's scene, strips and camera are
// saved only when no round is running: otherwise they are the question's, and saving them would
// lose what leave() has to give back. An empty set is ignored, since showQuestion() needs a
// question to show.
void ExercisePanel::startRound(const ExerciseSet &set) {
  if (set.questions.empty())
    return;
  // Read before the new round is made and used again below, so that replacing a round does not
  // emit activeChanged(true) a second time.
  const bool starting = !isActive();
  if (starting) {
    userScene_ = scene_->state();
    userStrips_ = viewer_->stripView()->settings();
    userCamera_ = CameraConversion::viewOf(*viewer_->camera());
    // The questions are asked with default strip settings, whatever the user had chosen; leave()
    // puts userStrips_ back.
    viewer_->stripView()->setSettings(StripView::Settings());
  }
  // A set from a file says so again once it has started (openSet).
  setFile_.clear();
  round_ = std::make_unique<ExerciseRound>(set);
  viewer_->selectPoints({});
  viewer_->renderer().exercise().active = true;
  pointer_->setActive(true);
  startLabel_->show();
  endLabel_->show();
  saveSetAction_->setEnabled(true);
  leaveAction_->setEnabled(true);
  titleLabel_->setText(set.title.isEmpty() ? tr("Exercises") : set.title);
  show();
  if (starting)
    Q_EMIT activeChanged(true);
  // Comes last because it emits askingChanged(true), which listeners then hear after
  // activeChanged(true).
  showQuestion();
}

// Takes back what startRound() and showQuestion() changed, without asking; the question to the
// user is in leaveAsked(). Does nothing outside a round, so it may be called at any time.
void ExercisePanel::leave() {
  if (!isActive())
    return;
  round_.reset();
  pointer_->setActive(false);
  // A default-made Exercise returns all fields at once, so the guess, the grey and the markers
  // need no resetting one by one.
  viewer_->renderer().exercise() = SceneRenderer::Exercise();
  // An empty order withdraws the one that showQuestion() gave for the question.
  viewer_->stripCache().setSlotOrder({});
  scene_->setState(userScene_);
  viewer_->stripView()->setSettings(userStrips_);
  // The view as the user left it, not framed anew.
  CameraConversion::apply(userCamera_, *viewer_->camera());
  viewer_->update();
  saveSetAction_->setEnabled(false);
  leaveAction_->setEnabled(false);
  // The strip numbers belong to a single question and are deleted; the two end labels last as long
  // as the view and are only hidden.
  qDeleteAll(stripNumbers_);
  stripNumbers_.clear();
  startLabel_->hide();
  endLabel_->hide();
  hide();
  // Asking ends before the round does, the reverse of the order in which startRound() announces
  // them.
  Q_EMIT askingChanged(false);
  Q_EMIT activeChanged(false);
}

void ExercisePanel::leaveAsked() {
  if (!isActive())
    return;
  // Only a round still under way needs a warning. Once it is over, leaving goes ahead at once.
  if (!round_->isOver()) {
    // No is the default button, so pressing Enter by habit keeps the round.
    const QMessageBox::StandardButton answer = QMessageBox::question(
        window(), tr("Leave exercises"),
        tr("The round is not over: leave it? Its answers so far are not kept."),
        QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    if (answer != QMessageBox::Yes)
      return;
  }
  leave();
}

QString ExercisePanel::questionText() const {
  const ExerciseQuestion &q = round_->question();
  const QString u = QLocale().toString(q.scene.u);
  // The index starts at 0, so the first of 10 questions reads as 1 of 10.
  const QString counted = tr("Question %1 of %2").arg(round_->index() + 1).arg(round_->count());
  if (q.isWhichIsWhich())
    return tr("%1: the strips of %2 parameterizations run from u = 0 to u = %3, all in one grey. Which is "
              "which? Give each numbered strip its name, then Check.")
        .arg(counted)
        .arg(q.shown.size())
        .arg(u);
  return tr("%1: at u = %2, where is the marker of %3 on this curve? Click on the curve.")
      .arg(counted, u, described(q.shown.front(), q.scene));
}

// Sets up the round's current question from scratch, for startRound() and next() alike. Scene,
// view flags, name rows and strip numbers are all reset here, so that nothing of the question
// before shows through.
void ExercisePanel::showQuestion() {
  const ExerciseQuestion &q = round_->question();
  viewer_->stripCache().setSlotOrder(ExerciseRound::sidewaysOrder(q));
  scene_->setState(q.scene);
  viewer_->fitView();
  SceneRenderer::Exercise &view = viewer_->renderer().exercise();
  // Strips are shown only when they are to be named. In a question answered by a click they stay
  // hidden, since a strip ends at the very marker that is asked for.
  view.strips = q.isWhichIsWhich();
  view.grey = true;
  view.markers = false;
  // The old guess is a point on the last question's curve and would be drawn in the wrong place on
  // this one.
  view.guess.reset();
  view.hover.reset();
  pointer_->setPicking(!q.isWhichIsWhich());

  questionLabel_->setText(questionText());
  Q_EMIT askingChanged(true);
  resultLabel_->clear();
  answersTable_->hide();
  saveAnswersButton_->hide();
  nextButton_->setEnabled(false);
  nextButton_->show();
  // The layout is the QFormLayout made in the constructor, so the static cast holds.
  auto *form = static_cast<QFormLayout *>(namesBox_->layout());
  // removeRow() deletes the row's widgets as well, so the pointers in nameBoxes_ and verdicts_
  // dangle until both lists are cleared just below.
  while (form->rowCount() > 0)
    form->removeRow(0);
  nameBoxes_.clear();
  verdicts_.clear();
  // These labels are children of the viewer, not of the form, so removing the rows does not reach
  // them. qDeleteAll() leaves the dead pointers in the list, hence the clear() after it.
  qDeleteAll(stripNumbers_);
  stripNumbers_.clear();
  if (q.isWhichIsWhich()) {
    // The names in the side panel's order, which tells nothing of the
    // strips' numbers.
    std::vector<Parameterization> listed = q.shown;
    std::sort(listed.begin(), listed.end());
    for (std::size_t k = 0; k < q.shown.size(); ++k) {
      auto *box = new QComboBox(namesBox_);
      box->setObjectName(QStringLiteral("exerciseName%1").arg(k + 1));
      // A long name is cut in the closed box (its list shows it whole),
      // so that the strip's label beside it stays in view.
      box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
      box->setMinimumContentsLength(nameBoxContentsLength);
      // This entry carries no data, so a box left alone gives an invalid QVariant, which
      // checkNames() reads as no name given.
      box->addItem(tr("Choose…"));
      for (const Parameterization p : listed) {
        // The data is the parameterization's index, not its place in this list; checkNames() turns
        // it back with Parameterizations::at().
        box->addItem(described(p, q.scene), Parameterizations::indexOf(p));
        box->setItemData(box->count() - 1, box->itemText(box->count() - 1), Qt::ToolTipRole);
      }
      // The closed box may cut the name, so its tooltip follows the text chosen.
      connect(box, &QComboBox::currentTextChanged, box, &QComboBox::setToolTip);
      // Strip k + 1 is q.shown[k]. The box, its verdict and the number in the view are all stored
      // at the same k, and checkNames() and placeViewLabels() rely on that.
      form->addRow(tr("Strip %1").arg(k + 1), box);
      nameBoxes_.push_back(box);
      auto *verdict = new QLabel(namesBox_);
      verdict->setObjectName(QStringLiteral("exerciseVerdict%1").arg(k + 1));
      verdict->setWordWrap(true);
      verdict->hide();
      // A row of its own across both columns, hidden until checkNames() fills it.
      form->addRow(verdict);
      verdicts_.push_back(verdict);
      auto *number = viewLabel(QString::number(k + 1), QStringLiteral("exerciseStripNumber%1").arg(k + 1), viewer_);
      // viewLabel() hides what it makes; the label gets its position when the next drawing is
      // finished.
      number->show();
      stripNumbers_.push_back(number);
    }
  }
  namesBox_->setVisible(q.isWhichIsWhich());
  checkButton_->setVisible(q.isWhichIsWhich());
  // checkNames() disabled the button when the last such question was answered.
  checkButton_->setEnabled(true);
  // The keys go to this question, not to the buttons that end the round.
  if (q.isWhichIsWhich())
    nameBoxes_.front()->setFocus();
  else
    viewer_->setFocus();
  viewer_->update();
}

// Takes a click as the answer: t is the place on the curve, at the pixel in the view. A click that
// comes outside a round, after an answer or during a naming question is dropped, so a question is
// answered once at most.
void ExercisePanel::answerAt(double t, const QPoint &at) {
  if (!isActive() || round_->isOver() || round_->isAnswered() || round_->question().isWhichIsWhich())
    return;
  const ExerciseQuestion &q = round_->question();
  const Parameterization p = q.shown.front();
  // The truth is needed twice: as a fraction of the curve's length for the score, and as a point
  // to compare with the click on the screen.
  const double truth = ExerciseRound::trueFraction(q, p);
  const Vec3f truePoint = geometry_->curve().at(geometry_->heldParameterAt(p, q.scene.u));
  const qglviewer::Vec onScreen = viewer_->camera()->projectedCoordinatesOf(toVec(truePoint));
  // A click lands on whole pixels: one within a pixel of the true point
  // cannot be told from it.
  const bool onTheTruth = std::hypot(onScreen.x - at.x(), onScreen.y - at.y()) <= 1.0;
  // A click gives a curve parameter, but errors are measured along the length, so the arc-length
  // table converts it. A click on the true point takes the truth itself, which makes the two
  // values equal.
  const double guess = onTheTruth ? truth : geometry_->arcLengthTable().fractionAt(t);
  // Recorded before points() is read for the message below.
  round_->answer({guess, {}});
  viewer_->renderer().exercise().guess = onTheTruth ? truePoint : geometry_->curve().at(t);
  const double error = ExerciseScore::errorPercent(guess, truth);
  showAnswered(tr("Off by %1 % of the curve's length: %2 points. The marker is where the strip ends; your "
                  "guess is the black dot.")
                   .arg(percent(error))
                   .arg(round_->points(round_->index())));
}

// Judges all the strips together, once for each question. The boxes need not all be filled in: one
// left at its first entry counts as wrong.
void ExercisePanel::checkNames() {
  if (!isActive() || round_->isOver() || round_->isAnswered() || !round_->question().isWhichIsWhich())
    return;
  const ExerciseQuestion &q = round_->question();
  ExerciseRound::Answer answer;
  int right = 0;
  for (std::size_t k = 0; k < nameBoxes_.size(); ++k) {
    const QVariant chosen = nameBoxes_[k]->currentData();
    answer.names.push_back(chosen.isValid() ? std::optional(Parameterizations::at(chosen.toInt())) : std::nullopt);
    // An empty optional is never equal to a parameterization, so a missing name needs no case of
    // its own.
    const bool isRight = answer.names.back() == q.shown[k];
    right += isRight ? 1 : 0;
    // The truth under each name given.
    const QString truth = described(q.shown[k], q.scene);
    verdicts_[k]->setText(isRight ? tr("✓ right: %1").arg(truth) : tr("✗ it is %1").arg(truth));
    verdicts_[k]->show();
    nameBoxes_[k]->setEnabled(false);
  }
  // The round gets the names in strip order, and only after the loop has gone through every box;
  // points() below then reads the score of this answer.
  round_->answer(answer);
  checkButton_->setEnabled(false);
  showAnswered(tr("%1 of %2 right: %3 points. The strips now have their own colours.")
                   .arg(right)
                   .arg(q.shown.size())
                   .arg(round_->points(round_->index())));
}

// The common end of both kinds of answer. It reveals the strips in their own colours with their
// markers, stops further picking and opens the way to the next question.
void ExercisePanel::showAnswered(const QString &result) {
  SceneRenderer::Exercise &view = viewer_->renderer().exercise();
  view.strips = true;
  view.grey = false;
  view.markers = true;
  pointer_->setPicking(false);
  resultLabel_->setText(result);
  // With 10 questions the last index is 9, and 9 + 1 < 10 is false, so the button then offers to
  // end the round.
  nextButton_->setText(round_->index() + 1 < round_->count() ? tr("Nex&t") : tr("End the &round"));
  // Enabled before it is given the focus, which a disabled widget does not take.
  nextButton_->setEnabled(true);
  nextButton_->setFocus();
  viewer_->update();
}

// Moves the round on and lets it say whether it is over: then the table of answers follows,
// otherwise the next question.
void ExercisePanel::next() {
  if (!isActive() || round_->isOver())
    return;
  round_->next();
  if (round_->isOver())
    showEnd();
  else
    showQuestion();
}

// Turns the panel into a summary. The round itself is kept after its end, since the table is
// filled from it and both the set and the answers can still be saved; leave() or a new round drops
// it.
void ExercisePanel::showEnd() {
  SceneRenderer::Exercise &view = viewer_->renderer().exercise();
  view.strips = true;
  view.grey = false;
  view.markers = true;
  view.guess.reset();
  pointer_->setPicking(false);
  qDeleteAll(stripNumbers_);
  stripNumbers_.clear();
  namesBox_->hide();
  checkButton_->hide();
  nextButton_->hide();
  Q_EMIT askingChanged(false);
  // Each question counts for 100 points in the total, so 10 questions make 1000.
  questionLabel_->setText(tr("The round is over: %1 of %2 points.")
                              .arg(round_->totalPoints())
                              .arg(100 * round_->count()));
  resultLabel_->clear();
  const ExerciseSet &set = round_->set();
  // Sets the number of rows before any item goes in, as setItem() needs an existing row; rows left
  // from a longer round before are removed.
  answersTable_->setRowCount(round_->count());
  for (int k = 0; k < round_->count(); ++k) {
    const ExerciseQuestion &q = set.questions[std::size_t(k)];
    const std::optional<ExerciseRound::Answer> &given = round_->answer(k);
    QString asked;
    // Stays as it is when the question has no answer, or when the answer holds no guess.
    QString answer = tr("none");
    if (q.isWhichIsWhich()) {
      QStringList names;
      for (const Parameterization p : q.shown)
        names << Parameterizations::name(p);
      asked = tr("%1: which is which of %2").arg(k + 1).arg(names.join(QStringLiteral(", ")));
      if (given) {
        QStringList givenNames;
        // Names keep the order of the strips, so each stands in the same place as the right one in
        // the question's column; a gap reads as none.
        for (const auto &p : given->names)
          givenNames << (p ? Parameterizations::name(*p) : tr("none"));
        answer = givenNames.join(QStringLiteral(", "));
      }
    } else {
      const Parameterization p = q.shown.front();
      asked = tr("%1: %2 at u = %3").arg(k + 1).arg(described(p, q.scene), QLocale().toString(q.scene.u));
      // Both figures are fractions of the length from 0 to 1, so a guess of 0.25 is written as
      // 25.0 %.
      if (given && given->guessFraction)
        answer = tr("%1 % of the length, the marker at %2 %")
                     .arg(percent(100.0 * *given->guessFraction), percent(100.0 * ExerciseRound::trueFraction(q, p)));
    }
    // The table owns its items and deletes the one that a new item replaces, so a second round can
    // fill it again.
    answersTable_->setItem(k, 0, new QTableWidgetItem(asked));
    answersTable_->setItem(k, 1, new QTableWidgetItem(answer));
    answersTable_->setItem(k, 2, new QTableWidgetItem(QString::number(round_->points(k))));
  }
  // Called once the texts are in: the connection to the header only answers a change of a column's
  // width, not new contents.
  answersTable_->resizeRowsToContents();
  answersTable_->show();
  saveAnswersButton_->show();
  saveAnswersButton_->setFocus();
  viewer_->update();
}

void ExercisePanel::placeViewLabels() {
  if (!isActive())
    return;
  // projectedCoordinatesOf() gives the view's pixels from its top left corner, as QWidget::move()
  // takes them; the fractions are cut off.
  const auto onScreen = [this](const Vec3f &point) {
    const qglviewer::Vec at = viewer_->camera()->projectedCoordinatesOf(toVec(point));
    return QPoint(int(at.x), int(at.y));
  };
  // Labels that would overlap keep apart, one under the other.
  std::vector<QRect> placed;
  const auto place = [&placed](QLabel *label, const QPoint &beside) {
    // The size has to be right before it is read for the rectangle below.
    label->adjustSize();
    // Beside the point, not on it.
    QRect rect(beside.x() + 6, beside.y() - label->height() - 2, label->width(), label->height());
    // Moves down until it is clear of every label already placed. A label 16 pixels high at y = 40
    // that meets another there goes to 40 + 16 + 1 = 57. It only ever moves down and the list is
    // finite, so the loop ends.
    while (std::any_of(placed.begin(), placed.end(), [&rect](const QRect &r) { return r.intersects(rect); }))
      rect.translate(0, rect.height() + 1);
    placed.push_back(rect);
    label->move(rect.topLeft());
  };
  // The two ends go first and so stay nearest their points; the strip numbers give way to them.
  place(startLabel_, onScreen(geometry_->curve().at(0.0)));
  place(endLabel_, onScreen(geometry_->curve().at(1.0)));
  const ExerciseQuestion &q = round_->question();
  // A question answered by a click has no strip numbers, so then only the ends are placed.
  for (std::size_t k = 0; k < stripNumbers_.size() && k < q.shown.size(); ++k) {
    const Parameterization p = q.shown[k];
    // Each number stands by its strip's point for the scene's present u, so it moves along when u
    // changes and the view is drawn again.
    place(stripNumbers_[k], onScreen(viewer_->stripCache().stripAt(p, geometry_->heldParameterAt(p, scene_->u()))));
  }
}

// Writes the questions, not the answers. Needs a round but not a finished one, and returns false
// without a message when there is none.
bool ExercisePanel::saveSet(const QString &path) {
  if (!isActive())
    return false;
  const QString error = ExerciseSetFile::write(path, round_->set());
  if (!error.isEmpty()) {
    report(tr("Cannot save exercises %1").arg(error));
    return false;
  }
  // Changed only after a successful write, so a failed one leaves the set with its former file.
  setFile_ = QFileInfo(path).absoluteFilePath();
  Q_EMIT succeeded(tr("Saved %1").arg(QFileInfo(path).fileName()));
  return true;
}

// Works during a round as well as after it. Unlike saveSet(), it leaves setFile_ alone, since the
// table is not the set's own file.
bool ExercisePanel::saveAnswers(const QString &path) {
  if (!isActive())
    return false;
  const QString error = round_->writeCsv(path);
  if (!error.isEmpty()) {
    report(tr("Cannot save answers %1").arg(error));
    return false;
  }
  Q_EMIT succeeded(tr("Saved the answers to %1").arg(QFileInfo(path).fileName()));
  return true;
}

namespace {

// Returns the name filter for files of sets; it sets nothing.
QString setFilter() {
  return ExercisePanel::tr("Corvelin exercises (*.%1)").arg(QLatin1String(ExerciseSetFile::suffix));
}

}  // namespace

// The set's own file comes before the scene's. sceneFile_ is a callback that may not have been
// given, so it is tested before the call; the result is empty when neither file is known.
QString ExercisePanel::knownFile() const {
  if (!setFile_.isEmpty())
    return setFile_;
  return sceneFile_ ? sceneFile_() : QString();
}

// Runs one modal dialog for opening and saving alike and returns the chosen path, or an empty
// string when the user cancels, which the callers take as nothing to do. It starts in the folder
// last used here, else in that of the known file, else in the home folder.
QString ExercisePanel::askForPath(const QString &title, const QString &dialogName, bool saving, const QString &filter,
                                  const QString &suffix, const QString &name) {
  QFileDialog dialog(window(), title);
  dialog.setObjectName(dialogName);
  dialog.setAcceptMode(saving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(saving ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  dialog.setNameFilters({filter, tr("All files (*)")});
  // Added by the dialog to a name typed without a suffix.
  dialog.setDefaultSuffix(suffix);
  const QString known = knownFile();
  QString folder = lastFolder_;
  if (folder.isEmpty())
    folder = known.isEmpty() ? QDir::homePath() : QFileInfo(known).absolutePath();
  dialog.setDirectory(folder);
  if (!name.isEmpty())
    dialog.selectFile(QDir(folder).filePath(name));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
    return QString();
  const QString path = dialog.selectedFiles().first();
  // Remembered only once a path is chosen, and shared by the open, save and answers dialogs.
  lastFolder_ = QFileInfo(path).absolutePath();
  return path;
}

void ExercisePanel::chooseAndOpen() {
  const QString path = askForPath(tr("Open exercises"), QStringLiteral("exerciseOpenDialog"), false, setFilter(),
                                  QLatin1String(ExerciseSetFile::suffix), QString());
  if (!path.isEmpty())
    openSet(path);
}

void ExercisePanel::chooseAndSave() {
  // Proposes the name the set already has; a set drawn at random has none, so the field then
  // starts empty.
  const QString path =
      askForPath(tr("Save exercises"), QStringLiteral("exerciseSaveDialog"), true, setFilter(),
                 QLatin1String(ExerciseSetFile::suffix),
                 setFile_.isEmpty() ? QString() : QFileInfo(setFile_).fileName());
  if (!path.isEmpty())
    saveSet(path);
}

void ExercisePanel::chooseAndSaveAnswers() {
  // Named after the set, else the scene, else what it is.
  const QString known = knownFile();
  // Only the last suffix is cut: a file named week.2.txt gives week.2, and so week.2-answers.csv.
  const QString base = known.isEmpty() ? tr("exercises") : QFileInfo(known).completeBaseName();
  const QString path = askForPath(tr("Save answers"), QStringLiteral("exerciseAnswersDialog"), true,
                                  tr("CSV tables (*.csv)"), QStringLiteral("csv"), tr("%1-answers.csv").arg(base));
  if (!path.isEmpty())
    saveAnswers(path);
}

// Each failure goes both to standard error and to listeners of failed(), so the callers need only
// this one call.
void ExercisePanel::report(const QString &message) {
  StandardError::print(message);
  Q_EMIT failed(message);
}
