# SPDX-FileCopyrightText: 2026 Corvelin developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Fails, naming file and line, on any include of a layer that the including
# layer may not use. The repository root is every layer's include
# directory, so the build alone cannot catch all of them.
# Usage: cmake -DROOT=<source tree> -P checklayers.cmake
cmake_minimum_required(VERSION 3.16)

# What each layer may include besides itself.
set(allowed_curves "")
set(allowed_desktop "")
set(allowed_points curves)
set(allowed_viewer points curves desktop)
set(allowed_app viewer points curves desktop)
set(allowed_lab points curves desktop)
set(layers curves desktop points viewer app lab)

if(NOT ROOT)
  message(FATAL_ERROR "checklayers: pass -DROOT=<source tree>")
endif()

set(faults "")
foreach(layer IN LISTS layers)
  file(GLOB_RECURSE sources RELATIVE ${ROOT}
    ${ROOT}/${layer}/*.h ${ROOT}/${layer}/*.cpp)
  foreach(source IN LISTS sources)
    file(STRINGS ${ROOT}/${source} lines)
    set(number 0)
    foreach(line IN LISTS lines)
      math(EXPR number "${number} + 1")
      if(line MATCHES "^[ \t]*#[ \t]*include[ \t]*[\"<]([a-z]+)/[^\">]+[\">]")
        set(target ${CMAKE_MATCH_1})
        if(target IN_LIST layers AND NOT target STREQUAL layer
           AND NOT target IN_LIST allowed_${layer})
          string(STRIP "${line}" shown)
          string(APPEND faults "${source}:${number}: layer ${layer} may not include ${target}/: ${shown}\n")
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
