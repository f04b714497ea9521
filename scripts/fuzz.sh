#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang and runs each for a given time.
#
#   scripts/fuzz.sh [-j] [SECONDS] [TARGET...]
#
# SECONDS is the run time of each target (default 60); TARGET is calculation, formula_store or
# settings_file (default all three). -j runs the targets side by side instead of one after
# another. The corpora grow in build-fuzz/corpus/<target>, seeded from the examples, the golden
# tests, the store and settings test files and the regression cases; whatever a target finds is
# written to build-fuzz/findings/. The status is 1 when any target found something.
#
# Environment: FUZZ_TIMEOUT (seconds one input may run, default 10), FUZZ_RSS_MB (memory limit,
# default 2048), FUZZ_BUILD_DIR (default build-fuzz), FUZZ_FORK (run each target in that many
# processes at once, for long runs on many cores; default 1).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

parallel=0
if [ "${1:-}" = "-j" ]; then
  parallel=1
  shift
fi
seconds=${1:-60}
[ $# -gt 0 ] && shift
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(calculation formula_store settings_file)

build=${FUZZ_BUILD_DIR:-build-fuzz}
timeout=${FUZZ_TIMEOUT:-10}
rss_mb=${FUZZ_RSS_MB:-2048}
fork=${FUZZ_FORK:-1}

cmake -S fuzz -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$build" -j "$(nproc 2>/dev/null || echo 2)" >/dev/null

# One byte, given as a number 0..255.
byte() { printf "\\$(printf %03o "$1")"; }

# The four setting bytes of the calculation target for the options of a golden file's first line
# ("// --bits 8 --no-sign exit=1"): system bits, precision, flags, locus fineness.
setting_bytes() {
  local bits=32 precision=2 flags=25 words=() i
  read -r -a words <<<"$1"
  for ((i = 0; i < ${#words[@]}; i++)); do
    case "${words[i]}" in
      --bits) bits=${words[i + 1]} ;;
      --precision) precision=${words[i + 1]} ;;
      --sign) flags=$((flags | 1)) ;;
      --no-sign) flags=$((flags & ~1)) ;;
      --position-line) flags=$((flags | 2)) ;;
      --formula-break) flags=$((flags | 4)) ;;
      --no-break-text) flags=$((flags & ~8)) ;;
    esac
  done
  byte $((bits - 2)); byte $((precision % 41)); byte "$flags"; byte 1
}

# n copies of a text.
repeat() { local i; for ((i = 0; i < $2; i++)); do printf '%s' "$1"; done; }

seed_calculation() {
  local dir=$1 file name first i
  for file in examples/*.qf tests/data/golden/*.qf; do
    name=$(basename "$file" .qf)
    first=$(head -n 1 "$file")
    [[ $first == //* ]] || first=""
    { setting_bytes "$first"; cat "$file"; } >"$dir/seed_$name"
    # the same text under other settings: 8 bits, 40 digits, every flag set
    { byte 6; byte 40; byte 63; byte 20; cat "$file"; } >"$dir/seed_${name}_all_flags"
  done
  # texts near the size limit, so that the fuzzer starts from deep and long sentences
  { setting_bytes ""; printf 'x = '; repeat '(' 30000; printf 1; repeat ')' 30000; printf ';'; } \
    >"$dir/seed_deep_brackets"
  { setting_bytes ""; printf 'x = '; repeat '1+' 30000; printf '1;'; } >"$dir/seed_long_sum"
  { setting_bytes ""; repeat 'a=1;b=a*2;' 5000; } >"$dir/seed_many_sentences"
  {
    setting_bytes ""
    printf 'define: d0 = 1;\n'
    for ((i = 1; i <= 18; i++)); do printf 'define: d%d = d%d+d%d;\n' $i $((i - 1)) $((i - 1)); done
    printf 'x = d18;\n'
  } >"$dir/seed_define_doubling"
}

# A store that holds every golden formula text as a record, and the store test files.
seed_formula_store() {
  local dir=$1 file
  {
    printf 'do not modify the file manually\r\n\r\n'
    for file in tests/data/golden/*.qf; do
      printf '\266%s\346' "$(basename "$file" .qf)"
      cat "$file"
    done
  } >"$dir/seed_golden.file"
  printf 'do not modify the file manually\r\n\r\n' >"$dir/seed_header.file"
  for file in tests/data/store/*.file; do
    [ -e "$file" ] && cp "$file" "$dir/seed_$(basename "$file")"
  done
  return 0
}

seed_settings_file() {
  local dir=$1 file
  : >"$dir/seed_empty.set"
  for file in tests/data/store/*.set resources/Setting/*.set; do
    [ -e "$file" ] && [ -s "$file" ] && cp "$file" "$dir/seed_$(basename "$file")"
  done
  return 0
}

max_len_of() {
  case "$1" in
    calculation) echo 65540 ;;  # 64 KiB of formula text and the setting bytes
    *) echo 16384 ;;
  esac
}

run_target() {
  local target=$1 corpus=$build/corpus/$1 findings=$build/findings log=$build/logs/$1.log
  local regressions=tests/data/regressions/$1 extra=()
  mkdir -p "$corpus" "$findings" "$build/logs"
  "seed_$target" "$corpus"
  [ -d "$regressions" ] && extra+=("$regressions")
  local dict=()
  [ -f "fuzz/$target.dict" ] && dict=(-dict="fuzz/$target.dict")
  local status=0 processes=()
  # forked runs count timeouts and exhausted memory as findings too, as a single process does
  [ "$fork" -gt 1 ] && processes=(-fork="$fork" -ignore_timeouts=0 -ignore_ooms=0)
  "$build/fuzz_$target" "$corpus" "${extra[@]}" "${dict[@]}" "${processes[@]}" \
    -max_total_time="$seconds" -timeout="$timeout" -rss_limit_mb="$rss_mb" \
    -max_len="$(max_len_of "$target")" -print_final_stats=1 \
    -artifact_prefix="$findings/$target-" >"$log" 2>&1 || status=$?
  local runs
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || true)
  # a forked run gives no final statistics; its last progress line counts every process
  [ -n "$runs" ] || runs=$(grep -o '^#[0-9]*' "$log" | tail -n 1 | tr -d '#' || true)
  if [ "$status" -eq 0 ]; then
    printf '%-14s %6ss  %12s runs  no findings\n' "$target" "$seconds" "${runs:-?}"
  else
    printf '%-14s %6ss  %12s runs  FINDING (status %s), see %s\n' "$target" "$seconds" \
      "${runs:-?}" "$status" "$root/$log"
    grep -E '^(==[0-9]+==ERROR|SUMMARY|.*runtime error)|Test unit written|ALARM|out-of-memory' \
      "$log" | head -n 8 || true
  fi
  return "$status"
}

failed=0
if [ "$parallel" -eq 1 ]; then
  pids=()
  for target in "${targets[@]}"; do
    run_target "$target" &
    pids+=($!)
  done
  for pid in "${pids[@]}"; do
    wait "$pid" || failed=1
  done
else
  for target in "${targets[@]}"; do
    run_target "$target" || failed=1
  done
fi
exit "$failed"
