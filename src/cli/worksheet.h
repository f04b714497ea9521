#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "cli/source_sentences.h"
#include "lang/calc_settings.h"
#include "locus/locus_curve.h"
#include "output/calculate_text.h"

// What adding a text to the worksheet gave.
struct WorksheetAddition {
    std::vector<std::string> rejected; // front-end diagnostics of the sentences not kept, in order
    CalculationOutput output; // the result lines of the sentences added (records, resultText)
    bool calculated = false;  // false when no sentence got as far as the calculation
};

// The sentences of a calculator session. Each addition is calculated together with the
// sentences before it, through the same CalculateText as every other front, so that the whole
// worksheet always gives what a formula file of its text gives. A sentence whose name is already
// used takes the place of the earlier one; a sentence with a diagnostic is not kept.
class CWorksheet {
public:
    explicit CWorksheet(const CalcSettings& settings);

    CalcSettings& Settings() { return settings_; }
    const CalcSettings& Settings() const { return settings_; }

    // Adds the sentences of a complete text (see NeedsMoreLines). progress, when set, may ask the
    // calculation to stop.
    WorksheetAddition Add(std::string_view text, CalcProgress* progress);

    // The whole worksheet calculated; EmptyText when it holds no sentence.
    CalculationStatus Results(CalculationOutput& output, CalcProgress* progress);

    // The formula text: the sentences in order, one after another on lines of their own.
    std::string FormulaText() const;
    std::vector<std::string> Names() const;
    bool Empty() const { return sentences_.empty(); }
    void Clear() { sentences_.clear(); }

private:
    using Sentences = std::vector<SourceSentence>;

    // Places a sentence into sheet: over the sentence of the same name, or at the end. Returns its
    // position.
    static int32_t Place(Sentences& sheet, const SourceSentence& sentence);
    static std::string TextOf(const Sentences& sheet);
    // Places the sentences one by one, keeping those that pass the front end.
    Sentences PlaceChecked(const std::vector<SourceSentence>& added, std::vector<int32_t>& placed,
                           std::vector<std::string>& rejected) const;
    CalcSettings RunSettings(CalcProgress* progress);

    CalcSettings settings_;
    Sentences sentences_;
    LocusCurveList curves_; // the curves of the last calculation; the session draws none
};
