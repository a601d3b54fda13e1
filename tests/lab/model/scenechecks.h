// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef CORVELIN_TESTS_SCENECHECKS_H
#define CORVELIN_TESTS_SCENECHECKS_H

#include "labmodel/scenefile.h"

namespace SceneChecks {

// Fails the current test unless every value is the same: the points bit
// for bit; the doubles by value, which for finite numbers is bit for bit
// but for the sign of zero (Qt's JSON reader reads -0 as 0).
void compare(const SceneFileContents &got, const SceneFileContents &want);

// Fails the current test unless every value of the views lies within the
// tolerance of the other's: for views reached along different paths,
// which round differently.
void compareNear(const CameraView &got, const CameraView &want, double tolerance);

// Fails the current test if the message has a character that ends a line,
// drives a terminal or reorders the text around it: a message quotes a
// file's names, values and path as they are only where that is harmless.
void checkPrintable(const QString &message);

}  // namespace SceneChecks

#endif
