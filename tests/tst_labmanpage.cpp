// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

// corvelin-lab(1) lists the keys the Lab's window binds, no more and no
// fewer, so that the manual page cannot drift from the program.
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

QString listed(const QSet<QString> &keys) {
  QStringList sorted = keys.values();
  sorted.sort();
  return sorted.join(QStringLiteral(", "));
}

}  // namespace

class LabManualPageTest : public QObject {
  Q_OBJECT

private Q_SLOTS:
  void listsTheWindowsKeys();
};

void LabManualPageTest::listsTheWindowsKeys() {
  const QSet<QString> documented = manualPageKeys(QStringLiteral(CORVELIN_LAB_MANUAL_PAGE));
  QVERIFY2(!documented.isEmpty(), "no KEYS section in " CORVELIN_LAB_MANUAL_PAGE);

  LabWindow window;
  QSet<QString> bound;
  for (const QAction *action : window.findChildren<QAction *>())
    for (const QKeySequence &shortcut : action->shortcuts())
      bound << shortcut.toString(QKeySequence::PortableText);

  QVERIFY2(documented == bound,
           qPrintable(QStringLiteral("packaging/corvelin-lab.1 lists keys the window does not bind: "
                                         "[%1]; the window binds keys it does not list: [%2]")
                          .arg(listed(documented - bound), listed(bound - documented))));
}

QTEST_MAIN(LabManualPageTest)
#include "tst_labmanpage.moc"
