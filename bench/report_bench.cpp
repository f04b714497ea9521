// Figures of the benchmark report (bench/run.sh) that no other benchmark gives: the matrix
// inverse at the sizes the report compares, and the peak memory of a whole calculation of the
// 100,000-sentence text.

#include <benchmark/benchmark.h>

#include <string>

#include "whole_calculation.h"

namespace {

// "x = matrix_inv(matrix(...));" of an n x n matrix with a dominant diagonal.
std::string InverseText(int64_t n) {
    std::string text = "x = matrix_inv(matrix(";
    for (int64_t i = 0; i < n; ++i) {
        text += i ? ",(" : "(";
        for (int64_t j = 0; j < n; ++j)
            text += (j ? "," : "") + std::to_string(i == j ? 100 : (i * 31 + j * 17) % 9);
        text += ")";
    }
    return text + "));";
}

void BM_MatrixInverseText(benchmark::State& state) {
    const std::string text = InverseText(state.range(0));
    for (auto _ : state) {
        if (!CalculateOnce(state, text))
            break;
    }
}
BENCHMARK(BM_MatrixInverseText)->Arg(10)->Arg(30)->Unit(benchmark::kMillisecond);

// "a1 = 1; a2 = a1 + 1; ..." with 100,000 sentences, calculated once in a process of its own
// (bench/run.sh runs it alone): peak_rss_kb is the peak resident memory of that process.
void BM_ManySentencesPeakMemory(benchmark::State& state) {
    std::string text = "a1 = 1;";
    for (int64_t i = 2; i <= state.range(0); ++i)
        text += " a" + std::to_string(i) + " = a" + std::to_string(i - 1) + " + 1;";
    RunPeakMemory(state, text);
}
BENCHMARK(BM_ManySentencesPeakMemory)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
