#!/usr/bin/env bash
# Builds everything on a fresh machine and runs every test suite, after checking the C++ sources
# against .clang-format: the core, the command-line calculator end to end, and the GUI on Qt's
# offscreen platform; the Debian package built, unpacked and run as an installed program. The
# WebAssembly build's quantora-calc runs the same end-to-end tests under node, and the web page its
# browser test in headless Chromium. Then the core and its tests once more under AddressSanitizer
# and UndefinedBehaviorSanitizer, and each fuzz target briefly.
#
# QUANTORA_FUZZ_SECONDS sets the time of each fuzz target (default 20; 0 skips the fuzz runs).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh

jobs=$(nproc 2>/dev/null || echo 2)

echo "== the C++ sources against .clang-format"
scripts/format.sh --check

echo "== the web build: the core, its C interface and quantora-calc in WebAssembly"
scripts/build-web.sh

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUANTORA_WERROR=ON \
  -DQUANTORA_WEB_CALC="$PWD/build-web/bin/quantora-calc"
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"

# The Debian package, unpacked and run as an installed program, and its desktop files validated.
scripts/check-package.sh build

echo "== the web page in headless Chromium"
node web/test/page_test.mjs --calc build/bin/quantora-calc --page web/dist/index.html

# The sanitizer build: any report ends its process with a failure, leaks included.
echo "== core and command line under AddressSanitizer and UndefinedBehaviorSanitizer"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUANTORA_WERROR=ON \
  -DQUANTORA_SANITIZE=ON -DQUANTORA_BUILD_GUI=OFF -DQUANTORA_BUILD_BENCH=OFF
cmake --build build-asan -j "$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:strict_string_checks=1:detect_stack_use_after_return=1 \
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-asan --output-on-failure -j "$jobs"

fuzz_seconds=${QUANTORA_FUZZ_SECONDS:-20}
if [ "$fuzz_seconds" -gt 0 ]; then
  echo "== fuzz targets, ${fuzz_seconds}s each"
  scripts/fuzz.sh "$fuzz_seconds"
fi
