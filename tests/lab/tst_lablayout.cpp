// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Corvelin Lab's window laid out on the screen it is started on, at the
// scale factor QT_SCALE_FACTOR gives: it fits the screen, every widget
// lies whole inside its parent and clear of its siblings, and every text
// fits the widget that shows it, measured with the widget's own font.

#include "desktop/highdpi.h"
#include "labmodel/playback.h"
#include "lab/readouttable.h"
#include "lab/sidepanel.h"
#include "lab/transportbar.h"
#include "tests/lab/shownlab.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QStatusBar>
#include <QStyleOptionComboBox>
#include <QStyleOptionGroupBox>
#include <QGlyphRun>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QtTest>

Q_DECLARE_METATYPE(SceneState)

namespace {

QString describe(const QWidget *w) {
  const QString name = w->objectName().isEmpty() ? QStringLiteral("(unnamed)") : w->objectName();
  return QStringLiteral("%1 %2").arg(QString::fromLatin1(w->metaObject()->className()), name);
}

QString sizeText(const QSize &s) { return QStringLiteral("%1 x %2").arg(s.width()).arg(s.height()); }

// A label's text as it shows, without its mnemonic marks.
QString shownText(QString text) {
  text.replace(QRegularExpression(QStringLiteral("&(.)")), QStringLiteral("\\1"));
  return text;
}

// The width and height a label's text takes in the label's font: rich
// text laid out as the label lays it out, plain text line by line.
QSize labelTextSize(const QLabel *label) {
  if (label->textFormat() == Qt::RichText ||
      (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()))) {
    QTextDocument document;
    document.setDefaultFont(label->font());
    document.setDocumentMargin(0);
    document.setHtml(label->text());
    return document.size().toSize();
  }
  const QFontMetrics metrics(label->font());
  return metrics.size(Qt::TextShowMnemonic, label->text());
}

// Every text of one widget that does not fit it, by widget type.
QStringList textProblems(const QWidget *w) {
  QStringList problems;
  auto tooNarrow = [&](const QString &text, int needed, int room) {
    if (needed > room)
      problems << QStringLiteral("%1: \"%2\" needs %3 px, has %4").arg(describe(w), text).arg(needed).arg(room);
  };
  const QFontMetrics metrics(w->font());
  if (const auto *label = qobject_cast<const QLabel *>(w)) {
    if (label->text().isEmpty())
      return problems;
    const int margins = 2 * label->margin() + label->indent() * (label->indent() > 0 ? 1 : 0);
    const QRect room = label->contentsRect().adjusted(0, 0, -margins, -2 * label->margin());
    if (label->wordWrap()) {
      const int height = label->heightForWidth(label->width());
      if (height > label->height())
        problems << QStringLiteral("%1: wrapped \"%2\" needs %3 px high, has %4")
                        .arg(describe(w), label->text()).arg(height).arg(label->height());
      // No single word may be wider than the label.
      for (const QString &word : shownText(label->text()).split(QLatin1Char(' ')))
        tooNarrow(word, metrics.horizontalAdvance(word), room.width());
    } else {
      const QSize needed = labelTextSize(label);
      tooNarrow(label->text(), needed.width(), room.width());
      if (needed.height() > room.height())
        problems << QStringLiteral("%1: \"%2\" needs %3 px high, has %4")
                        .arg(describe(w), label->text()).arg(needed.height()).arg(room.height());
    }
  } else if (const auto *button = qobject_cast<const QAbstractButton *>(w)) {
    // The style's own measure: the text's advance in the button's font,
    // with the indicator, the icon and the margins it draws around it.
    if (!button->text().isEmpty()) {
      tooNarrow(button->text(), button->sizeHint().width(), button->width());
      if (button->sizeHint().height() > button->height())
        problems << QStringLiteral("%1: \"%2\" needs %3 px high, has %4")
                        .arg(describe(w), button->text()).arg(button->sizeHint().height()).arg(button->height());
    }
  } else if (const auto *spinBox = qobject_cast<const QAbstractSpinBox *>(w)) {
    // The widest value it can show: either end of its range.
    QStringList texts;
    if (const auto *box = qobject_cast<const QSpinBox *>(w))
      texts << box->prefix() + QString::number(box->minimum()) + box->suffix()
            << box->prefix() + QString::number(box->maximum()) + box->suffix();
    if (const auto *box = qobject_cast<const QDoubleSpinBox *>(w))
      texts << box->prefix() + box->textFromValue(box->minimum()) + box->suffix()
            << box->prefix() + box->textFromValue(box->maximum()) + box->suffix();
    const QLineEdit *edit = spinBox->findChild<QLineEdit *>();
    // A line edit keeps two pixels clear on either side of its text, and
    // one more for the cursor.
    const int room = edit->contentsRect().width() - 5;
    for (const QString &text : texts)
      tooNarrow(text, metrics.horizontalAdvance(text), room);
  } else if (const auto *combo = qobject_cast<const QComboBox *>(w)) {
    QStyleOptionComboBox option;
    option.initFrom(combo);
    const int room = combo->style()
                         ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo)
                         .width();
    for (int k = 0; k < combo->count(); ++k)
      tooNarrow(combo->itemText(k), metrics.horizontalAdvance(combo->itemText(k)), room);
  } else if (const auto *group = qobject_cast<const QGroupBox *>(w)) {
    QStyleOptionGroupBox option;
    option.initFrom(group);
    option.text = group->title();
    option.subControls = QStyle::SC_GroupBoxLabel;
    option.textAlignment = group->alignment();
    option.lineWidth = 1;
    const QRect title = group->style()->subControlRect(QStyle::CC_GroupBox, &option,
                                                       QStyle::SC_GroupBoxLabel, group);
    tooNarrow(group->title(), title.right() + 1, group->width());
  } else if (const auto *bar = qobject_cast<const QMenuBar *>(w)) {
    for (QAction *action : bar->actions()) {
      if (!bar->rect().contains(bar->actionGeometry(action)))
        problems << QStringLiteral("%1: menu \"%2\" lies outside the bar").arg(describe(w), action->text());
    }
  } else if (const auto *status = qobject_cast<const QStatusBar *>(w)) {
    const QString message = status->currentMessage();
    tooNarrow(message, metrics.horizontalAdvance(message), status->contentsRect().width());
  }
  return problems;
}

// Widgets their parent places itself inside its own rectangle, not laid
// out beside their siblings.
bool isOverlayChild(const QWidget *w) {
  const QWidget *parent = w->parentWidget();
  return qobject_cast<const QAbstractSpinBox *>(parent) != nullptr ||
         qobject_cast<const QComboBox *>(parent) != nullptr ||
         qobject_cast<const QAbstractScrollArea *>(parent) != nullptr ||
         w->inherits("QSizeGrip") || w->inherits("QMenuBarExtension") ||
         parent->inherits("QMenuBar");
}

// The scroll area whose contents w is, if any: those contents may run
// past the area's viewport where a scroll bar reaches the rest.
const QScrollArea *scrolling(const QWidget *w) {
  const QWidget *viewport = w->parentWidget();
  const auto *area = qobject_cast<const QScrollArea *>(viewport->parentWidget());
  return area != nullptr && area->widget() == w ? area : nullptr;
}

QString unreachableProblem(const QWidget *w, const QScrollArea *area) {
  const QWidget *viewport = area->viewport();
  if (w->width() > viewport->width() && !area->horizontalScrollBar()->isVisible())
    return QStringLiteral("%1 is %2 px wide, its area shows %3 and cannot scroll")
        .arg(describe(w)).arg(w->width()).arg(viewport->width());
  if (w->height() > viewport->height() && !area->verticalScrollBar()->isVisible())
    return QStringLiteral("%1 is %2 px high, its area shows %3 and cannot scroll")
        .arg(describe(w)).arg(w->height()).arg(viewport->height());
  return {};
}

// What is wrong with the layout of window: widgets reaching out of their
// parent, siblings overlapping, texts that do not fit.
QStringList layoutProblems(QWidget *window) {
  QStringList problems;
  const QList<QWidget *> widgets = window->findChildren<QWidget *>();
  for (QWidget *w : widgets) {
    if (w->isWindow() || !w->isVisibleTo(window))
      continue;
    if (const QScrollArea *area = scrolling(w)) {
      const QString problem = unreachableProblem(w, area);
      if (!problem.isEmpty())
        problems << problem;
    } else if (!w->parentWidget()->rect().contains(w->geometry()))
      problems << QStringLiteral("%1 at (%2, %3) %4 reaches out of %5 (%6)")
                      .arg(describe(w)).arg(w->x()).arg(w->y()).arg(sizeText(w->size()))
                      .arg(describe(w->parentWidget()), sizeText(w->parentWidget()->size()));
    if (!isOverlayChild(w) &&
        (w->width() < w->minimumSizeHint().width() || w->height() < w->minimumSizeHint().height()))
      problems << QStringLiteral("%1 is %2, below its least size %3")
                      .arg(describe(w), sizeText(w->size()), sizeText(w->minimumSizeHint()));
    problems << textProblems(w);
    if (isOverlayChild(w))
      continue;
    for (QObject *object : w->parentWidget()->children()) {
      auto *sibling = qobject_cast<QWidget *>(object);
      if (sibling == nullptr || sibling <= w || sibling->isWindow() ||
          !sibling->isVisibleTo(window) || isOverlayChild(sibling))
        continue;
      if (w->geometry().intersects(sibling->geometry()))
        problems << QStringLiteral("%1 and %2 overlap").arg(describe(w), describe(sibling));
    }
  }
  return problems;
}

// Everything the panels can show at once, at its widest: every
// parameterization with its readout row, the note of a curve of zero
// length (a line between two points at one place, the origin, where
// float rounding leaves it no length at all), the longest values.
SceneState everythingShown() {
  SceneState s;
  s.curve = CurveKind::Line;
  s.start = s.end = Vec3f(0.0f, 0.0f, 0.0f);
  s.enabled.fill(true);
  s.exponents[int(Parameterization::EaseIn)] = 4.75;
  s.exponents[int(Parameterization::EaseOut)] = 0.15;
  s.u = 1.0;
  s.sampleCount = 200;
  s.passSeconds = 17.5;
  s.playbackMode = PlaybackMode::PingPong;
  return s;
}

}  // namespace

class TestLabLayout : public QObject {
  Q_OBJECT

private Q_SLOTS:
  void theWindowIsWholeOnTheScreen_data();
  void theWindowIsWholeOnTheScreen();
  void theTransportBarHoldsStill();
  void formulasReadAsText();
};

void TestLabLayout::theWindowIsWholeOnTheScreen_data() {
  QTest::addColumn<bool>("changeScene");
  QTest::addColumn<SceneState>("scene");

  QTest::newRow("at the first start") << false << SceneState();
  QTest::newRow("everything shown") << true << everythingShown();
}

void TestLabLayout::theWindowIsWholeOnTheScreen() {
  QFETCH(bool, changeScene);
  QFETCH(SceneState, scene);

  const ShownLab shown;
  LabWindow *window = shown.window;
  if (changeScene) {
    window->scene()->setState(scene);
    QCoreApplication::processEvents();
  }
  const QLabel *note = window->sidePanel()->readoutTable()->zeroLengthNote();
  QCOMPARE(note->isVisibleTo(window), changeScene);
  // Under a window manager the frame arrives after the window shows.
  QTest::qWait(200);
  const QRect screen = window->screen()->availableGeometry();
  QVERIFY2(screen.contains(window->frameGeometry()),
           qPrintable(QStringLiteral("the window's frame at (%1, %2) %3 leaves the screen's %4")
                          .arg(window->frameGeometry().x()).arg(window->frameGeometry().y())
                          .arg(sizeText(window->frameGeometry().size()), sizeText(screen.size()))));
  QVERIFY(window->width() >= window->minimumSizeHint().width());
  QVERIFY(window->height() >= window->minimumSizeHint().height());

  const QStringList problems = layoutProblems(window);
  QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));

  // Scrolled to, the readout table shows whole, its last row included.
  SidePanel *panel = window->sidePanel();
  ReadoutTable *table = panel->readoutTable();
  panel->ensureWidgetVisible(table, 0, 0);
  QCoreApplication::processEvents();
  const QRect shownTable(table->mapTo(panel->viewport(), QPoint(0, 0)), table->size());
  QVERIFY2(panel->viewport()->rect().contains(shownTable),
           qPrintable(QStringLiteral("the readout table at (%1, %2) %3 in a view of %4")
                          .arg(shownTable.x()).arg(shownTable.y())
                          .arg(sizeText(shownTable.size()), sizeText(panel->viewport()->size()))));

  // The view keeps most of the window: the panel beside it stays narrow.
  QVERIFY2(shown.viewer->width() >= 2 * window->sidePanel()->width(),
           qPrintable(QStringLiteral("viewer %1 px, side panel %2 px")
                          .arg(shown.viewer->width()).arg(window->sidePanel()->width())));
  QVERIFY(shown.viewer->height() >= 2 * window->transportBar()->height());
}

// Playing or paused, in each playback mode, every widget of the transport
// bar keeps its place and size, and its texts fit.
void TestLabLayout::theTransportBarHoldsStill() {
  const ShownLab shown;
  LabWindow *window = shown.window;
  const TransportBar *bar = window->transportBar();
  auto places = [bar] {
    QStringList all;
    for (const QWidget *w : bar->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
      all << describe(w) + QStringLiteral(" (%1, %2) %3").arg(w->x()).arg(w->y()).arg(sizeText(w->size()));
    return all;
  };
  QCoreApplication::processEvents();
  const QStringList first = places();
  for (PlaybackMode mode : {PlaybackMode::Loop, PlaybackMode::PingPong, PlaybackMode::Once}) {
    window->scene()->setPlaybackMode(mode);
    for (bool playing : {true, false}) {
      if (playing)
        window->playback()->play();
      else
        window->playback()->pause();
      QCoreApplication::processEvents();
      QCOMPARE(places(), first);
      QStringList problems;
      for (const QWidget *w : bar->findChildren<QWidget *>())
        problems << textProblems(w);
      QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    }
  }
}

// The formulas beside the parameterizations read as text: not greyed out,
// and their superscripts drawn at three quarters of the text's size or
// more (the font's own superscript letters, or a plain <sup>, are smaller).
void TestLabLayout::formulasReadAsText() {
  const ShownLab shown;
  const SidePanel *panel = shown.window->sidePanel();
  const QRegularExpression raisedCharacters(QStringLiteral("[\\x{00b2}\\x{00b3}\\x{00b9}\\x{1d2c}-\\x{1d6a}\\x{2070}-\\x{209f}]"));
  for (int k = 0; k < parameterizationCount; ++k) {
    const QLabel *label = panel->formulaLabel(static_cast<Parameterization>(k));
    const QString name = describe(label);
    QVERIFY2(label->isEnabled(), qPrintable(name));
    const QColor text = label->palette().color(QPalette::Active, label->foregroundRole());
    const QColor back = label->palette().color(QPalette::Active, QPalette::Window);
    QVERIFY2(qAbs(text.lightness() - back.lightness()) >= 128,
             qPrintable(name + QStringLiteral(": text %1 on %2").arg(text.name(), back.name())));

    QTextDocument document;
    document.setDefaultFont(label->font());
    if (label->textFormat() == Qt::PlainText)
      document.setPlainText(label->text());
    else
      document.setHtml(label->text());
    QVERIFY2(!document.toPlainText().contains(raisedCharacters), qPrintable(name + ": " + label->text()));
    document.setTextWidth(label->width());
    const double textSize = QFontInfo(label->font()).pixelSize();
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
      for (const QGlyphRun &run : block.layout()->glyphRuns())
        QVERIFY2(run.rawFont().pixelSize() >= 0.75 * textSize,
                 qPrintable(name + QStringLiteral(": glyphs of %1 px in text of %2 px")
                                       .arg(run.rawFont().pixelSize()).arg(textSize)));
    }
  }
}

int main(int argc, char **argv) {
  // As the program itself starts.
  HighDpi::enableScaling();
  QApplication application(argc, argv);
  TestLabLayout test;
  return QTest::qExec(&test, argc, argv);
}

#include "tst_lablayout.moc"
