#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "lang/calc_settings.h"
#include "output/output_record.h"
#include "output/sentence_links.h"

// The texts one calculation hands to the output pane.
struct CalculationOutput {
    std::string resultText;         // the formatted sentences, then the front-end diagnostic if any
    std::string rulerText;          // the position ruler; empty unless wanted
    bool hasDiagnostic = false;     // a front-end diagnostic or one on a sentence
    std::string frontEndDiagnostic; // the diagnostic that ended the run; empty when none
    std::vector<int32_t> failedSentences; // positions of the sentences that hold a diagnostic
    OutputRecords records;                // the shown sentences with their finished lines
    SentenceLinks links;                  // result lines and diagnostics back to the formula text
    int32_t sentenceCount = 0;            // the sentences of the text, empty ones left out
    // the 0-based line of resultText where the first diagnostic starts; -1 when there is none
    int firstDiagnosticLine = -1;
};

enum class CalculationStatus {
    Calculated,
    EmptyText,    // nothing to calculate: the front asks the user for formulas
    TextHoldsNul, // refused: no result may depend on where a NUL byte would cut the text
};

// Calculates a whole formula text the way the Calculate command does: derives the word limits of
// the system bits, holds the precision at 32 for this run (settings itself is not changed), runs
// the pipeline, and formats the sentence list followed by the front-end diagnostic. With
// `shownSentences` (ascending sentence positions) every sentence is calculated, but the result
// text shows only those, laid out among themselves.
CalculationStatus CalculateText(std::string_view text, const CalcSettings& settings,
                                CalculationOutput& output,
                                const std::vector<int32_t>* shownSentences = nullptr);

// The diagnostic with which the front end would end a run over the text, without evaluating any
// sentence; empty when the front end passes.
std::string FrontEndDiagnostic(std::string_view text);
