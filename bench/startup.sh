#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Corvelin developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Start-up to the first frame and resident memory of Corvelin against a bare
# libQGLViewer window of the same size, alternating runs, medians and ratios.
# Usage: bench/startup.sh [build dir] [runs]   (under a display, or it
# starts a virtual one)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# The build folder may be given relative to where this is started: resolve
# it before changing to the scratch folder.
build="${1:-$root/build}"
if [ ! -x "$build/bench/startup" ]; then
  echo "no start-up benchmark at $build/bench/startup: build the project there first" >&2
  exit 1
fi
build="$(cd "$build" && pwd)"
runs="${2:-15}"
if ! [[ "$runs" =~ ^[1-9][0-9]*$ ]]; then
  echo "runs must be a whole number above 0, not '$runs'" >&2
  exit 1
fi
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1440x960x24 -dpi 96" "$0" "$build" "$runs"
fi
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
cd "$scratch"
for _ in $(seq "$runs"); do
  for kind in corvelin bare; do
    CORVELIN_LAUNCH_NS=$(date +%s%N) "$build/bench/startup" "$kind" >> "$kind.txt"
  done
done
median() { sort -n -k"$2" "$1" | awk -v c="$2" '{v[NR]=$c} END {print v[int((NR+1)/2)]}'; }
c_ms=$(median corvelin.txt 1); b_ms=$(median bare.txt 1)
c_kb=$(median corvelin.txt 2); b_kb=$(median bare.txt 2)
echo "first frame: corvelin ${c_ms} ms, bare ${b_ms} ms, ratio $(awk -v a="$c_ms" -v b="$b_ms" 'BEGIN {printf "%.2f", a / b}')"
echo "resident:    corvelin ${c_kb} kB, bare ${b_kb} kB, ratio $(awk -v a="$c_kb" -v b="$b_kb" 'BEGIN {printf "%.2f", a / b}')"
echo "($runs runs each, alternating, medians; $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | xargs))"
