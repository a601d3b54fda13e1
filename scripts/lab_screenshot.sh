#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Corvelin developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Takes a screenshot of a real run of Corvelin Lab under a virtual display
# with a window manager: the Loop with all five parameterizations at
# u = 0.6, opened from a scene file. Writes the PNG given as the first
# argument (default: docs/lab-screenshot.png).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
out="$(realpath -m "${1:-$root/docs/lab-screenshot.png}")"
build="${CORVELIN_BUILD_DIR:-$root/build}"

source "$root/scripts/as_root.sh"
install_missing_packages xdotool imagemagick xvfb openbox
[ -x "$build/lab/corvelin-lab" ] || "$root/scripts/setup.sh"
mkdir -p "$(dirname "$out")"

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
cat > "$scratch/loop.corvelin" <<'SCENE'
{
  "format": "corvelin-scene",
  "version": 1,
  "curve": "loop",
  "points": {"start": [0, 0.6, 0], "end": [0, 0, 0]},
  "parameterizations": {
    "uniform": {"enabled": true},
    "easeIn": {"enabled": true, "exponent": 2},
    "easeOut": {"enabled": true, "exponent": 2},
    "easeInOut": {"enabled": true},
    "constantSpeed": {"enabled": true}
  },
  "u": 0.6,
  "samples": 11,
  "playback": {"passSeconds": 4, "mode": "loop"}
}
SCENE
cat > "$scratch/drive.sh" <<DRIVE
set -e
cd "$scratch"
openbox & manager=\$!
# Settings of its own, so that no earlier run's window place or scene
# comes back.
XDG_CONFIG_HOME="$scratch/config" "$build/lab/corvelin-lab" "$scratch/loop.corvelin" & program=\$!
window=""
for _ in \$(seq 50); do
  window=\$(xdotool search --name "Corvelin Lab" 2>/dev/null | head -n 1) && [ -n "\$window" ] && break
  sleep 0.2
done
[ -n "\$window" ]
sleep 2
import -window "\$window" -frame "$out"
kill \$program \$manager
[ -s "$out" ]
DRIVE
xvfb-run -a -s "-screen 0 1440x960x24 -dpi 96" bash "$scratch/drive.sh"
echo "Wrote $out"
