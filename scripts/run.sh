#!/usr/bin/env bash
# Builds Quantora on a fresh machine and starts it: the desktop window when it was built, otherwise
# the command-line calculator on standard input.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh

jobs=$(nproc 2>/dev/null || echo 2)
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUANTORA_BUILD_TESTS=OFF \
  -DQUANTORA_BUILD_BENCH=OFF
cmake --build build -j "$jobs"

if [ -x build/bin/quantora ]; then
  exec build/bin/quantora "$@"
fi
exec build/bin/quantora-calc "$@"
