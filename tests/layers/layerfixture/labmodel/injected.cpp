// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Each include below but the allowed ones is one the model may not make.
#include "curves/labcurve.h"
#include "lab/labwindow.h"
#include "points/tdpoint.h"
#include <QUndoStack>
#include <QWidget>
#include <QtWidgets/QUndoView>
#include <QGLViewer/camera.h>
#include <QChartView>
#include <GL/gl.h>
#include <QOpenGLFunctions>
#include <QUndoCommand>
#include <QJsonObject>
#include <QtGui/QOpenGLContext>
#include <qwidget.h>
#include <qglobal.h>
#include <qgl.h>
