#pragma once

#include <string>
#include <string_view>

#include "lang/calc_settings.h"
#include "output/sentence_links.h"

// The texts one calculation hands to the output pane.
struct CalculationOutput {
    std::string resultText;     // the formatted sentences, then the front-end diagnostic if any
    std::string rulerText;      // the position ruler; empty unless wanted
    bool hasDiagnostic = false; // a front-end diagnostic or one on a sentence
    SentenceLinks links;        // result lines and diagnostics back to the formula text
    int32_t sentenceCount = 0;  // the sentences of the text, empty ones left out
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
// the pipeline, and formats the sentence list followed by the front-end diagnostic.
CalculationStatus CalculateText(std::string_view text, const CalcSettings& settings,
                                CalculationOutput& output);
