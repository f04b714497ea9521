#!/usr/bin/env bash
# Builds Quantora on a fresh machine and starts it: the desktop window (build/bin/quantora). Where
# no window can be opened (no display, or the window was not built) it runs the command-line
# calculator on the tour of the language (examples/tour.qf) instead.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh

jobs=$(nproc 2>/dev/null || echo 2)
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUANTORA_BUILD_TESTS=OFF \
  -DQUANTORA_BUILD_BENCH=OFF
cmake --build build -j "$jobs"

if [ -x build/bin/quantora ]; then
  if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
    exec build/bin/quantora
  fi
  echo "run.sh: no display for the window (DISPLAY and WAYLAND_DISPLAY are unset);" \
    "calculating with build/bin/quantora-calc instead." >&2
fi
# Without the window: calculate the tour of the language, or what the arguments name. Status 1
# only says that the result holds a diagnostic, as the tour's last sentences show on purpose.
if [ $# -eq 0 ]; then
  set -- examples/tour.qf
fi
status=0
build/bin/quantora-calc "$@" || status=$?
[ "$status" -le 1 ] || exit "$status"
