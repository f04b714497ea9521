#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

// One shown sentence as FormatSentence writes it, before the layout.
struct OutputRecord {
    std::string valueText;      // number, diagnostic, not-calculated note, text or rows
    std::string nameColumn;     // "name = " padded to the name width, or blanks, or empty
    std::string note;           // trim, truncate or ignore-format note; usually empty
    int32_t sentenceIndex = -1; // position of the sentence in the list
    bool isNumeric = false;     // valueText is one number written by FormatHeaderNumber
    bool isCalculated = false;  // the sentence is calculable (not a text sentence)
    bool isDiagnostic = false;  // valueText is the sentence's diagnostic
};

// A record as the output records hand it out. The texts view the records' block and stay valid
// until the records change.
struct OutputRecordView {
    std::string_view valueText;
    std::string_view nameColumn;
    std::string_view note;
    std::string_view line; // the finished line; empty before the layout
    int32_t sentenceIndex;
    int32_t firstLine; // where `line` starts in the result text, 0-based
    int32_t lineCount; // the lines of `line` (a value of rows, a text with breaks)
    bool isNumeric;
    bool isCalculated;
    bool isDiagnostic;
};

// The shown sentences of one result in their order. All their texts stand in one block, so that
// a record costs a few offsets rather than four strings of its own.
class OutputRecords {
public:
    class Iterator {
    public:
        Iterator(const OutputRecords& records, std::size_t index)
            : records_(&records), index_(index) {}
        OutputRecordView operator*() const { return (*records_)[index_]; }
        Iterator& operator++() {
            ++index_;
            return *this;
        }
        bool operator==(const Iterator& other) const { return index_ == other.index_; }

    private:
        const OutputRecords* records_;
        std::size_t index_;
    };

    OutputRecords() = default;
    OutputRecords(std::initializer_list<OutputRecord> records);

    // Appends a copy of the record's texts and flags; its line is set by the layout.
    void Add(const OutputRecord& record);
    // Sets the finished line of record `index` and where it stands in the result text.
    void SetLine(std::size_t index, std::string_view line, int32_t firstLine, int32_t lineCount);

    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    OutputRecordView operator[](std::size_t index) const {
        const Entry& entry = entries_[index];
        const std::size_t name = entry.textBegin + entry.valueLength;
        return {Text(entry.textBegin, entry.valueLength),
                Text(name, entry.nameLength),
                Text(name + entry.nameLength, entry.noteLength),
                Text(entry.lineBegin, entry.lineLength),
                entry.sentenceIndex,
                entry.firstLine,
                entry.lineCount,
                entry.isNumeric,
                entry.isCalculated,
                entry.isDiagnostic};
    }
    Iterator begin() const { return {*this, 0}; }
    Iterator end() const { return {*this, entries_.size()}; }
    void clear();
    void reserve(std::size_t count) { entries_.reserve(count); }

private:
    struct Entry {
        std::size_t textBegin = 0; // the value, the name column and the note, in this order
        std::size_t lineBegin = 0;
        uint32_t valueLength = 0;
        uint32_t nameLength = 0;
        uint32_t noteLength = 0;
        uint32_t lineLength = 0;
        int32_t sentenceIndex = -1;
        int32_t firstLine = 0;
        int32_t lineCount = 1;
        bool isNumeric = false;
        bool isCalculated = false;
        bool isDiagnostic = false;
    };

    std::string_view Text(std::size_t begin, uint32_t length) const {
        return {text_.data() + begin, length};
    }
    uint32_t Append(std::string_view text);

    std::vector<Entry> entries_;
    std::string text_;
};
