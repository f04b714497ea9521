#!/usr/bin/env bash
# Builds the web page into web/dist: index.html and quantora.js, which holds the core built to
# WebAssembly (embedded), the C interface and the page's code. Also builds quantora-calc for node
# (build-web/bin/quantora-calc.js), which the test command runs the end-to-end tests against.
set -euo pipefail
cd "$(dirname "$0")/.."

jobs=$(nproc 2>/dev/null || echo 2)
# Debian's emscripten runs its JavaScript tools with the node on the path, which may not look in
# Debian's node module folder, where they find acorn.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
emcmake cmake -S . -B build-web -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUANTORA_WERROR=ON \
  -DQUANTORA_BUILD_GUI=OFF -DQUANTORA_BUILD_TESTS=OFF -DQUANTORA_BUILD_BENCH=OFF \
  -DCMAKE_CXX_FLAGS="-fexceptions" -DCMAKE_EXE_LINKER_FLAGS="-fexceptions" >/dev/null
emmake cmake --build build-web -j "$jobs" --target quantora_web quantora-calc

node web/tools/bundle.mjs build-web/web/quantora_web.js web/page web/dist
node web/tools/sizes.mjs web/dist/quantora.js
