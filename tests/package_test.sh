#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Corvelin developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the .deb, checks its metadata and contents, unpacks it into a
# scratch root and runs the installed program through the real-program test.
# Arguments: the build directory, the real-program test executable.
set -euo pipefail
build="$1"
realprogram="$2"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT

cpack --config "$build/CPackConfig.cmake" -B "$scratch/package" >/dev/null
deb=$(ls "$scratch"/package/corvelin_*.deb)

fail() { echo "package test: $*" >&2; exit 1; }

[ "$(dpkg-deb -f "$deb" Package)" = corvelin ] || fail "wrong package name"
depends="$(dpkg-deb -f "$deb" Depends)"
for needed in libqt5widgets5 libqt5opengl5 libqglviewer2-qt5; do
  grep -q "$needed" <<<"$depends" || fail "Depends lacks $needed: $depends"
done
! grep -qi glut <<<"$depends" || fail "Depends still names GLUT: $depends"
[ "$(dpkg-deb -f "$deb" Recommends)" = qtwayland5 ] || fail "Recommends is not qtwayland5"
# Every dependency is a real package: one of its alternatives is installed
# here, where the program was built and runs.
IFS=',' read -ra entries <<<"$depends"
for entry in "${entries[@]}"; do
  found=no
  IFS='|' read -ra alternatives <<<"$entry"
  for alternative in "${alternatives[@]}"; do
    name="$(awk '{print $1}' <<<"$alternative")"
    dpkg-query -W -f='${Status}' "$name" 2>/dev/null | grep -q "install ok installed" && found=yes
  done
  [ "$found" = yes ] || fail "no installed package satisfies '$entry'"
done

contents="$(dpkg-deb -c "$deb")"
for file in ./usr/bin/corvelin ./usr/share/applications/corvelin.desktop \
            ./usr/share/icons/hicolor/32x32/apps/corvelin.png; do
  grep -q " $file\$" <<<"$contents" || fail "missing $file"
done

dpkg-deb -x "$deb" "$scratch/root"
desktop="$scratch/root/usr/share/applications/corvelin.desktop"
grep -qx 'Name=Corvelin' "$desktop" || fail "desktop entry has the wrong name"
grep -qx 'Categories=Education;Science;Math;' "$desktop" || fail "desktop entry has the wrong categories"
grep -qx 'Exec=corvelin' "$desktop" || fail "desktop entry does not start corvelin"
grep -qx 'Icon=corvelin' "$desktop" || fail "desktop entry has the wrong icon"

# The installed program starts, shows "Init", draws and closes cleanly.
# (Under the sanitizers, only the test and the program get their preload.)
LD_PRELOAD="${CORVELIN_SANITIZER_PRELOAD:-}" CORVELIN_PROGRAM="$scratch/root/usr/bin/corvelin" \
  "$realprogram" startsShowsInitDrawsAndCloses:missing
echo "package test: $(basename "$deb") is complete and its program runs"
