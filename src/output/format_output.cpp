/*
 * Turns calculated sentences into output records and has LayOutRecords make the final text from
 * them. FormatOutput passes every position to FormatSentencesAt, which first measures the name
 * column over the chosen sentences and then fills one reused record per shown sentence. The width
 * must be known before the first record is written, because names are padded to it and blank
 * prefixes are built from it. Definitions and successfully calculated hidden sentences produce no
 * record.
 */
#include "output/format_output.h"

#include <algorithm>
#include <cstdio>

#include "lang/sentence_list.h"
#include "output/header_number.h"
#include "output/output_layout.h"
#include "output/value_rows.h"

namespace {

constexpr const char* kHideHeader = "hide";

// The hide header works only on a sentence that has a value and no diagnostic, so a failed or
// uncalculated one still appears.
bool IsHidden(const CSentence& sentence) {
    return sentence.header == kHideHeader && sentence.error.empty() && sentence.HasValue();
}

bool IsShown(const CSentence& sentence) {
    return !sentence.IsDefine() && !IsHidden(sentence);
}

// the longest name among the calculable sentences that are shown
int NameWidth(const CSentenceList& list, const std::vector<int32_t>& positions) {
    size_t width = 0;
    // Only the given positions count, so a long name outside the selection does not widen the
    // column. The result is 0 when no counted sentence has a name.
    for (int32_t i : positions) {
        const CSentence& sentence = list.At(i);
        if (sentence.IsCalculable() && !IsHidden(sentence)) {
            width = std::max(width, sentence.name.size());
        }
    }
    return static_cast<int>(width);
}

std::string NotCalculatedText(int index) {
    char text[64];
    // The index is 0-based and the text counts from 1, padded to two places: index 4 prints "5"
    // and a blank.
    std::snprintf(text, sizeof text, "sentence %-2d was not calculated.", index + 1);
    return text;
}

// Writes "name = " padded to the name width, or the blanks of an unnamed sentence, into column.
void WriteNameColumn(std::string& column, std::string_view name, int nameWidth,
                     const std::string& blankPrefix) {
    if (name.empty()) {
        column = blankPrefix;
        return;
    }
    // With width 3 the name "x" becomes "x", two blanks and " = ", six characters in all, the same
    // length as the blank prefix. A longer name is not cut.
    column.assign(name);
    if (column.size() < static_cast<size_t>(nameWidth)) {
        column.append(static_cast<size_t>(nameWidth) - column.size(), ' ');
    }
    column.append(" = ");
}

// Empties the record for the next sentence; its texts keep their blocks.
void ResetRecord(OutputRecord& record, int32_t sentenceIndex) {
    // FormatSentence sets only what applies to its sentence, so anything left here would leak into
    // the next record.
    record.valueText.clear();
    record.nameColumn.clear();
    record.note.clear();
    record.sentenceIndex = sentenceIndex;
    record.isNumeric = false;
    record.isCalculated = false;
    record.isDiagnostic = false;
}

} // namespace

// Expects a freshly reset record: a text sentence returns with its flags and name column
// untouched.
void FormatSentence(const CSentence& sentence, int index, const CalcSettings& settings,
                    const ExactIntLimits& limits, OutputRecord& record, int nameWidth,
                    const std::string& blankPrefix) {
    if (sentence.IsText()) {
        record.valueText = sentence.body.View();
        return;
    }
    record.isCalculated = true;
    WriteNameColumn(record.nameColumn, sentence.name, nameWidth, blankPrefix);
    const CCalcValue& value = sentence.root.value;
    // The order of the cases matters: a diagnostic wins over any value, and the value's shape is
    // looked at only once there is one.
    if (!sentence.error.empty()) {
        record.valueText.assign(sentence.error.View());
        record.isDiagnostic = true;
    } else if (!sentence.HasValue()) {
        record.valueText = NotCalculatedText(index);
    } else if (!value.IsSingleNumber()) {
        record.valueText = FormatValueRows(value, settings, blankPrefix);
    } else {
        // Only a single number goes through the sentence's header format and counts as numeric;
        // other values are written as rows.
        record.isNumeric = true;
        FormatHeaderNumber(sentence.header, settings, limits, value.At(0, 0), record);
    }
}

std::string FormatOutput(OutputRecords& records, const CSentenceList& list,
                         const CalcSettings& settings, const ExactIntLimits& limits,
                         std::string& rulerText) {
    std::vector<int32_t> positions(static_cast<size_t>(list.Count()));
    for (int32_t i = 0; i < list.Count(); ++i) {
        positions[static_cast<size_t>(i)] = i;
    }
    return FormatSentencesAt(records, list, positions, settings, limits, rulerText);
}

std::string FormatSentencesAt(OutputRecords& records, const CSentenceList& list,
                              const std::vector<int32_t>& positions, const CalcSettings& settings,
                              const ExactIntLimits& limits, std::string& rulerText) {
    // Cleared before the empty check, so that an empty selection leaves nothing from an earlier
    // call.
    records.clear();
    rulerText.clear();
    if (positions.empty()) {
        return {};
    }
    records.reserve(positions.size()); // no growth past a million sentences
    int nameWidth = NameWidth(list, positions);
    // The 3 is the length of " = ": width 4 gives 7 blanks. Without names the prefix is empty and
    // values start at the left edge.
    std::string blankPrefix(nameWidth > 0 ? static_cast<size_t>(nameWidth) + 3 : 0, ' ');
    OutputRecord record; // one record reused for every sentence
    for (int32_t i : positions) {
        const CSentence& sentence = list.At(i);
        if (IsShown(sentence)) {
            // The record keeps the position in the whole list, not among the shown sentences, so
            // skipped ones leave gaps in the numbering.
            ResetRecord(record, i);
            FormatSentence(sentence, i, settings, limits, record, nameWidth, blankPrefix);
            records.Add(record);
        }
    }
    return LayOutRecords(records, settings, nameWidth, rulerText);
}
