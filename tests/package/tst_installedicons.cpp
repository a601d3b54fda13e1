// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The icons an installed tree gives each desktop entry: the scalable drawing
// and a PNG at every size launchers ask for, drawn at that size on a
// transparent background. Run by the package test on the unpacked package,
// whose usr folder CORVELIN_INSTALLED_ROOT names.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTest>

namespace {

QString installedRoot() { return QString::fromLocal8Bit(qgetenv("CORVELIN_INSTALLED_ROOT")); }

// The Icon key of every desktop entry in the tree.
QStringList entryIcons() {
  QStringList icons;
  const QDir applications(installedRoot() + QStringLiteral("/share/applications"));
  for (const QString &name : applications.entryList({QStringLiteral("*.desktop")}, QDir::Files)) {
    QFile entry(applications.filePath(name));
    QString icon;
    if (entry.open(QIODevice::ReadOnly | QIODevice::Text))
      for (const QByteArray &line : entry.readAll().split('\n'))
        if (line.startsWith("Icon="))
          icon = QString::fromUtf8(line.mid(5));
    icons << icon;
  }
  return icons;
}

QString themeFile(const QString &folder, const QString &name) {
  return installedRoot() + QStringLiteral("/share/icons/hicolor/") + folder + QStringLiteral("/apps/") + name;
}

}  // namespace

class InstalledIconsTest : public QObject {
  Q_OBJECT

private Q_SLOTS:
  void initTestCase();
  void scalable_data();
  void scalable();
  void rendered_data();
  void rendered();
};

void InstalledIconsTest::initTestCase() {
  QVERIFY2(QDir(installedRoot() + QStringLiteral("/share/applications")).exists(),
           "CORVELIN_INSTALLED_ROOT names no installed tree with desktop entries");
  QVERIFY2(!entryIcons().isEmpty(), "the tree has no desktop entry");
}

void InstalledIconsTest::scalable_data() {
  QTest::addColumn<QString>("icon");
  for (const QString &icon : entryIcons())
    QTest::newRow(qPrintable(icon)) << icon;
}

void InstalledIconsTest::scalable() {
  QFETCH(QString, icon);
  QVERIFY2(!icon.isEmpty(), "a desktop entry has no Icon key");
  const QString svg = themeFile(QStringLiteral("scalable"), icon + QStringLiteral(".svg"));
  QVERIFY2(QFileInfo(svg).isFile(), qPrintable(svg));
}

void InstalledIconsTest::rendered_data() {
  QTest::addColumn<QString>("path");
  QTest::addColumn<int>("size");
  for (const QString &icon : entryIcons())
    for (int size : {16, 24, 32, 48, 64, 128, 256}) {
      const QString folder = QStringLiteral("%1x%1").arg(size);
      QTest::newRow(qPrintable(icon + QLatin1Char('@') + folder))
          << themeFile(folder, icon + QStringLiteral(".png")) << size;
    }
}

void InstalledIconsTest::rendered() {
  QFETCH(QString, path);
  QFETCH(int, size);
  QImage image;
  QVERIFY2(image.load(path, "PNG"), qPrintable(path));
  QCOMPARE(image.size(), QSize(size, size));
  QVERIFY(image.hasAlphaChannel());
  image = image.convertToFormat(QImage::Format_ARGB32);
  const int last = size - 1;
  for (const QPoint corner : {QPoint(0, 0), QPoint(last, 0), QPoint(0, last), QPoint(last, last)})
    QCOMPARE(qAlpha(image.pixel(corner)), 0);
  // The drawing fills most of the square: not lost in a corner or scaled
  // down from a larger canvas.
  int opaque = 0;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x)
      opaque += qAlpha(image.pixel(x, y)) == 255;
  QVERIFY2(opaque > size * size / 2, qPrintable(QStringLiteral("%1 of %2 pixels opaque").arg(opaque).arg(size * size)));
}

QTEST_GUILESS_MAIN(InstalledIconsTest)
#include "tst_installedicons.moc"
