#include <benchmark/benchmark.h>

#include <string>

#include "lang/calc_settings.h"
#include "lang/run_calculation.h"
#include "lang/sentence_list.h"

// Whole calculations through RunCalculation: the front end, tree building and evaluation, with
// the list destroyed inside the timing as a run does.

namespace {

// "x = 1+1+...+1;" with n terms: one sentence that nests n - 1 calls deep.
std::string LongSum(int64_t terms) {
    std::string text = "x = 1";
    for (int64_t i = 1; i < terms; ++i)
        text += "+1";
    text += ';';
    return text;
}

// "a1 = 1; a2 = a1 + 1; ..." with n sentences, each using the one before it.
std::string ChainedSentences(int64_t count) {
    std::string text = "a1 = 1;";
    for (int64_t i = 2; i <= count; ++i)
        text += " a" + std::to_string(i) + " = a" + std::to_string(i - 1) + " + 1;";
    return text;
}

// n defines that each use the one before, pasted into one formula: the text grows with n^2.
std::string DefineChain(int64_t count) {
    std::string text = "define: d0 = 1;";
    for (int64_t i = 1; i < count; ++i)
        text += " define: d" + std::to_string(i) + " = d" + std::to_string(i - 1) + " + 1;";
    text += " x = d" + std::to_string(count - 1) + " * 2;";
    return text;
}

void Calculate(benchmark::State& state, const std::string& source) {
    CalcSettings settings;
    for (auto _ : state) {
        std::string text = source;
        std::string error;
        {
            CSentenceList list;
            RunCalculation(list, text.data(), text.data() + text.size(), settings, error);
            benchmark::DoNotOptimize(list.Count());
        }
        if (!error.empty())
            state.SkipWithError(error.c_str());
    }
    state.SetComplexityN(state.range(0));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(source.size()));
}

void BM_LongSum(benchmark::State& state) {
    Calculate(state, LongSum(state.range(0)));
}
BENCHMARK(BM_LongSum)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oNLogN);

void BM_ChainedSentences(benchmark::State& state) {
    Calculate(state, ChainedSentences(state.range(0)));
}
BENCHMARK(BM_ChainedSentences)
    ->Arg(10000)
    ->Arg(20000)
    ->Arg(50000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oNLogN);

void BM_DefineChain(benchmark::State& state) {
    Calculate(state, DefineChain(state.range(0)));
}
BENCHMARK(BM_DefineChain)->Arg(300)->Arg(1000)->Arg(3000)->Unit(benchmark::kMillisecond);

} // namespace
