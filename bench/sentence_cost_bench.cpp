// The cost of sentences and nodes: whole calculations of texts of many terms or many sentences,
// each beside a plain C++ reader that computes and writes the same results (the text split at
// ";", the name cut off at "=", the terms summed, earlier names found in a hash map, each result
// written with snprintf). And the peak memory of such a calculation, each in a process of its own
// (bench/run.sh runs every *PeakMemory benchmark alone).

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <unordered_map>

#include "whole_calculation.h"

namespace {

// "x = 1+1+...+1;" with n terms.
std::string LongSum(int64_t terms) {
    std::string text = "x = 1";
    for (int64_t i = 1; i < terms; ++i)
        text += "+1";
    return text + ";\n";
}

// "x0 = 0; x1 = x0 + 1; ..." with n + 1 sentences.
std::string Chained(int64_t count) {
    std::string text = "x0 = 0;\n";
    for (int64_t i = 1; i <= count; ++i)
        text += "x" + std::to_string(i) + " = x" + std::to_string(i - 1) + " + 1;\n";
    return text;
}

// "1;" n times.
std::string Ones(int64_t count) {
    std::string text;
    for (int64_t i = 0; i < count; ++i)
        text += "1;\n";
    return text;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\n'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\n'))
        s.remove_suffix(1);
    return s;
}

// The plain reader: sentences of terms joined by "+", a term being a number or an earlier name.
std::string PlainCalculate(const std::string& text) {
    std::unordered_map<std::string_view, double> names;
    std::string out;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find(';', start);
        if (end == std::string::npos)
            end = text.size();
        std::string_view sentence = Trim(std::string_view(text).substr(start, end - start));
        start = end + 1;
        if (sentence.empty())
            continue;
        std::string_view name;
        if (const size_t eq = sentence.find('='); eq != std::string_view::npos) {
            name = Trim(sentence.substr(0, eq));
            sentence = sentence.substr(eq + 1);
        }
        double sum = 0;
        size_t pos = 0;
        while (pos <= sentence.size()) {
            size_t plus = sentence.find('+', pos);
            if (plus == std::string_view::npos)
                plus = sentence.size();
            const std::string_view term = Trim(sentence.substr(pos, plus - pos));
            if (!term.empty() && term[0] >= '0' && term[0] <= '9') {
                sum += std::strtod(std::string(term).c_str(), nullptr);
            } else if (const auto found = names.find(term); found != names.end()) {
                sum += found->second;
            }
            pos = plus + 1;
        }
        if (!name.empty())
            names[name] = sum;
        char line[96];
        std::snprintf(line, sizeof line, "%.*s = %+.2f\n", static_cast<int>(name.size()),
                      name.data(), sum);
        out += line;
    }
    return out;
}

void RunCalculation(benchmark::State& state, const std::string& text) {
    for (auto _ : state) {
        if (!CalculateOnce(state, text))
            break;
    }
}

void RunNative(benchmark::State& state, const std::string& text) {
    for (auto _ : state)
        benchmark::DoNotOptimize(PlainCalculate(text).data());
}

void BM_LongSumCalculation(benchmark::State& state) {
    RunCalculation(state, LongSum(100000));
}
void BM_LongSumNativeLoop(benchmark::State& state) {
    RunNative(state, LongSum(100000));
}
void BM_ChainedSentencesCalculation(benchmark::State& state) {
    RunCalculation(state, Chained(100000));
}
void BM_ChainedSentencesNativeLoop(benchmark::State& state) {
    RunNative(state, Chained(100000));
}
void BM_MillionChainedSentencesCalculation(benchmark::State& state) {
    RunCalculation(state, Chained(1000000));
}
void BM_MillionChainedSentencesNativeLoop(benchmark::State& state) {
    RunNative(state, Chained(1000000));
}
void BM_MillionOnesCalculation(benchmark::State& state) {
    RunCalculation(state, Ones(1000000));
}
void BM_MillionOnesNativeLoop(benchmark::State& state) {
    RunNative(state, Ones(1000000));
}

void BM_LongSumPeakMemory(benchmark::State& state) {
    RunPeakMemory(state, LongSum(state.range(0)));
}
void BM_ChainedSentencesPeakMemory(benchmark::State& state) {
    RunPeakMemory(state, Chained(state.range(0)));
}
void BM_OnesPeakMemory(benchmark::State& state) {
    RunPeakMemory(state, Ones(state.range(0)));
}

BENCHMARK(BM_LongSumCalculation)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LongSumNativeLoop)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChainedSentencesCalculation)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChainedSentencesNativeLoop)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MillionChainedSentencesCalculation)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MillionChainedSentencesNativeLoop)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MillionOnesCalculation)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MillionOnesNativeLoop)->Unit(benchmark::kMillisecond);
// Two sizes, so that the difference of the two peaks gives the memory of one more term.
BENCHMARK(BM_LongSumPeakMemory)
    ->Arg(100000)
    ->Arg(200000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChainedSentencesPeakMemory)
    ->Arg(1000000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OnesPeakMemory)->Arg(1000000)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
