#!/usr/bin/env bash
# Builds a Release build and prints one table of every benchmark of the project: the time of each
# and, where it has one, its ratio to an anchor measured in the same run:
#   - a calculation "XCalculation" against the plain C++ loop "XNativeLoop" that computes the same,
#     or against the plain C++ tree interpreter "XPlainInterpreter" of the same formula;
#   - a benchmark of one size "X/n" against the plain reference "XPlainReference/n" of the same
#     size where there is one, else against the smallest size of the same benchmark, with the
#     ratio of the sizes beside it (so 10x the size at 10x the time scales linearly);
#   - for the families in `bysize`, each size against the next larger size of the family.
# Then the peak memory of each "...PeakMemory" benchmark (one whole calculation of a long text),
# each in a process of its own.
#
#   bench/run.sh [FILTER]    FILTER: a regular expression of benchmark names (default: all)
#
# Environment: BENCH_BUILD_DIR (default build-release), BENCH_MIN_TIME (seconds a benchmark runs
# at least, default 0.5).
set -euo pipefail
cd "$(dirname "$0")/.."

build=${BENCH_BUILD_DIR:-build-release}
min_time=${BENCH_MIN_TIME:-0.5}
filter=${1:-.}
peak=PeakMemory
# Families whose sizes are also shown against the next larger size (no size may be much slower
# than a larger one).
bysize="BM_MatrixInverse BM_MatrixInverseRandom"

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUANTORA_BUILD_GUI=OFF \
  -DQUANTORA_BUILD_TESTS=OFF -DQUANTORA_BUILD_BENCH=ON >/dev/null
cmake --build "$build" -j "$(nproc 2>/dev/null || echo 2)" --target quantora_bench >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Everything but the memory figures, which need a process each.
"$build/bench/quantora_bench" --benchmark_filter="$filter" --benchmark_min_time="$min_time" \
  --benchmark_format=json 2>/dev/null >"$work/all.json"
: >"$work/peak.json.list"
for name in $("$build/bench/quantora_bench" --benchmark_list_tests --benchmark_filter="$peak"); do
  "$build/bench/quantora_bench" --benchmark_filter="^$name\$" --benchmark_format=json \
    2>/dev/null >"$work/peak.$(echo "$name" | tr '/:' '__').json"
  echo "$work/peak.$(echo "$name" | tr '/:' '__').json" >>"$work/peak.json.list"
done

# The benchmark records of a JSON report as lines "name<TAB>milliseconds<TAB>error<TAB>peak KiB",
# one per iteration record (aggregates left out).
records() {
  awk '
    function value(line) {
      sub(/^[^:]*: */, "", line); sub(/,$/, "", line); gsub(/^"|"$/, "", line)
      return line
    }
    /"benchmarks": \[/ { inside = 1; next }
    !inside { next }
    /^    \{/ { delete field; next }
    /^      "[a-z_]+": / { key = $1; gsub(/[":]/, "", key); field[key] = value($0); next }
    /^    \}/ {
      if (field["run_type"] != "iteration") next
      t = field["real_time"] + 0; u = field["time_unit"]
      if (u == "ns") t /= 1e6; else if (u == "us") t /= 1e3; else if (u == "s") t *= 1e3
      error = field["error_occurred"] == "true" ? field["error_message"] : ""
      printf "%s\t%.9g\t%s\t%s\n", field["name"], t, error, field["peak_rss_kb"]
    }' "$1"
}

records "$work/all.json" | { grep -v "$peak" || true; } | awk -F'\t' -v bysize="$bysize" '
  function show(t) {
    if (t >= 100) return sprintf("%.0f ms", t)
    if (t >= 1) return sprintf("%.2f ms", t)
    if (t >= 0.001) return sprintf("%.2f us", t * 1e3)
    return sprintf("%.1f ns", t * 1e6)
  }
  {
    name = $1; order[++count] = name
    if ($3 != "") failed[name] = $3; else time[name] = $2
  }
  END {
    printf "%-46s %12s  %-34s %9s %7s\n", "benchmark", "time", "anchor", "ratio", "size x"
    for (i = 1; i <= count; i++) {
      name = order[i]
      if (name in failed) { printf "%-46s %12s  %s\n", name, "-", "skipped: " failed[name]; continue }
      anchor = ""; size = ""
      if (name ~ /Calculation$/) {
        candidate = name; sub(/Calculation$/, "NativeLoop", candidate)
        if (candidate in time) anchor = candidate
        candidate = name; sub(/Calculation$/, "PlainInterpreter", candidate)
        if (anchor == "" && candidate in time) anchor = candidate
      } else if (match(name, /\/[0-9]+$/)) {
        family = substr(name, 1, RSTART - 1); n = substr(name, RSTART + 1) + 0
        if (!(family in first)) { first[family] = name; firstSize[family] = n }
        reference = family "PlainReference" substr(name, RSTART)
        if (reference in time) anchor = reference
        else if (first[family] != name) { anchor = first[family]; size = sprintf("%.3g", n / firstSize[family]) }
      }
      if (anchor != "")
        printf "%-46s %12s  %-34s %9.2f %7s\n", name, show(time[name]), anchor, time[name] / time[anchor], size
      else
        printf "%-46s %12s\n", name, show(time[name])
    }
    # Each size of a family named in `bysize` against the next larger size of the same family:
    # above 1, a size is slower than a larger one.
    heading = 0
    for (i = 1; i <= count; i++) {
      name = order[i]
      if (!(name in time) || !match(name, /\/[0-9]+$/)) continue
      family = substr(name, 1, RSTART - 1); n = substr(name, RSTART + 1) + 0
      if (index(" " bysize " ", " " family " ") == 0) continue
      larger = ""; largerSize = 0
      for (j = 1; j <= count; j++) {
        other = order[j]
        if (!(other in time) || !match(other, /\/[0-9]+$/) || substr(other, 1, RSTART - 1) != family) continue
        m = substr(other, RSTART + 1) + 0
        if (m > n && (larger == "" || m < largerSize)) { larger = other; largerSize = m }
      }
      if (larger == "") continue
      if (!heading) { printf "\n%-46s %12s  %-34s %9s\n", "size", "time", "next larger size", "ratio"; heading = 1 }
      printf "%-46s %12s  %-34s %9.2f\n", name, show(time[name]), larger, time[name] / time[larger]
    }
  }'

echo
while read -r file; do
  records "$file" | awk -F'\t' '
    $3 != "" { print "peak memory, " $1 ": not measured: " $3; next }
    { printf "peak memory, one calculation of %s: %.1f MiB (%.0f ms)\n", $1, $4 / 1024, $2 }'
done <"$work/peak.json.list"
