/*
 * Keeps the sentences of a session and recalculates them as one text whenever some are added. Add
 * works on a copy of the sheet: it places the new sentences, has the front end check the text,
 * calculates, and takes back what failed before the copy replaces the stored sentences. A
 * sentence's index in the sheet is its identity throughout, shared by placing, calculation and the
 * undoing of failures.
 */
#include "cli/worksheet.h"

#include <algorithm>

namespace {

bool Contains(const std::vector<int32_t>& positions, int32_t position) {
    return std::find(positions.begin(), positions.end(), position) != positions.end();
}

} // namespace

CWorksheet::CWorksheet(const CalcSettings& settings) : settings_(settings) {}

// Replacing in place keeps the index of every other sentence. A sentence without a name never
// replaces another, so repeated ones pile up at the end.
int32_t CWorksheet::Place(Sentences& sheet, const SourceSentence& sentence) {
    if (!sentence.name.empty()) {
        for (size_t i = 0; i < sheet.size(); ++i) {
            if (sheet[i].name == sentence.name) {
                sheet[i] = sentence;
                return static_cast<int32_t>(i);
            }
        }
    }
    sheet.push_back(sentence);
    return static_cast<int32_t>(sheet.size() - 1);
}

std::string CWorksheet::TextOf(const Sentences& sheet) {
    std::string text;
    for (const SourceSentence& sentence : sheet) {
        text += sentence.text;
        text += '\n';
    }
    return text;
}

CWorksheet::Sentences CWorksheet::PlaceChecked(const std::vector<SourceSentence>& added,
                                               std::vector<int32_t>& placed,
                                               std::vector<std::string>& rejected) const {
    Sentences sheet = sentences_;
    placed.clear();
    for (const SourceSentence& sentence : added) {
        // Each sentence is tried on a fresh copy, so a rejected one leaves no trace and the next
        // is checked against accepted sentences only.
        Sentences tried = sheet;
        int32_t position = Place(tried, sentence);
        std::string diagnostic = FrontEndDiagnostic(TextOf(tried));
        if (!diagnostic.empty()) {
            rejected.push_back(std::move(diagnostic));
            continue;
        }
        sheet = std::move(tried);
        // Two sentences of the same name in one addition land on one position, which is listed
        // once.
        if (!Contains(placed, position)) {
            placed.push_back(position);
        }
    }
    return sheet;
}

CalcSettings CWorksheet::RunSettings(CalcProgress* progress) {
    CalcSettings run = settings_;
    // The progress pointer goes only into the returned copy, so settings_ never holds on to the
    // caller's object. The copy also points at curves_, and must not outlive the worksheet.
    run.progress = progress;
    curves_.Clear();
    run.locusCurves = &curves_;
    return run;
}

WorksheetAddition CWorksheet::Add(std::string_view text, CalcProgress* progress) {
    WorksheetAddition addition;
    const std::vector<SourceSentence> added = SplitSourceSentences(text);
    std::vector<int32_t> placed;
    // all at once first: the front end runs over the whole worksheet, once per try
    Sentences sheet = sentences_;
    for (const SourceSentence& sentence : added) {
        int32_t position = Place(sheet, sentence);
        if (!Contains(placed, position)) {
            placed.push_back(position);
        }
    }
    if (placed.empty()) {
        return addition;
    }
    // A diagnostic for the whole text condemns no particular sentence, so they are placed again
    // one by one; that pass also rebuilds placed.
    if (!FrontEndDiagnostic(TextOf(sheet)).empty()) {
        sheet = PlaceChecked(added, placed, addition.rejected);
    }
    if (placed.empty()) {
        return addition;
    }
    // Typing order need not be sheet order: a new sentence at 3 followed by a replacement at 0
    // gives {3, 0}, passed on as {0, 3}.
    std::sort(placed.begin(), placed.end());
    CalculateText(TextOf(sheet), RunSettings(progress), addition.output, &placed);
    addition.calculated = true;

    // a sentence that failed is not kept: the one it replaced comes back, a new one goes
    for (auto failed = addition.output.failedSentences.rbegin();
         failed != addition.output.failedSentences.rend(); ++failed) {
        // Only this addition is undone; an older sentence reported as failed stays in the sheet.
        if (!Contains(placed, *failed)) {
            continue;
        }
        size_t at = static_cast<size_t>(*failed);
        // sentences_ still holds the sheet from before the addition, so an index below its size
        // means a replacement and any other a new sentence.
        if (at < sentences_.size()) {
            sheet[at] = sentences_[at];
        } else {
            // Erasing shifts whatever follows, which is why the failures are walked from the back:
            // with 3 and 4 both failed, 4 goes first and 3 is still valid.
            sheet.erase(sheet.begin() + static_cast<std::ptrdiff_t>(at));
        }
    }
    // Stored last, so an exception during the calculation leaves the earlier sentences as they
    // were.
    sentences_ = std::move(sheet);
    return addition;
}

CalculationStatus CWorksheet::Results(CalculationOutput& output, CalcProgress* progress) {
    return CalculateText(TextOf(sentences_), RunSettings(progress), output);
}

std::string CWorksheet::FormulaText() const {
    return TextOf(sentences_);
}

std::vector<std::string> CWorksheet::Names() const {
    std::vector<std::string> names;
    for (const SourceSentence& sentence : sentences_) {
        if (!sentence.name.empty()) {
            names.push_back(sentence.name);
        }
    }
    return names;
}
