# SPDX-FileCopyrightText: 2026 Corvelin developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Fails, naming file and line, on any include of a layer that the including
# layer may not use, and on any include by the Lab's windowless model or
# its export layer of a widget, the viewer library, the charts or GL. The
# repository root is every layer's include directory, and the model links
# Qt Widgets for its undo stack, so the build alone cannot catch all of
# them. The export layer links no widget at all, not even the undo stack.
# Usage: cmake -DROOT=<source tree> -DWIDGETS_HEADERS=<QtWidgets include dir>
#        -DCHARTS_HEADERS=<QtCharts include dir> -P checklayers.cmake
cmake_minimum_required(VERSION 3.16)

# What each layer may include besides itself.
set(allowed_curves "")
set(allowed_desktop "")
set(allowed_points curves)
set(allowed_viewer points curves desktop)
set(allowed_app viewer points curves desktop)
set(allowed_labmodel curves)
set(allowed_labexport "")
set(allowed_lab labexport labmodel points curves desktop)
set(layers curves desktop points viewer app labmodel labexport lab)

foreach(required ROOT WIDGETS_HEADERS CHARTS_HEADERS)
  if(NOT ${required})
    message(FATAL_ERROR "checklayers: pass -D${required}=...")
  endif()
endforeach()

# The headers the model may not include: every class header of Qt Widgets
# but the undo stack's two, of Qt Charts, of the viewer library and of GL.
# Class headers (QWidget) and file headers (qwidget.h) alike.
file(GLOB every_widget_class RELATIVE ${WIDGETS_HEADERS} ${WIDGETS_HEADERS}/Q* ${WIDGETS_HEADERS}/q*.h)
set(widget_classes ${every_widget_class})
list(REMOVE_ITEM widget_classes QUndoStack QUndoCommand qundostack.h)
file(GLOB chart_classes RELATIVE ${CHARTS_HEADERS} ${CHARTS_HEADERS}/Q* ${CHARTS_HEADERS}/q*.h)
set(forbidden_module_prefixes "QtWidgets/" "QtCharts/" "QtOpenGL/" "QGLViewer/" "GL/" "qglviewer")

# Why a windowless layer (the model, "labmodel", or the export layer,
# "labexport") may not include header, or nothing when it may.
function(forbidden_without_window layer header out)
  set(${out} "" PARENT_SCOPE)
  if(layer STREQUAL "labmodel")
    set(who "the model")
    set(widgets ${widget_classes})
  else()
    set(who "the export layer")
    set(widgets ${every_widget_class})
  endif()
  foreach(prefix IN LISTS forbidden_module_prefixes)
    string(FIND "${header}" "${prefix}" at)
    if(at EQUAL 0)
      set(${out} "${who} may not include ${prefix}" PARENT_SCOPE)
      return()
    endif()
  endforeach()
  # A module's prefix (QtGui/QOpenGLContext) names the same class.
  string(REGEX REPLACE "^Qt[A-Za-z]+/" "" header "${header}")
  if(header MATCHES "^(QOpenGL|qopengl|QGL$|QGL[A-Z])"
     OR header MATCHES "^qgl(buffer|colormap|framebufferobject|functions|pixelbuffer|shaderprogram)?\\.h$")
    set(${out} "${who} may not include GL" PARENT_SCOPE)
  elseif(header IN_LIST widgets)
    set(${out} "${who} may not include a widget header" PARENT_SCOPE)
  elseif(header IN_LIST chart_classes)
    set(${out} "${who} may not include a chart header" PARENT_SCOPE)
  endif()
endfunction()

set(faults "")
foreach(layer IN LISTS layers)
  file(GLOB_RECURSE sources RELATIVE ${ROOT}
    ${ROOT}/${layer}/*.h ${ROOT}/${layer}/*.cpp)
  foreach(source IN LISTS sources)
    file(STRINGS ${ROOT}/${source} lines)
    set(number 0)
    foreach(line IN LISTS lines)
      math(EXPR number "${number} + 1")
      if(NOT line MATCHES "^[ \t]*#[ \t]*include[ \t]*[\"<]([^\">]+)[\">]")
        continue()
      endif()
      set(header ${CMAKE_MATCH_1})
      string(STRIP "${line}" shown)
      if(header MATCHES "^([a-z]+)/")
        set(target ${CMAKE_MATCH_1})
        if(target IN_LIST layers AND NOT target STREQUAL layer
           AND NOT target IN_LIST allowed_${layer})
          string(APPEND faults "${source}:${number}: layer ${layer} may not include ${target}/: ${shown}\n")
          continue()
        endif()
      endif()
      if(layer MATCHES "^lab(model|export)$")
        forbidden_without_window(${layer} "${header}" why)
        if(why)
          string(APPEND faults "${source}:${number}: layer ${layer}: ${why}: ${shown}\n")
        endif()
      endif()
    endforeach()
  endforeach()
endforeach()

if(faults)
  # Unformatted, one fault a line, so that editors can jump to each.
  message("${faults}")
  message(FATAL_ERROR "Includes across layers: see the lines above.")
endif()
message(STATUS "Every layer includes only the layers below it.")
