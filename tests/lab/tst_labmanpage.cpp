// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

// corvelin-lab(1) and the README's table of the Lab's controls list the
// keys the Lab's window binds, no more and no fewer, so that neither can
// drift from the program.
#include "lab/labwindow.h"

#include <QAction>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

namespace {

// The tags of the KEYS section, as "Ctrl+Shift+Z": the line after each .TP,
// without its font macro, escapes and the blanks around "+".
QSet<QString> manualPageKeys(const QString &path) {
  QFile page(path);
  if (!page.open(QIODevice::ReadOnly | QIODevice::Text))
    return {};
  QSet<QString> keys;
  bool inKeys = false, tagNext = false;
  for (const QString &line : QString::fromUtf8(page.readAll()).split(QLatin1Char('\n'))) {
    if (line.startsWith(QLatin1String(".SH"))) {
      inKeys = line == QLatin1String(".SH KEYS");
    } else if (inKeys && tagNext) {
      QString tag = line;
      tag.remove(QRegularExpression(QStringLiteral("^\\.B[IR]? ")));
      tag.remove(QRegularExpression(QStringLiteral("\\\\f[BIRP]")));
      tag.replace(QLatin1String("\\-"), QLatin1String("-"));
      tag.remove(QLatin1Char('"'));
      tag.replace(QRegularExpression(QStringLiteral(" *\\+ *")), QStringLiteral("+"));
      keys << tag.trimmed();
    }
    tagNext = inKeys && line.startsWith(QLatin1String(".TP"));
  }
  return keys;
}

// The keys in the first column of the table under the README's "Corvelin
// Lab" heading: of each cell's comma-separated items, outside brackets,
// those that read as a key sequence ("Ctrl + Shift + Z" as Ctrl+Shift+Z).
QSet<QString> readmeLabKeys(const QString &path) {
  QFile readme(path);
  if (!readme.open(QIODevice::ReadOnly | QIODevice::Text))
    return {};
  QSet<QString> keys;
  bool inLab = false;
  for (const QString &line : QString::fromUtf8(readme.readAll()).split(QLatin1Char('\n'))) {
    if (line.startsWith(QLatin1String("## ")))
      inLab = line == QLatin1String("## Corvelin Lab");
    if (!inLab || !line.startsWith(QLatin1Char('|')))
      continue;
    QString cell = line.section(QLatin1Char('|'), 1, 1);
    cell.remove(QRegularExpression(QStringLiteral("\\([^)]*\\)")));
    cell.replace(QRegularExpression(QStringLiteral(" *\\+ *")), QStringLiteral("+"));
    for (QString item : cell.split(QLatin1Char(','))) {
      item = item.trimmed();
      const QKeySequence key = QKeySequence::fromString(item, QKeySequence::PortableText);
      if (!key.isEmpty() && key.toString(QKeySequence::PortableText) == item)
        keys << item;
    }
  }
  return keys;
}

QString listed(const QSet<QString> &keys) {
  QStringList sorted = keys.values();
  sorted.sort();
  return sorted.join(QStringLiteral(", "));
}

}  // namespace

class LabManualPageTest : public QObject {
  Q_OBJECT

private Q_SLOTS:
  void listsTheWindowsKeys_data();
  void listsTheWindowsKeys();
};

void LabManualPageTest::listsTheWindowsKeys_data() {
  QTest::addColumn<QString>("path");
  QTest::addColumn<bool>("manualPage");
  QTest::newRow("corvelin-lab.1") << QStringLiteral(CORVELIN_LAB_MANUAL_PAGE) << true;
  QTest::newRow("README.md") << QStringLiteral(CORVELIN_README) << false;
}

void LabManualPageTest::listsTheWindowsKeys() {
  QFETCH(QString, path);
  QFETCH(bool, manualPage);
  const QSet<QString> documented = manualPage ? manualPageKeys(path) : readmeLabKeys(path);
  QVERIFY2(!documented.isEmpty(), qPrintable(QStringLiteral("no keys found in ") + path));

  LabWindow window;
  QSet<QString> bound;
  for (const QAction *action : window.findChildren<QAction *>())
    for (const QKeySequence &shortcut : action->shortcuts())
      bound << shortcut.toString(QKeySequence::PortableText);

  QVERIFY2(documented == bound,
           qPrintable(QStringLiteral("%1 lists keys the window does not bind: [%2]; the window "
                                     "binds keys it does not list: [%3]")
                          .arg(path, listed(documented - bound), listed(bound - documented))));
}

QTEST_MAIN(LabManualPageTest)
#include "tst_labmanpage.moc"
