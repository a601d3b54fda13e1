// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Animations and figures from the Lab's window: what is exported is what
// the view shows, the dialogs offer the scene's name in the folder last
// used, a cancelled or failed export leaves nothing, and the message bar
// says where a file went.
#include "lab/animationdialog.h"
#include "lab/animationexport.h"
#include "lab/exportactions.h"
#include "lab/exportrenderer.h"
#include "lab/messagebar.h"
#include "lab/picturegrabber.h"
#include "lab/scenedocument.h"
#include "labmodel/sceneedits.h"
#include "tests/lab/export/animationfiles.h"
#include "tests/lab/model/capturedstandarderror.h"
#include "tests/lab/modalanswers.h"
#include "tests/lab/shownlab.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cstdlib>

namespace {

// The exports folder made by prepare would not be listed, as only files are.
QStringList filesIn(const QTemporaryDir &folder) {
  return QDir(folder.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
}

// A scene saved in folder under name, with every parameterization on,
// and the pictures' folder (the one last used) somewhere else.
void prepare(ShownLab &lab, const QTemporaryDir &folder, const QString &name) {
  // The edits come before saving, so the file holds them. A QVERIFY that fails here leaves prepare
  // alone: the test is marked as failed, but its caller goes on.
  lab.window->edits()->setCurve(CurveKind::Loop);
  for (int k = 0; k < parameterizationCount; ++k)
    lab.window->edits()->setEnabled(static_cast<Parameterization>(k), true);
  // The name matters later: the dialogs take their suggestion from it, "week 3.corvelin" giving
  // "week 3.gif" and "week 3-figure.png".
  QVERIFY(lab.window->document()->saveTo(folder.filePath(name)));
  // Made before it is set, since the exports are written straight into it. Being apart from the
  // scene's folder, it shows which of the two the dialogs offer.
  QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("exports")));
  lab.window->pictures()->setFolder(folder.filePath(QStringLiteral("exports")));
}

}  // namespace

// Each test that needs the window shows a new Lab, so trails, views and messages do not carry over
// from one to the next.
class LabExportsTest : public QObject {
  Q_OBJECT

private Q_SLOTS:
  void exportedIsWhatTheViewShows();
  void animationFromTheMenu();
  void animationCarriesTheTrail();
  void dialogRefusesWhatCannotBeWritten();
  void figureFromTheMenu();
  void cancelledLeavesNothing();
  void failedIsShownAndSaid();
};

void LabExportsTest::exportedIsWhatTheViewShows() {
  ShownLab lab;
  lab.window->edits()->setCurve(CurveKind::Helix);
  for (int k = 0; k < parameterizationCount; ++k)
    lab.window->edits()->setEnabled(static_cast<Parameterization>(k), true);
  // The same value is passed to frameAt below. The two must agree, or the strips and markers would
  // stand in different places.
  lab.window->scene()->setU(0.6);
  lab.viewer->setVelocityShown(true);
  lab.viewer->setFrameShown(true);
  // The view turned away from where a new view stands, so that the camera
  // too must come from the window.
  lab.viewer->showView(LabViewer::ViewPreset::Top);
  // Both pictures are made at the view's own size in pixels, so they can be compared pixel by
  // pixel without scaling.
  const QSize pixels = lab.window->pictures()->viewPixels();
  // RGB32 gives every pixel full opacity, which the comparison with an opaque colour below relies
  // on.
  const QImage shown = lab.viewer->picture(pixels).convertToFormat(QImage::Format_RGB32);
  // Draws from the exported view alone and not through the window's viewer, so whatever that view
  // fails to carry over shows as a difference.
  ExportRenderer renderer(lab.window->exports()->exportedView());
  QString error;
  QVERIFY2(renderer.start(pixels, &error), qPrintable(error));
  const QImage exported = renderer.frameAt(0.6);
  QCOMPARE(exported.size(), shown.size());
  int differing = 0, drawn = 0;
  for (int y = 0; y < shown.height(); ++y)
    for (int x = 0; x < shown.width(); ++x) {
      const QRgb a = shown.pixel(x, y), b = exported.pixel(x, y);
      // Pixels of any other colour than this one count as drawn. The differences are measured
      // against them, not against the whole picture, where a large empty area would hide them.
      drawn += a != 0xfffafafa ? 1 : 0;
      // The three channels' differences are added up: 8 in each make 24 and still pass as equal,
      // 9, 8 and 8 make 25 and do not.
      differing += std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b)) > 24
                       ? 1
                       : 0;
    }
  // Two empty pictures would agree perfectly, so enough must have been drawn first.
  QVERIFY2(drawn > 5000, qPrintable(QString::number(drawn)));
  // Fewer than one in a hundred may differ: of 6000 drawn pixels, 59 at most.
  QVERIFY2(differing * 100 < drawn, qPrintable(QStringLiteral("%1 of %2").arg(differing).arg(drawn)));
}

void LabExportsTest::animationFromTheMenu() {
  QTemporaryDir folder;
  ShownLab lab;
  prepare(lab, folder, QStringLiteral("week 3.corvelin"));
  const QString exports = folder.filePath(QStringLiteral("exports"));
  QString offered, offeredMp4;
  // The export's progress follows the dialog: it is not to be answered.
  ModalAnswers *answers = nullptr;
  // The function has to stop the very object it is handed to, which does not exist yet while its
  // arguments are made. It therefore goes through a pointer, set below before the action can open
  // a dialog.
  ModalAnswers modal({[&](QWidget *widget) {
    answers->stop();
    auto *dialog = qobject_cast<AnimationDialog *>(widget);
    QVERIFY2(dialog, "expected the animation dialog");
    offered = dialog->fileName();
    // Changing the format must change the suffix of the name on offer and nothing else. It is set
    // back to GIF before accepting, so the file read below is the GIF.
    dialog->setFormat(AnimationFormat::Mp4);
    offeredMp4 = dialog->fileName();
    dialog->setFormat(AnimationFormat::Gif);
    dialog->setAnimationSize(QSize(320, 180));
    dialog->setRate(10);
    dialog->accept();
  }});
  answers = &modal;
  // Returns only when the dialog has been answered and the export is over, so the file can be read
  // straight afterwards.
  lab.window->exports()->animationAction()->trigger();
  QCOMPARE(modal.dialogsSeen(), 1);
  QCOMPARE(offered, QDir(exports).filePath(QStringLiteral("week 3.gif")));
  QCOMPARE(offeredMp4, QDir(exports).filePath(QStringLiteral("week 3.mp4")));
  const QString written = QDir(exports).filePath(QStringLiteral("week 3.gif"));
  const GifContents gif = readGif(written);
  QCOMPARE(gif.error, QString());
  QCOMPARE(gif.size, QSize(320, 180));
  // 4 s at 10 frames per second are 40 steps, and the frame at the start makes 41: the rate chosen
  // in the dialog reached the export.
  QCOMPARE(gif.frames.size(), 41);
  QVERIFY2(lab.window->messageBar()->text().contains(written), qPrintable(lab.window->messageBar()->text()));
}

// With the trail shown, an animation's markers leave it behind them, as
// while playing: its last frame differs from the same frame drawn alone,
// where the markers were; without it the two are the same.
void LabExportsTest::animationCarriesTheTrail() {
  QTemporaryDir folder;
  ShownLab lab;
  lab.window->edits()->setCurve(CurveKind::Loop);
  for (int k = 0; k < parameterizationCount; ++k)
    lab.window->edits()->setEnabled(static_cast<Parameterization>(k), true);
  const QSize size(320, 180);
  // The run without a trail is the measure for the other: it shows how little the palette alone
  // changes, so that the difference in the second run can be put down to the trail.
  for (const bool trail : {false, true}) {
    lab.viewer->setTrailShown(trail);
    // Taken after the trail is switched, since the export and the still both draw from this view.
    const ExportedView view = lab.window->exports()->exportedView();
    const QString path = folder.filePath(trail ? QStringLiteral("trail.gif") : QStringLiteral("plain.gif"));
    const AnimationExport::Result result = AnimationExport::write(view, path, size, 10);
    QVERIFY2(result.error.isEmpty(), qPrintable(result.error));
    const GifContents gif = readGif(path);
    QVERIFY2(gif.error.isEmpty(), qPrintable(gif.error));
    // A new renderer asked for a single frame has no earlier marker positions behind it, so its
    // picture has no trail even when the view shows one.
    ExportRenderer stillRenderer(view);
    QString error;
    QVERIFY2(stillRenderer.start(size, &error), qPrintable(error));
    const QImage alone = stillRenderer.frameAt(1.0).convertToFormat(QImage::Format_RGB32);
    const QImage last = gif.frames.last().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(last.size(), alone.size());
    // Close colours are the GIF's palette; the trail's dots are far from
    // anything drawn without them.
    int differing = 0;
    for (int y = 0; y < last.height(); ++y)
      for (int x = 0; x < last.width(); ++x) {
        const QRgb a = last.pixel(x, y), b = alone.pixel(x, y);
        // A wider margin than for the window's own picture, to allow for the palette: 20 in each
        // channel make 60 and still pass as equal.
        differing += std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b)) > 60;
      }
    // The limits lie apart, fewer than 10 pixels without a trail and more than 50 with one, so a
    // result in between fails either way.
    if (trail)
      QVERIFY2(differing > 50, qPrintable(QStringLiteral("%1 pixels of the trail").arg(differing)));
    else
      QVERIFY2(differing < 10, qPrintable(QStringLiteral("%1 pixels differ without a trail").arg(differing)));
  }
}

void LabExportsTest::dialogRefusesWhatCannotBeWritten() {
  AnimationDialog dialog(QDir::tempPath(), QStringLiteral("pass"));
  auto *save = dialog.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Save);
  // Enabled at first, so that the refusal below comes from the size and not from how the dialog
  // starts.
  QVERIFY(save->isEnabled());
  dialog.setFormat(AnimationFormat::Mp4);
  dialog.setAnimationSize(QSize(641, 360));
  QVERIFY(!save->isEnabled());
  QVERIFY2(dialog.problem().contains(QStringLiteral("even")), qPrintable(dialog.problem()));
  // A size that fits must lift the refusal again: the button follows each change, not just the
  // first.
  dialog.setAnimationSize(QSize(640, 360));
  QVERIFY(save->isEnabled());
  // Every label's Alt key reaches its field.
  for (const QLabel *label : dialog.findChildren<QLabel *>())
    if (label->text().contains(QLatin1Char('&')))
      QVERIFY2(label->buddy(), qPrintable(label->text()));
  // A GIF goes no faster than 50 frames per second.
  dialog.setRate(60);
  // The order matters: 60 is set while the format is still MP4, so it is the change to GIF that
  // has to bring the rate down. At 50 a frame lasts 2 hundredths of a second, the unit of a GIF's
  // delays.
  dialog.setFormat(AnimationFormat::Gif);
  QCOMPARE(dialog.rate(), 50);
}

void LabExportsTest::figureFromTheMenu() {
  QTemporaryDir folder;
  ShownLab lab;
  prepare(lab, folder, QStringLiteral("week 3.corvelin"));
  // Not the name on offer, so the test shows that the figure goes where the user chose.
  const QString chosen = folder.filePath(QStringLiteral("exports/handout.png"));
  QString offered;
  ModalAnswers modal({[&](QWidget *widget) {
    auto *files = qobject_cast<QFileDialog *>(widget);
    QVERIFY2(files, "expected a file dialog");
    // Read before the answer is given, since choosing replaces the selected name.
    offered = files->selectedFiles().value(0);
    ModalAnswers::choose(chosen)(widget);
  }});
  lab.window->exports()->figureAction()->trigger();
  QCOMPARE(modal.dialogsSeen(), 1);
  QCOMPARE(offered, folder.filePath(QStringLiteral("exports/week 3-figure.png")));
  QCOMPARE(QImage(chosen).size(), QSize(1920, 1080));
  QVERIFY2(lab.window->messageBar()->text().contains(chosen), qPrintable(lab.window->messageBar()->text()));
}

void LabExportsTest::cancelledLeavesNothing() {
  QTemporaryDir folder;
  ShownLab lab;
  const QString path = folder.filePath(QStringLiteral("pass.mp4"));
  // Cancel pressed once the export is under way.
  QTimer cancel;
  // The timer can fire only while the export lets events through, so this test also needs the
  // window to stay responsive during an export.
  cancel.setInterval(10);
  QObject::connect(&cancel, &QTimer::timeout, [&lab] {
    // Looked up anew at each tick, as the progress dialog is not there until the export has begun.
    // The reference to lab stays good because the timer, declared after it, is destroyed first.
    if (auto *progress = lab.window->findChild<QProgressDialog *>(QStringLiteral("animationProgress")))
      if (progress->value() > 3)
        progress->cancel();
  });
  cancel.start();
  // Does not return before the export is over. False stands for a cancelled export just as for a
  // failed one; the message bar tells them apart.
  QVERIFY(!lab.window->exports()->exportAnimationTo(path, QSize(640, 360), 25));
  // Hidden files count too, so a partly written file under a temporary name would fail this.
  QCOMPARE(filesIn(folder), QStringList());
  QVERIFY2(lab.window->messageBar()->text().contains(QStringLiteral("cancelled")),
           qPrintable(lab.window->messageBar()->text()));
}

void LabExportsTest::failedIsShownAndSaid() {
  QTemporaryDir folder;
  ShownLab lab;
  // The folder "gone" is never made, so the file cannot be created there.
  const QString path = folder.filePath(QStringLiteral("gone/pass.gif"));
  // Has to exist before the export starts, or the line it prints would be missed.
  CapturedStandardError standardError;
  QVERIFY(!lab.window->exports()->exportAnimationTo(path, QSize(320, 180), 10));
  const QByteArray said = standardError.text();
  // One line with the program's name, the path and, after the second colon, a reason, whose
  // wording is left open.
  QVERIFY2(said.startsWith("corvelin-lab: Cannot export animation " + path.toUtf8() + ": ") && said.count('\n') == 1,
           said.constData());
  // The window says the same without the program's name in front.
  QVERIFY2(lab.window->messageBar()->text().startsWith(QStringLiteral("Cannot export animation ")),
           qPrintable(lab.window->messageBar()->text()));
  QVERIFY(!QFileInfo::exists(path));
}

// Unlike the test of the commands, this one shows the Lab's widgets in its own process and so
// needs a full application.
QTEST_MAIN(LabExportsTest)
#include "tst_labexports.moc"
