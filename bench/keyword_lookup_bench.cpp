#include <benchmark/benchmark.h>

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/keyword_table.h"

namespace {

// Every name of the language and a few that are none, as a text front end meets them.
std::vector<std::string> LookedUpNames() {
    std::vector<std::string> names;
    for (int32_t i = 0; i < g_keywordTable.count; ++i)
        names.emplace_back(g_keywordTable.entries[i]->name);
    for (const char* other : {"x", "total", "price", "sin_x", "zeta", "a1"})
        names.emplace_back(other);
    return names;
}

// The keyword table's bisection over its sorted index.
void BM_KeywordFindCalculation(benchmark::State& state) {
    const std::vector<std::string> names = LookedUpNames();
    for (auto _ : state) {
        for (const std::string& name : names)
            benchmark::DoNotOptimize(g_keywordTable.Find(name));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(names.size()));
}
BENCHMARK(BM_KeywordFindCalculation);

// The same names through a hash map of every keyword: the anchor.
void BM_KeywordFindNativeLoop(benchmark::State& state) {
    const std::vector<std::string> names = LookedUpNames();
    std::unordered_map<std::string_view, const KeywordEntry*> map;
    for (int32_t i = 0; i < g_keywordTable.count; ++i)
        map.emplace(g_keywordTable.entries[i]->name, g_keywordTable.entries[i]);
    for (auto _ : state) {
        for (const std::string& name : names) {
            auto found = map.find(name);
            benchmark::DoNotOptimize(found == map.end() ? nullptr : found->second);
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(names.size()));
}
BENCHMARK(BM_KeywordFindNativeLoop);

} // namespace
