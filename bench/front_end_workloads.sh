#!/usr/bin/env bash
# Times the front-end workloads as whole processes of quantora-calc and prints the figures:
#   x = 1+1+...+1;             with 10,000 and 100,000 terms (must give 100000 in under 1 s)
#   a1 = 1; a2 = a1 + 1; ...    with 10,000 to 100,000 sentences (under 1 s, growing no faster
#                               than n log n)
# Each figure is the best of several runs. Without quantora-calc it runs the same workloads
# through RunCalculation in quantora_bench instead.
#
# Usage: bench/front_end_workloads.sh [build-dir]   (default: build)
set -euo pipefail

build=${1:-build}
calc="$build/bin/quantora-calc"
bench="$build/bench/quantora_bench"
runs=${RUNS:-5}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

long_sum() { # terms
    { printf 'x = 1'; for ((i = 1; i < $1; i++)); do printf '+1'; done; printf ';\n'; } >"$work/sum_$1.txt"
}
chained() { # sentences
    { printf 'a1 = 1;\n'; for ((i = 2; i <= $1; i++)); do printf 'a%d = a%d + 1;\n' "$i" $((i - 1)); done; } \
        >"$work/chain_$1.txt"
}

# Best wall time of $runs runs in seconds; the output must hold the expected text.
best_time() { # file expected
    local best=""
    for ((r = 0; r < runs; r++)); do
        local start end
        start=$(date +%s.%N)
        "$calc" "$1" >"$work/out.txt" || true
        end=$(date +%s.%N)
        grep -q -- "$2" "$work/out.txt" || { echo "unexpected output for $1" >&2; exit 1; }
        best=$(echo "$start $end $best" | awk '{t = $2 - $1; if ($3 == "" || t < $3) print t; else print $3}')
    done
    echo "$best"
}

if [[ ! -x "$calc" ]]; then
    echo "no $calc: timing RunCalculation in quantora_bench instead"
    exec "$bench" --benchmark_filter='BM_LongSum|BM_ChainedSentences' --benchmark_repetitions=3 \
        --benchmark_report_aggregates_only=true
fi

printf '%-32s %10s %12s\n' workload seconds "vs n log n"
for n in 10000 100000; do
    long_sum "$n"
    t=$(best_time "$work/sum_$n.txt" "100000\|$n")
    printf '%-32s %10.3f\n' "x = 1+1+...+1, $n terms" "$t"
done
base=""
for n in 10000 20000 50000 100000; do
    chained "$n"
    t=$(best_time "$work/chain_$n.txt" "+$n")
    if [[ -z "$base" ]]; then base="$t"; fi
    # growth of the time against the growth of n log n from 10,000 sentences
    ratio=$(awk -v t="$t" -v b="$base" -v n="$n" 'BEGIN {
        printf "%.2f", (t / b) / ((n * log(n)) / (10000 * log(10000))) }')
    printf '%-32s %10.3f %12s\n' "a1 = 1; ... $n sentences" "$t" "$ratio"
done
