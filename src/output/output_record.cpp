/*
 * Packs the texts of all records into one growing string and keeps offsets and lengths per record.
 * Add stores the value, name column and note of a record; SetLine later appends its finished line
 * at the end of the same string.
 */
#include "output/output_record.h"

#include <limits>
#include <new>

OutputRecords::OutputRecords(std::initializer_list<OutputRecord> records) {
    reserve(records.size());
    for (const OutputRecord& record : records)
        Add(record);
}

// A text of 4 GiB or more (a line of rows too long for any display) counts as running out of
// memory.
uint32_t OutputRecords::Append(std::string_view text) {
    if (uint64_t{text.size()} > std::numeric_limits<uint32_t>::max())
        throw std::bad_alloc();
    text_.append(text);
    return static_cast<uint32_t>(text.size());
}

void OutputRecords::Add(const OutputRecord& record) {
    Entry& entry = entries_.emplace_back();
    entry.textBegin = text_.size();
    // Gives an empty but valid line view until SetLine is called.
    entry.lineBegin = text_.size();
    // The order of these three calls is fixed: operator[] finds the name and the note by adding up
    // the lengths before them.
    entry.valueLength = Append(record.valueText);
    entry.nameLength = Append(record.nameColumn);
    entry.noteLength = Append(record.note);
    entry.sentenceIndex = record.sentenceIndex;
    entry.isNumeric = record.isNumeric;
    entry.isCalculated = record.isCalculated;
    entry.isDiagnostic = record.isDiagnostic;
}

void OutputRecords::SetLine(std::size_t index, std::string_view line, int32_t firstLine,
                            int32_t lineCount) {
    Entry& entry = entries_[index];
    // A second call for the same record points to the new text; the earlier line stays in the
    // block until clear.
    entry.lineBegin = text_.size();
    entry.lineLength = Append(line);
    entry.firstLine = firstLine;
    entry.lineCount = lineCount;
}

void OutputRecords::clear() {
    entries_.clear();
    text_.clear();
}
