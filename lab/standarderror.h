// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef CORVELIN_LAB_STANDARDERROR_H
#define CORVELIN_LAB_STANDARDERROR_H

#include <QString>

// What went wrong, also for whoever started the Lab from a terminal or
// reads its log: one line, after the program's name, written at once,
// with its control characters written as escapes.
namespace StandardError {

void print(const QString &message);

}  // namespace StandardError

#endif
