# SPDX-FileCopyrightText: 2026 Corvelin developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The layer check must fail on a tree with injected forbidden includes,
# name each one's file and line, and pass the allowed ones.
# Usage: cmake -DCHECK=<checklayers.cmake> -DFIXTURE=<tree>
#        -DWIDGETS_HEADERS=<dir> -DCHARTS_HEADERS=<dir> -P this file
cmake_minimum_required(VERSION 3.16)
execute_process(COMMAND ${CMAKE_COMMAND} -DROOT=${FIXTURE}
  -DWIDGETS_HEADERS=${WIDGETS_HEADERS} -DCHARTS_HEADERS=${CHARTS_HEADERS} -P ${CHECK}
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(result EQUAL 0)
  message(FATAL_ERROR "The layer check passed a tree with forbidden includes:\n${output}")
endif()
foreach(expected
    "curves/injected.cpp:6: layer curves may not include viewer/"
    "points/injected.h:7: layer points may not include app/"
    "labmodel/injected.cpp:6: layer labmodel may not include lab/"
    "labmodel/injected.cpp:7: layer labmodel may not include points/"
    "labmodel/injected.cpp:9: layer labmodel: the model may not include a widget header"
    "labmodel/injected.cpp:10: layer labmodel: the model may not include QtWidgets/"
    "labmodel/injected.cpp:11: layer labmodel: the model may not include QGLViewer/"
    "labmodel/injected.cpp:12: layer labmodel: the model may not include a chart header"
    "labmodel/injected.cpp:13: layer labmodel: the model may not include GL/"
    "labmodel/injected.cpp:14: layer labmodel: the model may not include GL"
    "labmodel/injected.cpp:17: layer labmodel: the model may not include GL"
    "labmodel/injected.cpp:18: layer labmodel: the model may not include a widget header"
    "labmodel/injected.cpp:20: layer labmodel: the model may not include GL"
    "labexport/injected.cpp:6: layer labexport may not include labmodel/"
    "labexport/injected.cpp:7: layer labexport may not include lab/"
    "labexport/injected.cpp:9: layer labexport: the export layer may not include a widget header"
    "labexport/injected.cpp:10: layer labexport: the export layer may not include QtWidgets/"
    "labexport/injected.cpp:11: layer labexport: the export layer may not include GL"
    "labexport/injected.cpp:12: layer labexport: the export layer may not include a chart header")
  string(FIND "${output}" "${expected}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "The layer check did not report \"${expected}\":\n${output}")
  endif()
endforeach()
foreach(allowed "allowed.cpp" "injected.cpp:5:" "injected.cpp:8:" "injected.cpp:15:" "injected.cpp:16:"
    "injected.cpp:19:" "labexport/injected.cpp:13:")
  string(FIND "${output}" "${allowed}" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "The layer check reported an allowed include (${allowed}):\n${output}")
  endif()
endforeach()
