#pragma once

// The pipeline and the result formatting, as one press of Calculate, for the benchmarks that
// compare a calculation with a reference computed in plain C++.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <string>

#include "lang/calc_settings.h"
#include "lang/run_calculation.h"
#include "lang/sentence_list.h"
#include "output/format_output.h"

// The value of the last sentence of formula; not-a-number when the text or that sentence fails
// or the value is not a single number.
inline double Calculate(const char* formula) {
    std::string text = formula;
    const CalcSettings settings = CalcSettings().ForRun(nullptr);
    CSentenceList list;
    std::string error;
    RunCalculation(list, text.data(), text.data() + text.size(), settings, error);
    OutputRecords records;
    std::string ruler;
    const std::string result =
        FormatOutput(records, list, settings, ComputeExactIntLimits(), ruler) + error;
    benchmark::DoNotOptimize(result.data());
    const CSentence& last = list.At(list.Count() - 1);
    if (!error.empty() || !last.error.empty() || !last.root.value.IsSingleNumber())
        return NAN;
    return last.root.value.At(0, 0);
}

inline bool SameBits(double a, double b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}
