#include "output/calculate_text.h"

#include "lang/run_calculation.h"
#include "lang/sentence_list.h"
#include "output/format_output.h"

namespace {

bool AnySentenceFailed(const CSentenceList& list) {
    for (int32_t i = 0; i < list.Count(); ++i) {
        if (!list.At(i).error.empty()) {
            return true;
        }
    }
    return false;
}

} // namespace

CalculationStatus CalculateText(std::string_view text, const CalcSettings& settings,
                                CalculationOutput& output) {
    output = {};
    if (text.empty()) {
        return CalculationStatus::EmptyText;
    }
    if (text.find('\0') != std::string_view::npos) {
        return CalculationStatus::TextHoldsNul;
    }
    CalcSettings run = settings.ForRun(settings.progress);
    // the pipeline rewrites a working copy, never the caller's text
    std::string work(text);
    CSentenceList list;
    std::string error;
    RunCalculation(list, work.data(), work.data() + work.size(), run, error);
    std::string().swap(work); // its memory back before the output is written

    ExactIntLimits limits = ComputeExactIntLimits();
    OutputRecords records;
    output.resultText = FormatOutput(records, list, run, limits, output.rulerText) + error;
    output.hasDiagnostic = !error.empty() || AnySentenceFailed(list);
    return CalculationStatus::Calculated;
}
