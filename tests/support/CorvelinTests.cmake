# SPDX-FileCopyrightText: 2026 Corvelin developers
# SPDX-License-Identifier: GPL-3.0-or-later

# One way to register a test, so that every test gets the same care: a
# scratch working folder of its own (the classic viewer reads and writes
# "StateFile.xml" in the working directory, and a file written by mistake
# then shows and harms nothing), the sanitizers' environment, and a display
# only when it says it needs one.
#
# corvelin_add_test(NAME name
#   [SOURCES file...] [LIBRARIES target...]
#   [EXECUTABLE target | COMMAND argument...]
#   DISPLAY none|shared|own [SCREEN WIDTHxHEIGHT] [WINDOW_MANAGER]
#   [ENVIRONMENT VARIABLE=value...] [TIMEOUT seconds] [RUN_SERIAL])
#
# SOURCES builds the executable EXECUTABLE (or else NAME) with Qt Test,
# LIBRARIES and our warnings, and the test runs it; EXECUTABLE alone runs
# one built before, for a second run of a test under other settings;
# COMMAND runs a command instead (a script).
# DISPLAY none runs with no display to reach (DISPLAY, WAYLAND_DISPLAY and
# QT_QPA_PLATFORM unset, label "nodisplay"), so that such a test cannot come
# to need one; shared runs on the display the suite runs under; own runs on
# an X display of its own, SCREEN large (1440x960 by default) and under a
# window manager if asked, for tests whose window must stay active or
# uncovered while other tests' windows come and go.

set(CORVELIN_TEST_SUPPORT_DIR ${CMAKE_CURRENT_LIST_DIR})

# Under the sanitizers every report fails the test; leaks inside the
# libraries we build on are suppressed, each with its reason, in the file.
# Mesa unloads its software rasteriser before the leak check at exit, which
# then cannot tell whose memory it saw: preloading the driver keeps it.
if(CORVELIN_SANITIZE)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libasan.so
    OUTPUT_VARIABLE asan_runtime OUTPUT_STRIP_TRAILING_WHITESPACE)
  find_file(MESA_SOFTWARE_DRIVER swrast_dri.so
    PATHS /usr/lib/${CMAKE_LIBRARY_ARCHITECTURE}/dri /usr/lib/dri REQUIRED NO_DEFAULT_PATH)
  set(CORVELIN_SANITIZER_PRELOAD "${asan_runtime}:${MESA_SOFTWARE_DRIVER}")
endif()

function(corvelin_add_test)
  cmake_parse_arguments(PARSE_ARGV 0 test "WINDOW_MANAGER;RUN_SERIAL"
    "NAME;EXECUTABLE;DISPLAY;SCREEN;TIMEOUT" "SOURCES;LIBRARIES;COMMAND;ENVIRONMENT")
  if(test_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "corvelin_add_test(${test_NAME}): unknown arguments ${test_UNPARSED_ARGUMENTS}")
  endif()
  if(NOT test_NAME)
    message(FATAL_ERROR "corvelin_add_test: NAME is missing")
  endif()
  if(NOT test_DISPLAY MATCHES "^(none|shared|own)$")
    message(FATAL_ERROR "corvelin_add_test(${test_NAME}): DISPLAY is none, shared or own")
  endif()
  if(test_EXECUTABLE AND test_COMMAND)
    message(FATAL_ERROR "corvelin_add_test(${test_NAME}): EXECUTABLE or COMMAND, not both")
  endif()
  if((test_SCREEN OR test_WINDOW_MANAGER) AND NOT test_DISPLAY STREQUAL "own")
    message(FATAL_ERROR "corvelin_add_test(${test_NAME}): SCREEN and WINDOW_MANAGER are for DISPLAY own")
  endif()

  if(NOT test_EXECUTABLE)
    set(test_EXECUTABLE ${test_NAME})
  endif()
  if(test_SOURCES)
    add_executable(${test_EXECUTABLE} ${test_SOURCES})
    target_link_libraries(${test_EXECUTABLE} PRIVATE ${test_LIBRARIES} Qt5::Test corvelin_warnings)
  elseif(test_LIBRARIES)
    message(FATAL_ERROR "corvelin_add_test(${test_NAME}): LIBRARIES without SOURCES")
  endif()

  if(test_COMMAND)
    set(command ${test_COMMAND})
  else()
    set(command $<TARGET_FILE:${test_EXECUTABLE}>)
  endif()

  set(labels "")
  set(timeout 600)
  set(preload FALSE)
  if(test_DISPLAY STREQUAL "none")
    set(command ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY --unset=QT_QPA_PLATFORM
      ${command})
    set(labels nodisplay)
    set(timeout 20)
  elseif(test_DISPLAY STREQUAL "own")
    if(NOT test_SCREEN)
      set(test_SCREEN 1440x960)
    endif()
    set(manager "")
    if(test_WINDOW_MANAGER)
      set(manager --window-manager)
    endif()
    # ondisplay.sh preloads the sanitizers' runtime into the test alone.
    set(command bash ${CORVELIN_TEST_SUPPORT_DIR}/ondisplay.sh ${test_SCREEN} ${manager} ${command})
  elseif(NOT test_COMMAND)
    # A script is no sanitized program: only what it starts gets the preload.
    set(preload TRUE)
  endif()
  if(test_TIMEOUT)
    set(timeout ${test_TIMEOUT})
  endif()

  set(scratch ${CMAKE_CURRENT_BINARY_DIR}/scratch/${test_NAME})
  file(MAKE_DIRECTORY ${scratch})
  add_test(NAME ${test_NAME} COMMAND ${command} WORKING_DIRECTORY ${scratch})
  set_tests_properties(${test_NAME} PROPERTIES TIMEOUT ${timeout})
  if(labels)
    set_tests_properties(${test_NAME} PROPERTIES LABELS ${labels})
  endif()
  if(test_RUN_SERIAL)
    set_tests_properties(${test_NAME} PROPERTIES RUN_SERIAL TRUE)
  endif()
  set(environment ${test_ENVIRONMENT})
  if(CORVELIN_SANITIZE)
    list(APPEND environment
      "ASAN_OPTIONS=detect_leaks=1:halt_on_error=1"
      "UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1"
      "LSAN_OPTIONS=suppressions=${CORVELIN_TEST_SUPPORT_DIR}/lsan.supp:print_suppressions=0"
      "CORVELIN_SANITIZER_PRELOAD=${CORVELIN_SANITIZER_PRELOAD}")
    if(preload)
      list(APPEND environment "LD_PRELOAD=${CORVELIN_SANITIZER_PRELOAD}")
    endif()
  endif()
  if(environment)
    set_tests_properties(${test_NAME} PROPERTIES ENVIRONMENT "${environment}")
  endif()
endfunction()
