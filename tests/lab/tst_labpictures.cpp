// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Pictures of the Lab's 3D view: at the view's size in device pixels and
// at a chosen width, saved as PNG and read back, and on the clipboard.
// Also run at a screen factor of 2 (QT_SCALE_FACTOR).

#include "lab/picturedialog.h"
#include "lab/picturegrabber.h"
#include "tests/support/glrecorder.h"
#include "tests/lab/modalanswers.h"
#include "tests/support/scratchfiles.h"
#include "tests/lab/shownlab.h"
#include "tests/support/uiactions.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <cstdlib>
#include <functional>

namespace {

// Pixels only: what the view shows carries the screen's factor, a
// picture does not.
QImage opaque(const QImage &image) {
  // Gives both sides of a comparison one format, since QImage counts images of different formats
  // as unequal. RGB32 also leaves the alpha out of it.
  QImage pixels = image.convertToFormat(QImage::Format_RGB32);
  pixels.setDevicePixelRatio(1.0);
  return pixels;
}

// What the window shows of the view right now, in device pixels.
QImage shownView(ShownLab &lab) { return opaque(lab.viewer->grabFramebuffer()); }

// Sums the distances in red, green and blue, so the result runs from 0 for the same colour to 765
// for black against white. Alpha doesn't count.
int channelDifference(QRgb p, QRgb q) {
  return std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) +
         std::abs(qBlue(p) - qBlue(q));
}

// What a picture shows on its background (the corner's colour), measured
// so that pictures of one view at different grains can be compared: how
// much ink per pixel, and where it lies, as fractions of the picture.
struct Ink {
  // The mean channelDifference() from the background over all pixels, blank ones included. It is 0
  // only when the picture is blank.
  double density = 0.0;
  // Edges from 0 to 1, with right and bottom just past the last inked pixel. Left null for a blank
  // picture.
  QRectF box;
};

// Takes one pass over the pixels, adding up their distance from the corner's colour and widening
// the bounds around those that differ. The image must have at least one pixel, and the corner must
// show bare background: ink there would turn the measure round.
Ink inkOf(const QImage &image) {
  const QRgb background = image.pixel(0, 0);
  double sum = 0.0;
  // The bounds start inside out, so the first inked pixel sets all four of them.
  int left = image.width(), right = -1, top = image.height(), bottom = -1;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const int d = channelDifference(image.pixel(x, y), background);
      if (d == 0)
        continue;
      sum += d;
      left = std::min(left, x);
      // The far edge is the pixel's end, not its start, which keeps the box the same at each
      // grain. Column 3 of 10 spans 0.3 to 0.4; drawn twice as wide it is columns 6 and 7 of 20,
      // again 0.3 to 0.4.
      right = std::max(right, x + 1);
      top = std::min(top, y);
      bottom = std::max(bottom, y + 1);
    }
  Ink ink;
  // Without ink the bounds are still inside out and must not reach the box.
  if (sum == 0.0)
    return ink;
  const double w = image.width(), h = image.height();
  ink.density = sum / (w * h);
  ink.box = QRectF(QPointF(left / w, top / h), QPointF(right / w, bottom / h));
  return ink;
}

// Clicks the button as a user would. The click returns only once the dialog has handled it,
// including a question that it asks, so whatever answers that question must be in place before the
// call.
void pressSave(QWidget *dialog) {
  auto *buttons = dialog->findChild<QDialogButtonBox *>();
  QTest::mouseClick(buttons->button(QDialogButtonBox::Save), Qt::LeftButton);
}

}  // namespace

// Qt Test calls init() and cleanup() around each test and each row of its data, so a test starts
// with a window of its own and may change the scene, the folder or the chosen width freely.
class TestLabPictures : public QObject {
  Q_OBJECT

private Q_SLOTS:
  void init();
  void cleanup();
  void theViewsSizeIsItsDevicePixels();
  void aPictureAtTheViewsSizeIsWhatItShows();
  void savedPicturesReadBackAtTheirSize_data();
  void savedPicturesReadBackAtTheirSize();
  void aWidePictureIsFramedAsTheViewAndLeavesItAlone();
  void linesGrowWithThePicture_data();
  void linesGrowWithThePicture();
  void copyPutsThePictureOnTheClipboard();
  void aFailedSaveSaysWhyAndLeavesNothing_data();
  void aFailedSaveSaysWhyAndLeavesNothing();
  void theDialogSavesAtTheChosenWidth_data();
  void theDialogSavesAtTheChosenWidth();
  void replacingAFileIsAskedFirst();
  void aWidthTypedBeyondTheWidestGoesToIt_data();
  void aWidthTypedBeyondTheWidestGoesToIt();
  void browsingStartsInThePicturesFolder();

private:
  // Owned here: made in init() and deleted in cleanup().
  ShownLab *lab_ = nullptr;
  // Obtained from the window and not deleted here. It is set anew in init() for each test.
  PictureGrabber *pictures_ = nullptr;
};

void TestLabPictures::init() {
  lab_ = new ShownLab;
  pictures_ = lab_->window->pictures();
  // Something on every strip, so that a picture has lines and dots to get
  // wrong.
  lab_->window->scene()->setU(0.6);
  // Drawn after u is set, so the tests start from a frame that shows it.
  lab_->renderFrame();
}

void TestLabPictures::cleanup() {
  delete lab_;
  lab_ = nullptr;
}

void TestLabPictures::theViewsSizeIsItsDevicePixels() {
  const qreal ratio = lab_->viewer->devicePixelRatioF();
  // The factor-2 run checks that the factor really is 2.
  if (qEnvironmentVariableIsSet("QT_SCALE_FACTOR"))
    QCOMPARE(ratio, qEnvironmentVariable("QT_SCALE_FACTOR").toDouble());
  // Each side is rounded by itself: 401 points at a factor of 1.5 are 601.5, so 602 pixels.
  const QSize expected(qRound(lab_->viewer->width() * ratio), qRound(lab_->viewer->height() * ratio));
  QCOMPARE(pictures_->viewPixels(), expected);
  QCOMPARE(pictures_->pictureSize(PictureGrabber::viewWidth), expected);
  QCOMPARE(shownView(*lab_).size(), expected);
}

void TestLabPictures::aPictureAtTheViewsSizeIsWhatItShows() {
  const QImage shown = shownView(*lab_);
  const QImage picture = opaque(pictures_->picture(PictureGrabber::viewWidth));
  // The sizes come first, so that a wrong size is reported as numbers and not just as two unequal
  // images.
  QCOMPARE(picture.size(), shown.size());
  QCOMPARE(picture, shown);
  // Not a blank picture: the view shows the curve on its background.
  QVERIFY(inkOf(shown).density > 0.0);
}

void TestLabPictures::savedPicturesReadBackAtTheirSize_data() {
  QTest::addColumn<int>("width");
  // The column is declared as int, and a row's values must have exactly the column's type, hence
  // the casts.
  QTest::newRow("the view's size") << int(PictureGrabber::viewWidth);
  QTest::newRow("narrowest") << int(PictureGrabber::minWidth);
  QTest::newRow("chosen") << 1000;
  QTest::newRow("widest") << int(PictureGrabber::maxSide);
}

void TestLabPictures::savedPicturesReadBackAtTheirSize() {
  QFETCH(int, width);
  const QSize view = pictures_->viewPixels();
  const QSize size = pictures_->pictureSize(width);
  if (width != PictureGrabber::viewWidth) {
    // A view taller than it is wide reaches the limit on its height first, so the widest row may
    // come out narrower than asked. Half a pixel allows for rounding only: for a view of 640 x
    // 477, a width of 1000 gives 745.3, so 745 passes and 746 does not.
    QCOMPARE(size.width(), qMin(width, pictures_->maxWidth()));
    // The view's aspect ratio, to the pixel.
    QVERIFY2(std::abs(size.height() - double(size.width()) * view.height() / view.width()) <= 0.5,
             qPrintable(QStringLiteral("%1 x %2").arg(size.width()).arg(size.height())));
  }
  QVERIFY(size.width() <= PictureGrabber::maxSide && size.height() <= PictureGrabber::maxSide);

  const QString path = QDir::current().filePath(QStringLiteral("picture.png"));
  // A picture left by an earlier row or run must not be taken for this one.
  QFile::remove(path);
  QSignalSpy succeeded(pictures_, &PictureGrabber::succeeded);
  QVERIFY(pictures_->savePicture(path, width));
  // Counted without running the event loop: the signal has to come before savePicture() returns.
  QCOMPARE(succeeded.count(), 1);
  QVERIFY2(succeeded.at(0).at(0).toString().contains(QStringLiteral("picture.png")),
           qPrintable(succeeded.at(0).at(0).toString()));

  QImageReader reader(path);
  // Asked before read(), because the reader reports no format once the image has been read.
  QCOMPARE(reader.format(), QByteArray("png"));
  const QImage read = opaque(reader.read());
  QCOMPARE(read.size(), size);
  // Compared with a second rendering, so this also needs the same view to give the same pixels
  // each time.
  QCOMPARE(read, opaque(pictures_->picture(width)));
  if (width == PictureGrabber::viewWidth)
    QCOMPARE(read, shownView(*lab_));
  QFile::remove(path);
}

void TestLabPictures::aWidePictureIsFramedAsTheViewAndLeavesItAlone() {
  // Taken before the wide picture is drawn, to be compared at the end.
  const QImage before = shownView(*lab_);
  const QSize view = pictures_->viewPixels();
  const QImage wide = opaque(pictures_->picture(2 * view.width()));
  // Compared with pictureSize() and not with twice the view, as a large view's double may be held
  // at the widest.
  QCOMPARE(wide.size(), pictures_->pictureSize(2 * view.width()));
  // The camera frames it as the view: the curve lies in the same part of
  // the picture, to a fraction of a percent.
  const Ink shown = inkOf(before), drawn = inkOf(wide);
  QVERIFY(shown.density > 0.0 && drawn.density > 0.0);
  constexpr double tolerance = 0.005;
  // Compares fractions of the picture: 0.005 is 4 pixels on a view 800 wide. Antialiased edges
  // fall a little differently at another grain, so equality would be too strict.
  auto near = [&](double a, double b) {
    return std::abs(a - b) <= tolerance;
  };
  QVERIFY2(near(shown.box.left(), drawn.box.left()) && near(shown.box.right(), drawn.box.right()) &&
               near(shown.box.top(), drawn.box.top()) && near(shown.box.bottom(), drawn.box.bottom()),
           qPrintable(QStringLiteral("view %1 %2 %3 %4, picture %5 %6 %7 %8")
                          .arg(shown.box.left()).arg(shown.box.top())
                          .arg(shown.box.right()).arg(shown.box.bottom())
                          .arg(drawn.box.left()).arg(drawn.box.top())
                          .arg(drawn.box.right()).arg(drawn.box.bottom())));
  // The window's view is drawn as before.
  lab_->renderFrame();
  // Equal to the pixel: a camera, viewport or line width that the picture left changed would show
  // here.
  QCOMPARE(shownView(*lab_), before);
}

void TestLabPictures::linesGrowWithThePicture_data() {
  QTest::addColumn<double>("times");
  QTest::newRow("the view's size") << 1.0;
  QTest::newRow("twice") << 2.0;
  QTest::newRow("two and a half") << 2.5;
}

// Records the line widths set while the window draws a frame and while a picture is drawn, then
// compares them in order. Both must set as many widths in the same sequence, or the pairs mean
// nothing.
void TestLabPictures::linesGrowWithThePicture() {
  QFETCH(double, times);
  GlRecorder::start();
  lab_->renderFrame();
  const std::vector<float> onScreen = GlRecorder::stop().lineWidths;
  const int width = qRound(times * pictures_->viewPixels().width());
  GlRecorder::start();
  pictures_->picture(width);
  const std::vector<float> inPicture = GlRecorder::stop().lineWidths;
  // With nothing recorded, the loop below would pass without checking a line.
  QVERIFY(!onScreen.empty());
  QCOMPARE(inPicture.size(), onScreen.size());
  // The widest pictures are narrower on a large view.
  const double grain = double(pictures_->pictureSize(width).width()) / pictures_->viewPixels().width();
  for (std::size_t k = 0; k < onScreen.size(); ++k)
    QVERIFY2(qFuzzyCompare(inPicture[k], static_cast<float>(onScreen[k] * grain)),
             qPrintable(QStringLiteral("%1 on screen, %2 in the picture").arg(onScreen[k]).arg(inPicture[k])));
}

void TestLabPictures::copyPutsThePictureOnTheClipboard() {
  QClipboard *clipboard = QGuiApplication::clipboard();
  // Emptied first, so that an image found later can only come from the key.
  clipboard->clear();
  QCOMPARE(pictures_->copyAction()->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
  // The key works wherever the focus is in the window.
  lab_->window->activateWindow();
  // Shortcuts act in the active window only, so the key has to wait for it.
  QVERIFY(QTest::qWaitForWindowActive(lab_->window));
  QTest::keyClick(lab_->window, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
  const QImage copied = opaque(clipboard->image());
  QCOMPARE(copied.size(), pictures_->viewPixels());
  QCOMPARE(copied, shownView(*lab_));
}

void TestLabPictures::aFailedSaveSaysWhyAndLeavesNothing_data() {
  QTest::addColumn<QString>("path");
  // Both paths are relative to the working folder. In the first the parent folder is missing; the
  // second names a folder that the test creates, where a file can't be written.
  QTest::newRow("no such folder") << QStringLiteral("missing/picture.png");
  QTest::newRow("a folder") << QStringLiteral("folder");
}

void TestLabPictures::aFailedSaveSaysWhyAndLeavesNothing() {
  QFETCH(QString, path);
  QDir scratch = QDir::current();
  // Made before the listing, so that it is in both listings and isn't taken for something the save
  // left behind.
  scratch.mkpath(QStringLiteral("folder"));
  const QStringList before = ScratchFiles::listing(scratch.path());
  QSignalSpy failed(pictures_, &PictureGrabber::failed);
  QSignalSpy succeeded(pictures_, &PictureGrabber::succeeded);
  QVERIFY(!pictures_->savePicture(path, PictureGrabber::viewWidth));
  QCOMPARE(succeeded.count(), 0);
  QCOMPARE(failed.count(), 1);
  QVERIFY2(failed.at(0).at(0).toString().contains(path), qPrintable(failed.at(0).at(0).toString()));
  QCOMPARE(ScratchFiles::listing(scratch.path()), before);
  // Looked at separately, for a file left inside the folder itself.
  QVERIFY(QDir(scratch.filePath(QStringLiteral("folder"))).isEmpty());
}

void TestLabPictures::theDialogSavesAtTheChosenWidth_data() {
  QTest::addColumn<int>("width");
  QTest::addColumn<QString>("typed");
  QTest::addColumn<QString>("saved");
  QTest::newRow("the view's size") << int(PictureGrabber::viewWidth) << QStringLiteral("view.png")
                                   << QStringLiteral("view.png");
  // A name typed without a suffix is saved with .png added.
  QTest::newRow("chosen, no suffix") << 800 << QStringLiteral("slide") << QStringLiteral("slide.png");
}

void TestLabPictures::theDialogSavesAtTheChosenWidth() {
  QFETCH(int, width);
  QFETCH(QString, typed);
  QFETCH(QString, saved);
  QDir folder = QDir::current();
  folder.mkpath(QStringLiteral("dialog"));
  // Moves this QDir only; the program's working folder stays as it was. The folder has to exist
  // first, or cd() fails.
  folder.cd(QStringLiteral("dialog"));
  const QString path = folder.filePath(saved);
  QFile::remove(path);
  QString offered, height;
  // Runs while trigger() below is held in the dialog, so what the later checks need is copied out
  // to locals here.
  ModalAnswers modal({[&](QWidget *dialog) {
    // Read before anything is typed, while it is still the dialog's own offer.
    offered = dialog->findChild<QLineEdit *>(QStringLiteral("pictureFile"))->text();
    if (width != PictureGrabber::viewWidth) {
      UiActions::clickIndicator(dialog->findChild<QRadioButton *>(QStringLiteral("chosenWidthButton")));
      auto *box = dialog->findChild<QDoubleSpinBox *>(QStringLiteral("pictureWidth"));
      box->setValue(width);
      height = dialog->findChild<QLabel *>(QStringLiteral("pictureHeight"))->text();
    }
    auto *file = dialog->findChild<QLineEdit *>(QStringLiteral("pictureFile"));
    file->setText(folder.filePath(typed));
    pressSave(dialog);
  }});
  pictures_->saveAction()->trigger();
  QCOMPARE(modal.dialogsSeen(), 1);
  // The first offer: a file in the pictures folder.
  QVERIFY2(offered.endsWith(QStringLiteral(".png")), qPrintable(offered));
  // If nothing was saved there, the image is null and the size check below fails.
  const QImage read = opaque(QImage(path));
  QCOMPARE(read.size(), pictures_->pictureSize(width));
  if (width != PictureGrabber::viewWidth)
    QVERIFY2(height.contains(QString::number(read.height())), qPrintable(height));
  // What the next dialog offers.
  QCOMPARE(pictures_->chosenWidth(), width);
  QCOMPARE(pictures_->folder(), folder.absolutePath());
}

void TestLabPictures::replacingAFileIsAskedFirst() {
  const QString path = QDir::current().filePath(QStringLiteral("replaced.png"));
  const QByteArray old = "not a picture yet";
  ScratchFiles::write(path, old);
  pictures_->setFolder(QDir::currentPath());
  QStringList asked;
  // Makes an answer that notes the question's text and then presses the button. The button is
  // captured by value, because the parameter is gone by the time the answer runs.
  auto answer = [&](QMessageBox::StandardButton button) {
    return [&asked, button](QWidget *question) {
      asked << qobject_cast<QMessageBox *>(question)->text();
      ModalAnswers::press(button)(question);
    };
  };
  bool keptOpen = false;
  // Answers within an answer: this one handles the picture dialog, and pressing Save in it raises
  // questions that the inner ones handle. The first inner one ends with its block, before the
  // second is made.
  ModalAnswers modal({[&](QWidget *dialog) {
    dialog->findChild<QLineEdit *>(QStringLiteral("pictureFile"))->setText(path);
    {
      // No: the dialog stays, and so does the file.
      ModalAnswers no({answer(QMessageBox::No)});
      pressSave(dialog);
    }
    // Looked at between the two questions, as the second Save replaces the file and ends the
    // dialog.
    keptOpen = dialog->isVisible() && ScratchFiles::read(path) == old;
    // Yes: the file is replaced.
    ModalAnswers yes({answer(QMessageBox::Yes)});
    pressSave(dialog);
  }});
  pictures_->saveAction()->trigger();
  // The questions are counted by the inner answers, not by this one.
  QCOMPARE(modal.dialogsSeen(), 1);
  QCOMPARE(asked.size(), 2);
  QVERIFY(keptOpen);
  QVERIFY2(asked.front().contains(QStringLiteral("replaced.png")), qPrintable(asked.front()));
  // The old bytes are no picture and would give an empty size. No width was chosen in the dialog,
  // so the new file has the view's.
  QCOMPARE(opaque(QImage(path)).size(), pictures_->viewPixels());
}

void TestLabPictures::aWidthTypedBeyondTheWidestGoesToIt_data() {
  QTest::addColumn<QString>("typed");
  // The limit and the widths beside it, whichever way the view is shaped.
  for (const char *typed : {"4096", "3999", "99999", "1000"})
    QTest::newRow(typed) << QString::fromLatin1(typed);
}

// Every keystroke of a width is kept, however wide; once typed, a width
// beyond the widest picture becomes the widest, and the height beside it
// says why.
void TestLabPictures::aWidthTypedBeyondTheWidestGoesToIt() {
  QFETCH(QString, typed);
  // The dialog gets its sizes through the function passed in, so it shows the same heights that a
  // saved picture would have. It is shown without blocking, which lets the test type and look in
  // turn.
  PictureDialog dialog([this](int width) { return pictures_->pictureSize(width); },
                       pictures_->maxWidth(), pictures_->folder(), lab_->window);
  dialog.show();
  dialog.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&dialog));
  UiActions::clickIndicator(dialog.findChild<QRadioButton *>(QStringLiteral("chosenWidthButton")));
  auto *box = dialog.findChild<QDoubleSpinBox *>(QStringLiteral("pictureWidth"));
  auto *edit = box->findChild<QLineEdit *>();
  box->setFocus();
  QTRY_VERIFY(box->hasFocus());
  // Selected so that the typed digits replace the old width and are not added to it.
  edit->selectAll();
  QTest::keyClicks(box, typed);
  // Checked before Tab, while the number is still being typed: 99999 has to stand as typed even
  // though no picture is that wide.
  QCOMPARE(edit->text(), typed + QStringLiteral(" px"));
  // Leaving the box ends the typing, and only then is the width brought down to the widest.
  QTest::keyClick(box, Qt::Key_Tab);

  const int widest = pictures_->maxWidth();
  const int expected = std::min(typed.toInt(), widest);
  QCOMPARE(box->value(), double(expected));
  const QString height = dialog.findChild<QLabel *>(QStringLiteral("pictureHeight"))->text();
  QVERIFY2(height.contains(QString::number(pictures_->pictureSize(expected).height())), qPrintable(height));
  // The word must appear exactly when the width is the widest, whether typed or reached by the
  // limit. With a widest of 4096, both 4096 and 99999 show it and 3999 does not; with a widest of
  // 3000, 3999 shows it too.
  QVERIFY2(height.contains(QStringLiteral("largest")) == (expected == widest),
           qPrintable(QStringLiteral("%1 of at most %2: %3").arg(expected).arg(widest).arg(height)));
}

// A file name typed without a folder is looked for in the pictures'
// folder, not where the program was started.
void TestLabPictures::browsingStartsInThePicturesFolder() {
  // A folder apart from the working one, so that the two can't be confused. It is removed when the
  // test ends.
  QTemporaryDir folder;
  // Set before the dialog is made, which is given the folder when it is constructed.
  pictures_->setFolder(folder.path());
  PictureDialog dialog([this](int width) { return pictures_->pictureSize(width); },
                       pictures_->maxWidth(), pictures_->folder(), lab_->window);
  dialog.show();
  QVERIFY(QTest::qWaitForWindowExposed(&dialog));
  dialog.findChild<QLineEdit *>(QStringLiteral("pictureFile"))->setText(QStringLiteral("typed.png"));
  QString started;
  // Has to be in place before the click, which doesn't return until the file dialog is closed.
  ModalAnswers modal({[&started](QWidget *shown) {
    auto *files = qobject_cast<QFileDialog *>(shown);
    // Inside the lambda this returns from the lambda only; the test goes on after the click.
    QVERIFY2(files, "expected a file dialog");
    started = files->directory().absolutePath();
    files->reject();
  }});
  QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("browseButton")), Qt::LeftButton);
  QCOMPARE(modal.dialogsSeen(), 1);
  QCOMPARE(started, QDir(folder.path()).absolutePath());
  // Cancelling the file dialog must leave the typed name as it was.
  QCOMPARE(dialog.findChild<QLineEdit *>(QStringLiteral("pictureFile"))->text(), QStringLiteral("typed.png"));
}

QTEST_MAIN(TestLabPictures)
#include "tst_labpictures.moc"
