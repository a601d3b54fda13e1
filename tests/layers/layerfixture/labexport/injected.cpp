// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Each include below but the allowed ones is one the export layer may not make.
#include "labexport/gifwriter.h"
#include "labmodel/labscene.h"
#include "lab/labwindow.h"
#include <QImage>
#include <QUndoStack>
#include <QtWidgets/QWidget>
#include <QOpenGLFramebufferObject>
#include <QChart>
#include <gif_lib.h>
