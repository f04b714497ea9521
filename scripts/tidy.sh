#!/usr/bin/env bash
# Runs clang-tidy with the project's .clang-tidy over the core (quantora_core: src/lang,
# src/engine, src/functions, src/output, src/store, src/locus without the windows).
#
#   scripts/tidy.sh [BUILD_DIR] [FILE...]    (default: build, every core source)
#
# It needs the compile commands of a configured build folder (CMake writes them). The status is 1
# when clang-tidy reports anything.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
[ $# -gt 0 ] && shift
[ -f "$build/compile_commands.json" ] || cmake -S . -B "$build" -G Ninja >/dev/null

files=("$@")
if [ ${#files[@]} -eq 0 ]; then
  mapfile -t files < <(git ls-files -- 'src/lang/*.cpp' 'src/engine/*.cpp' 'src/functions/*.cpp' \
    'src/output/*.cpp' 'src/store/*.cpp' 'src/locus/*.cpp' | grep -Ev '_(dlg|wnd)\.cpp$')
fi
run-clang-tidy -quiet -extra-arg=-Wno-unknown-warning-option -extra-arg=-fconstexpr-steps=50000000 -p "$build" -j "$(nproc 2>/dev/null || echo 2)" "${files[@]}" >"$build/tidy.log" 2>&1 || true
if sed "s/\x1b\[[0-9;]*m//g" "$build/tidy.log" | grep -E "(warning|error): " | sort -u >"$build/tidy-findings.txt" &&
  [ -s "$build/tidy-findings.txt" ]; then
  cat "$build/tidy-findings.txt"
  echo "tidy.sh: $(wc -l <"$build/tidy-findings.txt") findings (full log: $build/tidy.log)" >&2
  exit 1
fi
echo "tidy.sh: no findings"
