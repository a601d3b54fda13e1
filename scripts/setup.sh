#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Corvelin developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what the build needs (Debian 12 or Ubuntu), then configures and
# builds Corvelin in build/ (or $CORVELIN_BUILD_DIR). Extra arguments go to
# the CMake configure step.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${CORVELIN_BUILD_DIR:-$root/build}"

packages=(
  cmake g++ make pkg-config
  qtbase5-dev libqglviewer-dev-qt5 freeglut3-dev
  libgl1-mesa-dev libglu1-mesa-dev libgl1-mesa-dri libx11-dev
  libbenchmark-dev
  xvfb xauth fonts-dejavu-core
)

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done

if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  if [ "$(id -u)" -eq 0 ]; then
    as_root=()
  elif command -v sudo >/dev/null; then
    as_root=(sudo)
  else
    echo "These packages are missing and there is no sudo to install them: ${missing[*]}" >&2
    exit 1
  fi
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
cmake --build "$build" -j "$(nproc)"
