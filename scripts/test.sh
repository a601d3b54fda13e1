#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Corvelin developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Sets up and builds, then runs every test; under a virtual X display when
# there is no display. Extra arguments go to the CMake configure step.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${CORVELIN_BUILD_DIR:-$root/build}"
"$root/scripts/setup.sh" "$@"

run_tests=(ctest --test-dir "$build" --output-on-failure -j "$(nproc)")
if [ -n "${DISPLAY:-}" ]; then
  "${run_tests[@]}"
else
  # Xvfb keeps the screen's size in whole millimetres: 1440 x 960 at 96 dpi
  # is exactly 381 x 254 mm, so the programs see 96 dpi (a scale factor of
  # 1, windows at their size in pixels); 1600 x 1000 would give 96.08.
  xvfb-run -a -s "-screen 0 1440x960x24 -dpi 96" "${run_tests[@]}"
fi
