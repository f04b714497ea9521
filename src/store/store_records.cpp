/*
 * Splits a formula store into records by offset and turns names and texts into their stored bytes
 * and back. WalkRecords steps from one record start to the next through ReadRecordAt, and the
 * offsets it returns mean something only together with the same contents, which FindRecord
 * therefore takes as well. TextEnd, EncodeRecordText and DecodeRecordText have to agree on the
 * 0xB6 0xE6 pair, or a text would be cut short or come back changed.
 */
#include "store/store_records.h"

namespace {

// The end of a text that starts at position: the next 0xB6 that is not the first byte of a pair.
int32_t TextEnd(std::string_view contents, int32_t position) {
    const int32_t size = static_cast<int32_t>(contents.size());
    while (position < size) {
        // For the stored bytes "a", 0xB6, 0xE6, "b", 0xB6, "c" the pair at 1 is stepped over as a
        // whole and the result is 4.
        if (contents[position] == kRecordStart) {
            if (position + 1 < size && contents[position + 1] == kNameEnd) {
                position += 2;
                continue;
            }
            return position;
        }
        ++position;
    }
    return size;
}

StoreRecord ReadRecordAt(std::string_view contents, int32_t begin) {
    const int32_t size = static_cast<int32_t>(contents.size());
    StoreRecord record;
    record.begin = begin;
    record.nameBegin = begin + 1;
    int32_t position = record.nameBegin;
    while (position < size && contents[position] != kNameEnd && contents[position] != kRecordStart)
        ++position;
    record.nameEnd = position;
    record.wellFormed = position < size && contents[position] == kNameEnd;
    // A malformed record gets an empty text: textBegin and end are both the offset where its name
    // stopped.
    record.textBegin = record.wellFormed ? position + 1 : position;
    record.end = record.wellFormed ? TextEnd(contents, record.textBegin) : position;
    return record;
}

unsigned char FoldCase(unsigned char byte) {
    if (byte >= 'A' && byte <= 'Z')
        return static_cast<unsigned char>(byte + 32);
    // In Latin-1 the capitals 0xC0 to 0xDE lie 32 below their small letters, so 0xC4 gives 0xE4.
    // 0xD7 is the multiplication sign, and folding it would make it equal to the division sign
    // 0xF7.
    if (byte >= 0xC0 && byte <= 0xDE && byte != 0xD7)
        return static_cast<unsigned char>(byte + 32);
    return byte;
}

} // namespace

std::vector<StoreRecord> WalkRecords(std::string_view contents) {
    std::vector<StoreRecord> records;
    size_t first = contents.find(kRecordStart);
    if (first == std::string_view::npos)
        return records;
    const int32_t size = static_cast<int32_t>(contents.size());
    for (int32_t begin = static_cast<int32_t>(first); begin < size;) {
        records.push_back(ReadRecordAt(contents, begin));
        // The end is at least begin + 1, because the name starts after the 0xB6, so the walk moves
        // on even over two 0xB6 in a row.
        begin = records.back().end;
    }
    return records;
}

int FindRecord(const std::vector<StoreRecord>& records, std::string_view contents,
               std::string_view name) {
    for (size_t index = 0; index < records.size(); ++index) {
        if (records[index].IsListed() && records[index].Name(contents) == name)
            return static_cast<int>(index);
    }
    return -1;
}

// The blank for an empty text is not undone by DecodeRecordText: it comes back as one blank.
std::string EncodeRecordText(std::string_view text) {
    if (text.empty())
        return " ";
    std::string stored;
    stored.reserve(text.size());
    for (char byte : text) {
        stored.push_back(byte);
        if (byte == kRecordStart)
            stored.push_back(kNameEnd);
    }
    return stored;
}

std::string DecodeRecordText(std::string_view stored) {
    std::string text;
    text.reserve(stored.size());
    for (size_t position = 0; position < stored.size(); ++position) {
        text.push_back(stored[position]);
        // A 0xB6 without a following 0xE6 is kept as it is.
        if (stored[position] == kRecordStart && position + 1 < stored.size() &&
            stored[position + 1] == kNameEnd)
            ++position;
    }
    return text;
}

// Only the text is escaped. The name goes in unchanged, so it must be non-empty and pass
// HasDelimiter beforehand.
std::string EncodeRecord(std::string_view name, std::string_view text) {
    std::string record(1, kRecordStart);
    record.append(name);
    record.push_back(kNameEnd);
    record.append(EncodeRecordText(text));
    return record;
}

bool HasDelimiter(std::string_view name) {
    return name.find(kRecordStart) != std::string_view::npos ||
           name.find(kNameEnd) != std::string_view::npos;
}

bool EqualNamesIgnoringCase(std::string_view left, std::string_view right) {
    if (left.size() != right.size())
        return false;
    for (size_t index = 0; index < left.size(); ++index) {
        if (FoldCase(static_cast<unsigned char>(left[index])) !=
            FoldCase(static_cast<unsigned char>(right[index])))
            return false;
    }
    return true;
}
