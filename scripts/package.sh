#!/usr/bin/env bash
# Builds the Debian package from a configured build folder and prints its path.
#
#   scripts/package.sh [BUILD_DIR]    (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
cmake --build "$build" -j "$(nproc 2>/dev/null || echo 2)" >&2
(cd "$build" && cpack -G DEB >&2)
ls -t "$build"/quantora_*.deb | head -n 1
