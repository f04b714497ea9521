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
// evaluate again, as series and integrals do for every step.
void BM_ReevaluateFormula(benchmark::State& state) {
    CSentenceList list;
    CFuncNode root;
    std::string error;
    BuildRoot(root, list, "plus(plus(times(x,x),divide(x,2)),neg(x))", 0, error);
    std::vector<CFuncNode*> calls;
    std::vector<CFuncNode*> names;
    std::vector<CFuncNode*> pending = {&root};
    while (!pending.empty()) {
        CFuncNode* node = pending.back();
        pending.pop_back();
        if (node->kind == NodeFreeName)
            names.push_back(node);
        if (node->kind == NodeCall)
            calls.push_back(node);
        for (auto& child : node->children)
            pending.push_back(child.get());
    }
    const CalcSettings settings;
    double x = 0;
    for (auto _ : state) {
        for (CFuncNode* call : calls) {
            call->value.Clear();
            call->args.Clear();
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
        x += 0.5;
    }
}
BENCHMARK(BM_ReevaluateFormula);

} // namespace
