#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The byte format of a formula store file: a header that is never parsed, then records back to
// back, each the byte 0xB6, the name, the byte 0xE6 and the formula text. A text runs to the next
// record start or to the end of the file.
//
// A text may hold any byte: a 0xB6 inside it is stored as the pair 0xB6 0xE6. A record start is
// never followed by 0xE6, because names are never empty, so the pair cannot be mistaken for a
// record, and files whose texts hold no 0xB6 read exactly as before. Names may hold neither
// delimiter byte.
inline constexpr char kRecordStart = '\xB6';
inline constexpr char kNameEnd = '\xE6';
inline constexpr std::string_view kStoreHeader = "do not modify the file manually\r\n\r\n";

// One record as offsets into the store contents. A record whose name runs into the next record
// start or the end of the file without its 0xE6 is malformed: it is kept byte for byte but cannot
// be listed, found or moved.
struct StoreRecord {
    int32_t begin = 0; // its 0xB6
    int32_t nameBegin = 0;
    int32_t nameEnd = 0; // its 0xE6, or where the malformed name stops
    int32_t textBegin = 0;
    int32_t end = 0; // the next record start, or the end of the contents
    bool wellFormed = false;

    bool IsListed() const { return wellFormed && nameEnd > nameBegin; }
    std::string_view Name(std::string_view contents) const {
        return contents.substr(static_cast<size_t>(nameBegin),
                               static_cast<size_t>(nameEnd - nameBegin));
    }
    std::string_view StoredText(std::string_view contents) const {
        return contents.substr(static_cast<size_t>(textBegin),
                               static_cast<size_t>(end - textBegin));
    }
};

// Every record in file order; everything before the first 0xB6 is skipped.
std::vector<StoreRecord> WalkRecords(std::string_view contents);

// The index of the first listed record named exactly name, or -1.
int FindRecord(const std::vector<StoreRecord>& records, std::string_view contents,
               std::string_view name);

// A text as stored: an empty text becomes one blank; 0xB6 becomes 0xB6 0xE6.
std::string EncodeRecordText(std::string_view text);
std::string DecodeRecordText(std::string_view stored);

// The bytes of one whole record.
std::string EncodeRecord(std::string_view name, std::string_view text);

bool HasDelimiter(std::string_view name);
// Equal without regard to the case of ASCII and Latin-1 letters.
bool EqualNamesIgnoringCase(std::string_view left, std::string_view right);
