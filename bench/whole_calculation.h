#pragma once

// One press of Calculate on a whole text, for the benchmarks that time a calculation or take the
// peak memory of one.

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <string>

#include "lang/calc_settings.h"
#include "output/calculate_text.h"

// Calculates text once; skips the benchmark when the text does not calculate cleanly.
inline bool CalculateOnce(benchmark::State& state, const std::string& text) {
    CalculationOutput output;
    const CalcSettings settings;
    if (CalculateText(text, settings, output) != CalculationStatus::Calculated ||
        output.hasDiagnostic) {
        state.SkipWithError(
            ("the text does not calculate: " + output.resultText.substr(0, 200)).c_str());
        return false;
    }
    benchmark::DoNotOptimize(output.resultText.data());
    return true;
}

// Calculates text in every iteration, then gives the process's peak resident memory as the
// counter peak_rss_kb (bench/run.sh runs such a benchmark in a process of its own).
inline void RunPeakMemory(benchmark::State& state, const std::string& text) {
    for (auto _ : state) {
        if (!CalculateOnce(state, text))
            break;
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_rss_kb"] = static_cast<double>(usage.ru_maxrss);
}
