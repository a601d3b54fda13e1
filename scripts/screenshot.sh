#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Corvelin developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Takes a screenshot of a real run of Corvelin under a virtual display: the
# 3D Helix with all three strips at alpha 0.6, ticks shown. Writes the PNG
# given as the first argument (default: docs/screenshot.png).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
out="$(realpath -m "${1:-$root/docs/screenshot.png}")"
build="${CORVELIN_BUILD_DIR:-$root/build}"

source "$root/scripts/as_root.sh"
install_missing_packages xdotool imagemagick xvfb
[ -x "$build/app/corvelin" ] || "$root/scripts/setup.sh"
mkdir -p "$(dirname "$out")"

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
cat > "$scratch/drive.sh" <<DRIVE
set -e
cd "$scratch"
"$build/app/corvelin" & program=\$!
for _ in \$(seq 50); do xdotool search --name "QGLViewer interface" >/dev/null 2>&1 && break; sleep 0.2; done
sleep 1
# The control column has fixed places: 3D Helix, then Accel and Decel.
xdotool mousemove 39 211 click 1; sleep 0.2
xdotool mousemove 39 301 click 1; sleep 0.2
xdotool mousemove 39 331 click 1; sleep 0.2
# The slider lies under the viewer: focus it, then 120 steps of 0.005.
xdotool mousemove 700 622 click 1 key Home; sleep 0.2
xdotool key --delay 5 --repeat 120 Right; sleep 1
import -window root -crop 1274x730+0+0 "$out"
kill \$program
[ -s "$out" ]
DRIVE
xvfb-run -a -s "-screen 0 1440x960x24 -dpi 96" bash "$scratch/drive.sh"
echo "Wrote $out"
