#include "output/calculate_text.h"

#include <algorithm>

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

int LinesBefore(const std::string& text, size_t offset) {
    return static_cast<int>(
        std::count(text.begin(), text.begin() + static_cast<ptrdiff_t>(offset), '\n'));
}

// The records stand in the formatted text in their order, each one finished line; the front-end
// diagnostic follows the whole text.
int FirstDiagnosticLine(const OutputRecords& records, const std::string& formatted,
                        const std::string& frontEndError) {
    size_t at = 0;
    for (const OutputRecord& record : records) {
        size_t found = formatted.find(record.line, at);
        if (found == std::string::npos) {
            break;
        }
        if (record.isDiagnostic) {
            return LinesBefore(formatted, found);
        }
        at = found + record.line.size();
    }
    return frontEndError.empty() ? -1 : LinesBefore(formatted, formatted.size());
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
    work.clear();

    ExactIntLimits limits = ComputeExactIntLimits();
    OutputRecords records;
    output.resultText = FormatOutput(records, list, run, limits, output.rulerText);
    output.firstDiagnosticLine = FirstDiagnosticLine(records, output.resultText, error);
    const auto errorLine = std::count(output.resultText.begin(), output.resultText.end(), '\n');
    output.links = LinkSentences(records, list, text, error, static_cast<int32_t>(errorLine));
    output.resultText += error;
    output.sentenceCount = list.Count();
    output.hasDiagnostic = !error.empty() || AnySentenceFailed(list);
    return CalculationStatus::Calculated;
}
