#!/usr/bin/env bash
# Sets up and builds, then starts Corvelin.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/setup.sh"
exec "${CORVELIN_BUILD_DIR:-$root/build}/app/corvelin" "$@"
