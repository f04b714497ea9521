#include <benchmark/benchmark.h>

#include <string>

#include "lang/calc_settings.h"
#include "lang/evaluate_sentences.h"
#include "lang/sentence_list.h"

namespace {

void CalculateBody(benchmark::State& state, const std::string& body) {
    const CalcSettings settings;
    for (auto _ : state) {
        CSentenceList list;
        list.Append(body);
        std::string error;
        EvaluateSentences(list, settings, error);
        benchmark::DoNotOptimize(list.At(0).root.value.RowCount());
        if (!list.At(0).error.empty()) {
            state.SkipWithError(list.At(0).error.c_str());
            break;
        }
    }
}

// name(name(...name(x)...)) with `depth` calls.
std::string Nested(const std::string& name, int64_t depth, const std::string& inner) {
    std::string text;
    for (int64_t i = 0; i < depth; ++i)
        text += name + "(";
    text += inner;
    for (int64_t i = 0; i < depth; ++i)
        text += ")";
    return text;
}

// One-argument normal functions, one call per level: the per-call cost of the family.
void BM_NestedNormalCalls(benchmark::State& state) {
    CalculateBody(state, Nested("sin", state.range(0), "1"));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_NestedNormalCalls)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

// A statistics call over many arguments.
void BM_MedianOfManyArguments(benchmark::State& state) {
    std::string body = "median(";
    for (int64_t i = 0; i < state.range(0); ++i)
        body += (i ? "," : "") + std::to_string((i * 7919) % 10007);
    CalculateBody(state, body + ")");
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_MedianOfManyArguments)->Arg(100000)->Unit(benchmark::kMillisecond);

// bit_not(bit_not(...), 32) is nested through its first argument.
void BM_NestedBitNot(benchmark::State& state) {
    std::string body;
    for (int64_t i = 0; i < state.range(0); ++i)
        body += "bit_not(";
    body += "12345";
    for (int64_t i = 0; i < state.range(0); ++i)
        body += ",32)";
    CalculateBody(state, body);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_NestedBitNot)->Arg(1000)->Unit(benchmark::kMillisecond);

// plus(...plus(t1, t2)..., tn): n copies of a small formula, where "#" in the formula stands for
// a number that differs from copy to copy. Each copy makes a few cheap calls, so what a call
// costs apart from its arithmetic shows.
std::string SumOfTerms(const std::string& term, int64_t count) {
    std::string text;
    for (int64_t i = 1; i < count; ++i)
        text += "plus(";
    for (int64_t i = 0; i < count; ++i) {
        const std::string number = std::to_string(i % 1000 + 1);
        std::string copy;
        for (char c : term)
            copy += c == '#' ? number : std::string(1, c);
        text += copy;
        if (i > 0)
            text += ")";
        if (i + 1 < count)
            text += ",";
    }
    return text;
}

void BM_ManySmallCalls(benchmark::State& state, const std::string& term) {
    CalculateBody(state, SumOfTerms(term, state.range(0)));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK_CAPTURE(BM_ManySmallCalls, bits,
                  std::string("bit_xor(bit_and(#,255,16),left_shift(max_uint(8),3,16),16)"))
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ManySmallCalls, matrix, std::string("matrix_det(matrix_t((1,2),(#,4)))"))
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ManySmallCalls, point_vector, std::string("length(vector_row(#,2,3))"))
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond);

// A matrix of n points of n numbers with a dominant diagonal.
std::string Matrix(int64_t n) {
    std::string text = "matrix(";
    for (int64_t i = 0; i < n; ++i) {
        text += i ? ",(" : "(";
        for (int64_t j = 0; j < n; ++j)
            text += (j ? "," : "") + std::to_string(i == j ? 100 : (i * 31 + j * 17) % 9);
        text += ")";
    }
    return text + ")";
}

void BM_MatrixInverseSentence(benchmark::State& state) {
    CalculateBody(state, "matrix_inv(" + Matrix(state.range(0)) + ")");
}
BENCHMARK(BM_MatrixInverseSentence)->Arg(4)->Arg(16)->Unit(benchmark::kMicrosecond);

void BM_MatrixDeterminantSentence(benchmark::State& state) {
    CalculateBody(state, "matrix_det(" + Matrix(state.range(0)) + ")");
}
BENCHMARK(BM_MatrixDeterminantSentence)->Arg(16)->Arg(64)->Unit(benchmark::kMicrosecond);

} // namespace
