#!/usr/bin/env bash
# Builds a Release build with the window and prints the edit-to-result latency of live
# calculation for examples/tour.qf and for a text of 1,000 sentences, beside the calculation alone
# on the same text (the reference), on Qt's offscreen platform.
#
# Environment: BENCH_BUILD_DIR (default build-release-gui), BENCH_MIN_TIME (default 1).
set -euo pipefail
cd "$(dirname "$0")/.."

build=${BENCH_BUILD_DIR:-build-release-gui}
min_time=${BENCH_MIN_TIME:-1}

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUANTORA_BUILD_TESTS=OFF \
  -DQUANTORA_BUILD_BENCH=ON >/dev/null
cmake --build "$build" -j "$(nproc 2>/dev/null || echo 2)" --target quantora_live_bench >/dev/null
"$build/bin/quantora_live_bench" --benchmark_min_time="$min_time"
