// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef CORVELIN_TESTS_VECCHECKS_H
#define CORVELIN_TESTS_VECCHECKS_H

#include <QByteArray>
#include <QGLViewer/vec.h>
#include <QString>

// Comparing and printing points in the tests.
namespace VecChecks {

inline bool near(const qglviewer::Vec &a, const qglviewer::Vec &b, double tolerance = 1e-6) {
  return (a - b).norm() <= tolerance;
}

inline QByteArray text(const qglviewer::Vec &v) {
  return QStringLiteral("(%1, %2, %3)")
      .arg(v.x, 0, 'g', 9)
      .arg(v.y, 0, 'g', 9)
      .arg(v.z, 0, 'g', 9)
      .toLatin1();
}

}  // namespace VecChecks

#endif
