#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Corvelin developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Sets up and builds, then starts Corvelin.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/setup.sh"
exec "${CORVELIN_BUILD_DIR:-$root/build}/app/corvelin" "$@"
