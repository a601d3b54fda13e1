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
[ -x "$build/tests/classic/tst_realprogram" ] || "$root/scripts/setup.sh"
logs="$(mktemp -d)"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch" "$logs"' EXIT
cd "$scratch"
# One log a process: the libraries fork helpers of their own.
# Full source paths in the frames (an empty --fullpath-after keeps them
# whole), so that our own frames can be told by where their files are.
CORVELIN_PROGRAM_WRAPPER="valgrind --leak-check=full --show-leak-kinds=definite --num-callers=40 --fullpath-after= --log-file=$logs/memcheck.%p" \
  xvfb-run -a -s "-screen 0 1440x960x24 -dpi 96" "$build/tests/classic/tst_realprogram" startsShowsInitDrawsAndCloses:missing
grep -hE "Command:|definitely lost:|indirectly lost:|possibly lost:|ERROR SUMMARY" "$logs"/memcheck.* | sed 's/^==[0-9]*== *//'
# A leak is ours when the allocation is made by our code: the first caller
# of the allocator is a source file of this tree (not one generated into a
# build folder, nor a library's header).
# Both spellings of each folder: the one given and the one without links.
ours=$(awk -v tree="$root/" -v treeReal="$(cd "$root" && pwd -P)/" \
  -v built="$(cd "$build" && pwd)/" -v builtReal="$(cd "$build" && pwd -P)/" '
  function under(path, folder) { return index(path, folder) == 1 }
  /definitely lost in loss record/ { block = $0; first = ""; keep = 1; next }
  keep && /^==[0-9]+== +by / && first == "" { first = $0 }
  keep && /^==[0-9]+== *$/ {
    path = first
    if (match(path, /\(\/[^():]+:[0-9]+\)$/)) {
      path = substr(path, RSTART + 1, RLENGTH - 2)
      sub(/:[0-9]+$/, "", path)
      if ((under(path, tree) || under(path, treeReal)) && !under(path, built) && !under(path, builtReal))
        print block "\n" first
    }
    keep = 0
  }
  keep { block = block "\n" $0 }' "$logs"/memcheck.*)
if [ -n "$ours" ]; then
  echo "Definite leaks made by our code:"; echo "$ours"
  exit 1
fi
echo "No definite leak is made by our code."
