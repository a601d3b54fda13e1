# SPDX-FileCopyrightText: 2026 Corvelin developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The layer check must fail on a tree with an injected upward include and
# name its file and line.
# Usage: cmake -DCHECK=<checklayers.cmake> -DFIXTURE=<tree> -P this file
cmake_minimum_required(VERSION 3.16)
execute_process(COMMAND ${CMAKE_COMMAND} -DROOT=${FIXTURE} -P ${CHECK}
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(result EQUAL 0)
  message(FATAL_ERROR "The layer check passed a tree with an upward include:\n${output}")
endif()
foreach(expected
    "curves/injected.cpp:6: layer curves may not include viewer/"
    "points/injected.h:7: layer points may not include app/")
  string(FIND "${output}" "${expected}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "The layer check did not report \"${expected}\":\n${output}")
  endif()
endforeach()
string(FIND "${output}" "allowed.cpp" at)
if(NOT at EQUAL -1)
  message(FATAL_ERROR "The layer check reported an allowed include:\n${output}")
endif()
