#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Corvelin developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a command on a virtual X display of its own, of the given size, at
# 96 dpi, with the openbox window manager when asked:
#   ondisplay.sh WIDTHxHEIGHT [--window-manager] COMMAND...
# The server picks a free display number itself, so that several of these
# can start at once. Under the sanitizers only the command gets their
# runtime preloaded (CORVELIN_SANITIZER_PRELOAD), not the server.
set -euo pipefail
size="$1"
shift
manage=false
if [ "${1:-}" = "--window-manager" ]; then
  manage=true
  shift
fi

folder="$(mktemp -d)"
server=""
manager=""
cleanup() {
  for pid in $manager $server; do
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  rm -rf "$folder"
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 "${size}x24" -dpi 96 -nolisten tcp \
  3>"$folder/display" 2>"$folder/server.log" &
server=$!
# The number arrives with a newline once the server takes connections.
for _ in $(seq 200); do
  if [ "$(wc -l <"$folder/display")" -ge 1 ]; then
    break
  fi
  if ! kill -0 "$server" 2>/dev/null; then
    cat "$folder/server.log" >&2
    echo "ondisplay.sh: the X server did not start" >&2
    exit 1
  fi
  sleep 0.05
done
read -r number <"$folder/display"
export DISPLAY=":$number"

if $manage; then
  openbox >"$folder/manager.log" 2>&1 &
  manager=$!
fi
LD_PRELOAD="${CORVELIN_SANITIZER_PRELOAD:-}" "$@"
