#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Corvelin developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what the build and the tests need (Debian 12 or Ubuntu), then
# configures and builds Corvelin in build/ (or $CORVELIN_BUILD_DIR). Extra
# arguments go to the CMake configure step.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${CORVELIN_BUILD_DIR:-$root/build}"
source "$root/scripts/as_root.sh"

# What the programs are built from.
build_packages=(
  cmake g++ make pkg-config
  qtbase5-dev libqglviewer-dev-qt5 libqt5charts5-dev libqt5svg5-dev
  libgl1-mesa-dev libglu1-mesa-dev
  libgif-dev libavcodec-dev libavformat-dev libswscale-dev libavutil-dev
  librsvg2-bin
)
# What the tests and benchmarks use: a virtual X display and a Wayland
# compositor with a window manager, fonts, the GL software renderer, and
# the distribution's own checks of the package, and FFmpeg's ffprobe,
# which reads the Lab's MP4 files back.
test_packages=(
  libgl1-mesa-dri libx11-dev libxres-dev libbenchmark-dev
  xvfb xauth fonts-dejavu-core openbox weston qtwayland5
  lintian reuse rsync appstream desktop-file-utils man-db
  shared-mime-info libglib2.0-bin
  xdotool x11-utils ffmpeg
)

install_missing_packages "${build_packages[@]}" "${test_packages[@]}"

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
cmake --build "$build" -j "$(nproc)"
