#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Corvelin developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Corvelin Lab's playback on two cores (taskset -c 0,1) at 1274 x 730: the
# frame rate, the median and 95th percentile of the time between frames
# while the heaviest state plays, how long a pass of 4 s lasts, the same
# frame figures for an empty viewer of that size under the same pacing (the
# floor), and the CPU paused in the heaviest state (bench/lab_playback);
# then the CPU the real program uses as it starts, paused, read from
# /proc/PID/stat over 5 s.
# Usage: bench/lab_playback.sh [build dir] [seconds of playing]   (under a
# display, or it starts a virtual one)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$(realpath "${1:-$root/build}")"
seconds="${2:-10}"
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1440x960x24 -dpi 96" "$0" "$build" "$seconds"
fi
source "$root/scripts/as_root.sh"
install_missing_packages xdotool
for program in "$build/bench/lab_playback" "$build/lab/corvelin-lab"; do
  [ -x "$program" ] || { echo "lab_playback.sh: $program is not built" >&2; exit 1; }
done
scratch="$(mktemp -d)"
lab=""
cleanup() {
  if [ -n "$lab" ]; then kill "$lab" 2>/dev/null || true; fi
  rm -rf "$scratch"
}
trap cleanup EXIT
cd "$scratch"

taskset -c 0,1 "$build/bench/lab_playback" "$seconds"

# Busy time of a process so far, in clock ticks: user and system, fields 14
# and 15 of its stat line (counted after the command's closing parenthesis,
# since the command itself may hold spaces).
busy_ticks() { sed 's/.*) //' "/proc/$1/stat" | awk '{print $12 + $13}'; }

taskset -c 0,1 "$build/lab/corvelin-lab" & lab=$!
for _ in $(seq 50); do
  xdotool search --name "Corvelin Lab" >/dev/null 2>&1 && break
  sleep 0.2
done
sleep 2  # start-up done, first frames drawn
before=$(busy_ticks "$lab")
sleep 5
after=$(busy_ticks "$lab")
ticks_per_second=$(getconf CLK_TCK)
awk -v t=$((after - before)) -v hz="$ticks_per_second" \
  'BEGIN {printf "the program as started, paused: %.2f %% of a core over 5 s (%d ticks of 1/%d s)\n", 100 * t / hz / 5, t, hz}'
echo "($(nproc) cores, pinned to 2; $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | xargs))"
