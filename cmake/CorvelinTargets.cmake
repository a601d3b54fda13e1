# SPDX-FileCopyrightText: 2026 Corvelin developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Usage requirements shared by the project's targets.

# The geometry is single precision with every rounding where the code says
# it: no fused multiply-adds. errno is never read, so square roots need not
# set it (which lets them stay inline). Inline code in the curves' headers
# depends on both, so the layer passes them on to whoever includes it.
add_library(corvelin_float_semantics INTERFACE)
target_compile_options(corvelin_float_semantics INTERFACE -ffp-contract=off -fno-math-errno)

# What every target of ours compiles with: the warnings, and the checked
# variants of glibc's functions (fprintf, read, memcpy, ...) that the
# distribution's hardening asks of its programs. Those need optimization:
# without it glibc warns that they do nothing.
add_library(corvelin_warnings INTERFACE)
target_compile_options(corvelin_warnings INTERFACE -Wall -Wextra -Wpedantic)
target_compile_definitions(corvelin_warnings INTERFACE
  $<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:_FORTIFY_SOURCE=2>)

# A library of one layer: its sources, the repository root as its include
# directory (headers are included as "layer/name.h"), and our warnings.
function(corvelin_add_layer name)
  add_library(${name} STATIC ${ARGN})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE corvelin_warnings)
endfunction()

# The viewer library and its headers, with what it brings: Qt Widgets,
# Qt OpenGL, Qt Xml, GL and GLU.
find_package(Qt5 5.15 REQUIRED COMPONENTS Widgets OpenGL Xml)
find_package(OpenGL REQUIRED COMPONENTS OpenGL)
find_library(QGLVIEWER_LIBRARY NAMES QGLViewer-qt5 REQUIRED)
find_path(QGLVIEWER_INCLUDE_DIR QGLViewer/qglviewer.h REQUIRED)
add_library(corvelin_qglviewer INTERFACE)
target_include_directories(corvelin_qglviewer INTERFACE ${QGLVIEWER_INCLUDE_DIR})
target_link_libraries(corvelin_qglviewer INTERFACE
  ${QGLVIEWER_LIBRARY} Qt5::Widgets Qt5::OpenGL Qt5::Xml OpenGL::GL OpenGL::GLU)
