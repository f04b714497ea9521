#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The text layout of the settings file, read from a copy of the whole file. Lines end in CR LF; a
// CR followed by anything else also ends a line but stays its last byte; an LF alone ends nothing.
// Lines are read whole, however long.

struct SettingLine {
    size_t begin = 0;      // offset of its first byte
    size_t next = 0;       // offset after its line end
    std::string_view text; // without the CR LF
};

// The line that starts at offset; false when nothing is left to read.
bool ReadLineAt(std::string_view file, size_t offset, SettingLine& line);

struct SectionRange {
    size_t headerBegin = 0; // the header's '{'
    size_t afterHeader = 0; // the byte after its CR LF (or the end of the file)
};

// The first '{' whose text up to the next CR LF, without trailing blanks, is "{name}".
std::optional<SectionRange> FindSectionIn(std::string_view file, std::string_view name);

struct KeySearch {
    bool found = false;
    SettingLine line;       // the key line when found
    std::string_view value; // the text after "[key]"
    size_t stop = 0;        // when not found: the "<LIST>" line that ended the search, or the end
};

// Reads the lines from offset on for the first that begins with "[key]", stopping at a line that
// begins with "<LIST>".
KeySearch FindKeyIn(std::string_view file, size_t offset, std::string_view key);

std::string KeyLineText(std::string_view key, std::string_view value);
std::string NewSectionText(std::string_view name);

// The leading decimal number of text (blanks, a sign, digits); 0 for none. A number beyond the
// range of int64_t gives the nearest end of that range, so it never wraps into a valid value.
int64_t ParseLeadingDecimal(std::string_view text);
// The leading hexadecimal digits of text; 0 for none.
uint32_t ParseLeadingHex(std::string_view text);
