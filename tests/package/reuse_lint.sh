#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Corvelin developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Holds the source tree to the REUSE rules: every source file's licence is
# known. reuse leaves out what git ignores only where git is installed and
# the tree is a clone; elsewhere (a tarball, a machine without git) it would
# read every build folder as sources. So the lint runs on a copy of the tree
# without what .gitignore lists (read by rsync, the same way in every
# folder) and without any CMake build folder, whatever its name. Then a file
# with no licence is put into the copy, and the lint must fail on it.
set -euo pipefail
source_dir="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
copy="$(mktemp -d)"
trap 'rm -rf "$copy"' EXIT

fail() { echo "reuse lint: $*" >&2; exit 1; }
# The root is given so that a copy made inside some other clone is still
# a project of its own.
lint_copy() { (cd "$copy/tree" && reuse --root . lint 2>&1); }

excludes=(--exclude=/.git --filter=':- .gitignore')
while IFS= read -r cache; do
  folder="${cache%/CMakeCache.txt}"
  excludes+=("--exclude=/${folder#./}/")
done < <(cd "$source_dir" && find . -name CMakeCache.txt)
rsync -a "${excludes[@]}" "$source_dir/" "$copy/tree/"

output="$(lint_copy)" || fail "$output"

cat >"$copy/tree/curves/unlicensed.cpp" <<'SOURCE'
int unlicensed() { return 0; }
SOURCE
if output="$(lint_copy)" || ! grep -q 'curves/unlicensed\.cpp' <<<"$output"; then
  fail "does not catch a source file without its licence: $output"
fi
