#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/evaluate.h"
#include "engine/func_node.h"
#include "engine/node_builder.h"
#include "lang/calc_settings.h"
#include "lang/evaluate_sentences.h"
#include "lang/sentence_list.h"

namespace {

// plus(plus(...plus(1,1)...,1),1) with `terms` ones.
std::string NestedSum(int64_t terms) {
    std::string text;
    for (int64_t i = 1; i < terms; ++i)
        text += "plus(";
    text += "1";
    for (int64_t i = 1; i < terms; ++i)
        text += ",1)";
    return text;
}

// A whole sentence: constants, brackets, building, evaluation and destruction.
void BM_NestedSumSentence(benchmark::State& state) {
    const std::string body = NestedSum(state.range(0));
    const CalcSettings settings;
    for (auto _ : state) {
        CSentenceList list;
        list.Append(body);
        std::string error;
        EvaluateSentences(list, settings, error);
        benchmark::DoNotOptimize(list.At(0).root.value.At(0, 0));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_NestedSumSentence)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

// One sample of a variable function: reset the calls of a small formula, bind the variable and
// evaluate again, as series and integrals do for every step of a formula they cannot compile to
// plain numbers. Mostly the cost of selecting and running each call.
void BM_ReevaluateFormula(benchmark::State& state, const char* formula) {
    CSentenceList list;
    CFuncNode root;
    std::string error;
    BuildRoot(root, list, formula, 0, error);
    if (!error.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    std::vector<CFuncNode*> calls;
    std::vector<CFuncNode*> names;
    std::vector<CFuncNode*> pending = {&root};
    while (!pending.empty()) {
        CFuncNode* node = pending.back();
        pending.pop_back();
        if (node->kind == NodeFreeName)
            names.push_back(node);
        if (node->kind == NodeCall || node->kind == NodeList)
            calls.push_back(node);
        for (CFuncNode& child : node->Children())
            pending.push_back(&child);
    }
    const CalcSettings settings;
    double x = 0;
    for (auto _ : state) {
        for (CFuncNode* call : calls) {
            call->value.Clear();
            ArgumentScratch().Clear();
            call->evaluated = false;
        }
        for (CFuncNode* name : names) {
            name->value.SetNumber(x);
            name->evaluated = true;
        }
        Evaluate(root, 0, settings, error);
        if (!error.empty()) {
            state.SkipWithError(error.c_str());
            break;
        }
        benchmark::DoNotOptimize(root.value.At(0, 0));
        x += 1.0;
    }
}
BENCHMARK_CAPTURE(BM_ReevaluateFormula, operators, "plus(plus(times(x,x),divide(x,2)),neg(x))");
BENCHMARK_CAPTURE(BM_ReevaluateFormula, bits,
                  "bit_xor(bit_and(x,255,16),left_shift(bit_or(x,max_uint(4),16),3,16),16)");
BENCHMARK_CAPTURE(BM_ReevaluateFormula, matrix, "matrix_det(matrix_t((x,2),(3,4)))");
BENCHMARK_CAPTURE(BM_ReevaluateFormula, point_vector,
                  "plus(length(vector_row(x,2,3)),dot_product((x,1),(2,3)))");

} // namespace
