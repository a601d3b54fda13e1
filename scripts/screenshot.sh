#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Corvelin developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Takes a screenshot of a real run under a virtual display.
#   scripts/screenshot.sh [corvelin] [OUT]: the classic window with the 3D
#     Helix and all three strips at alpha 0.6, ticks shown
#     (default OUT: docs/screenshot.png);
#   scripts/screenshot.sh corvelin-lab [OUT]: Corvelin Lab with a scene of
#     the Loop, four parameterizations and u = 0.6, opened from a scene file
#     (default OUT: docs/lab-screenshot.png).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
program="${1:-corvelin}"
case "$program" in
  corvelin) binary=app/corvelin default_out=docs/screenshot.png ;;
  corvelin-lab) binary=lab/corvelin-lab default_out=docs/lab-screenshot.png ;;
  *) echo "usage: $0 [corvelin|corvelin-lab] [OUT]" >&2; exit 2 ;;
esac
out="$(realpath -m "${2:-$root/$default_out}")"
build="${CORVELIN_BUILD_DIR:-$root/build}"

source "$root/scripts/as_root.sh"
install_missing_packages xdotool imagemagick xvfb
[ -x "$build/$binary" ] || "$root/scripts/setup.sh"
mkdir -p "$(dirname "$out")"

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
if [ "$program" = corvelin ]; then
  cat > "$scratch/drive.sh" <<DRIVE
set -e
cd "$scratch"
"$build/$binary" & program=\$!
window=\$(timeout 30 xdotool search --sync --onlyvisible --pid \$program --name "QGLViewer interface" | head -1)
sleep 1
# The control column has fixed places: 3D Helix, then Accel and Decel.
xdotool mousemove 39 211 click 1; sleep 0.2
xdotool mousemove 39 301 click 1; sleep 0.2
xdotool mousemove 39 331 click 1; sleep 0.2
# The slider lies under the viewer: focus it, then 120 steps of 0.005.
xdotool mousemove 700 622 click 1 key Home; sleep 0.2
xdotool key --delay 5 --repeat 120 Right; sleep 1
import -window "\$window" "$out"
kill \$program
DRIVE
else
  # The Lab opens the scene it is given, as from the file manager; its
  # window opens in the middle of the screen.
  cat > "$scratch/lesson.corvelin" <<'SCENE'
{"format": "corvelin-scene", "version": 1, "curve": "loop",
 "points": {"start": [0, 0.6, 0], "end": [0, 0, 0]},
 "parameterizations": {"uniform": {"enabled": true}, "easeIn": {"enabled": true, "exponent": 2},
   "easeOut": {"enabled": false, "exponent": 2}, "easeInOut": {"enabled": true},
   "constantSpeed": {"enabled": true}},
 "u": 0.6, "samples": 11, "playback": {"passSeconds": 4, "mode": "loop"}}
SCENE
  cat > "$scratch/drive.sh" <<DRIVE
set -e
cd "$scratch"
HOME="$scratch" "$build/$binary" lesson.corvelin & program=\$!
window=\$(timeout 30 xdotool search --sync --onlyvisible --pid \$program --name "Corvelin Lab" | head -1)
sleep 2
import -window "\$window" "$out"
kill \$program
DRIVE
fi
xvfb-run -a -s "-screen 0 1440x960x24 -dpi 96" bash "$scratch/drive.sh"
[ -s "$out" ]
echo "Wrote $out"
