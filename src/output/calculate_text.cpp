#include "output/calculate_text.h"

#include <algorithm>

#include "lang/run_calculation.h"
#include "lang/sentence_list.h"
#include "output/format_output.h"

namespace {

std::vector<int32_t> FailedSentences(const CSentenceList& list) {
    std::vector<int32_t> failed;
    for (int32_t i = 0; i < list.Count(); ++i) {
        if (!list.At(i).error.empty()) {
            failed.push_back(i);
        }
    }
    return failed;
}

// Past the calculation the output reads only values, diagnostics, headers, names, sources and the
// bodies of text sentences, so the trees, the rewritten bodies and the name index go back before it
// is written.
void ReleaseCalculationState(CSentenceList& list) {
    for (int32_t i = 0; i < list.Count(); ++i) {
        CSentence& sentence = list.At(i);
        sentence.root.ReleaseTree();
        if (!sentence.IsText())
            sentence.body = CTextBuffer();
    }
    list.ReleaseNameIndex();
}

std::string FormatShown(OutputRecords& records, const CSentenceList& list,
                        const std::vector<int32_t>* shownSentences, const CalcSettings& settings,
                        std::string& rulerText) {
    ExactIntLimits limits = ComputeExactIntLimits();
    if (shownSentences == nullptr) {
        return FormatOutput(records, list, settings, limits, rulerText);
    }
    return FormatSentencesAt(records, list, *shownSentences, settings, limits, rulerText);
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
    for (const OutputRecordView record : records) {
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
                                CalculationOutput& output,
                                const std::vector<int32_t>* shownSentences) {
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
    ReleaseCalculationState(list);

    output.resultText = FormatShown(output.records, list, shownSentences, run, output.rulerText);
    output.firstDiagnosticLine = FirstDiagnosticLine(output.records, output.resultText, error);
    const auto errorLine = std::count(output.resultText.begin(), output.resultText.end(), '\n');
    output.links =
        LinkSentences(output.records, list, text, error, static_cast<int32_t>(errorLine));
    output.resultText += error;
    output.sentenceCount = list.Count();
    output.failedSentences = FailedSentences(list);
    output.hasDiagnostic = !error.empty() || !output.failedSentences.empty();
    output.frontEndDiagnostic = std::move(error);
    return CalculationStatus::Calculated;
}

std::string FrontEndDiagnostic(std::string_view text) {
    std::string work(text);
    CSentenceList list;
    std::string error;
    RunFrontEnd(list, work.data(), work.data() + work.size(), error);
    return error;
}
