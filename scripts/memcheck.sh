#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Corvelin developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Valgrind's memcheck on a start-and-close run of the real program: it
# starts, shows "Init", draws, and its window is closed. Prints the leak
# summary and fails on any definite leak that our own code allocated.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${CORVELIN_BUILD_DIR:-$root/build}"
command -v valgrind >/dev/null || { echo "valgrind is not installed"; exit 1; }
[ -x "$build/tests/tst_realprogram" ] || "$root/scripts/setup.sh"
logs="$(mktemp -d)"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch" "$logs"' EXIT
cd "$scratch"
# One log a process: the libraries fork helpers of their own.
CORVELIN_PROGRAM_WRAPPER="valgrind --leak-check=full --show-leak-kinds=definite --num-callers=40 --log-file=$logs/memcheck.%p" \
  xvfb-run -a -s "-screen 0 1600x1000x24 -dpi 96" "$build/tests/tst_realprogram" startsShowsInitDrawsAndCloses:missing
grep -hE "Command:|definitely lost:|indirectly lost:|possibly lost:|ERROR SUMMARY" "$logs"/memcheck.* | sed 's/^==[0-9]*== *//'
# A leak is ours when the allocation is made by our code: the first caller
# of the allocator is one of our source files.
ours=$(awk '
  /definitely lost in loss record/ { block = $0; first = ""; keep = 1; next }
  keep && /^==[0-9]+== +by / && first == "" { first = $0 }
  keep && /^==[0-9]+== *$/ {
    if (first ~ /\((jviewer|tdpoint|selectablething|viewerinterface|controlcolumn|quitonclose|curvegeometry|selection|planarmode|helppage|glutsetup|statefileguard|pictures|main)\.(cpp|h):/) print block "\n" first
    keep = 0
  }
  keep { block = block "\n" $0 }' "$logs"/memcheck.*)
if [ -n "$ours" ]; then
  echo "Definite leaks made by our code:"; echo "$ours"
  exit 1
fi
echo "No definite leak is made by our code."
