/*
 * Finds sections, lines and keys in the settings text and parses or builds the pieces of it,
 * without touching a file. FindSectionIn gives the offset after a header, FindKeyIn reads on from
 * there line by line, and the two number parsers turn a value into a number. Lines and values are
 * returned as views into the text passed in, so they hold only while that text is unchanged.
 */
#include "store/settings_text.h"

namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kListLine = "<LIST>";

bool IsBlankByte(char byte) {
    return byte == ' ' || byte == '\t' || byte == '\n' || byte == '\v' || byte == '\f' ||
           byte == '\r';
}

int HexDigitValue(char byte) {
    if (byte >= '0' && byte <= '9')
        return byte - '0';
    if (byte >= 'A' && byte <= 'F')
        return byte - 'A' + 10;
    if (byte >= 'a' && byte <= 'f')
        return byte - 'a' + 10;
    return -1;
}

size_t SkipBlanks(std::string_view text) {
    size_t position = 0;
    while (position < text.size() && IsBlankByte(text[position]))
        ++position;
    return position;
}

} // namespace

// Only a CR ends a line. "ab\r\ncd" gives "ab" and goes on at 4, while "ab\rcd" gives "ab" with
// its CR kept and goes on at 3. A lone LF stays inside the line. The next offset is always beyond
// the given one, so loops over lines come to an end.
bool ReadLineAt(std::string_view file, size_t offset, SettingLine& line) {
    if (offset >= file.size())
        return false;
    size_t cr = file.find('\r', offset);
    line.begin = offset;
    if (cr == std::string_view::npos) {
        line.next = file.size();
        line.text = file.substr(offset);
    } else if (cr + 1 < file.size() && file[cr + 1] == '\n') {
        line.next = cr + 2;
        line.text = file.substr(offset, cr - offset);
    } else {
        line.next = cr + 1;
        line.text = file.substr(offset, cr + 1 - offset);
    }
    return true;
}

// One pass over the braces; the next CR LF and its trimmed end are found once for all braces
// before it, so a file full of braces is still read in linear time.
std::optional<SectionRange> FindSectionIn(std::string_view file, std::string_view name) {
    const size_t wanted = name.size() + 2;
    size_t lineEnd = 0;
    size_t trimmedEnd = 0;
    bool lineEndKnown = false;
    for (size_t brace = file.find('{'); brace != std::string_view::npos;
         brace = file.find('{', brace + 1)) {
        // A known line end stays valid until the search passes it, so further braces on the same
        // line reuse it.
        if (!lineEndKnown || lineEnd < brace) {
            lineEnd = file.find(kLineEnd, brace);
            if (lineEnd == std::string_view::npos)
                lineEnd = file.size();
            trimmedEnd = lineEnd;
            while (trimmedEnd > brace && file[trimmedEnd - 1] == ' ')
                --trimmedEnd;
            lineEndKnown = true;
        }
        // The text from the brace to the trimmed line end must be exactly "{name}". Trailing
        // spaces are allowed, and so is text before the brace. The length test comes first and
        // keeps the substring within the line.
        if (trimmedEnd - brace != wanted || file[trimmedEnd - 1] != '}' ||
            file.substr(brace + 1, name.size()) != name)
            continue;
        size_t after = lineEnd == file.size() ? lineEnd : lineEnd + kLineEnd.size();
        return SectionRange{brace, after};
    }
    return std::nullopt;
}

KeySearch FindKeyIn(std::string_view file, size_t offset, std::string_view key) {
    KeySearch search;
    std::string bracketed = "[" + std::string(key) + "]";
    SettingLine line;
    for (size_t position = offset; ReadLineAt(file, position, line); position = line.next) {
        // This line is what bounds the section. Without it the search would run on into the
        // sections that follow.
        if (line.text.starts_with(kListLine)) {
            search.stop = line.begin;
            return search;
        }
        // The closing bracket is part of the comparison, so a key does not match a longer key that
        // begins with it.
        if (line.text.starts_with(bracketed)) {
            search.found = true;
            search.line = line;
            search.value = line.text.substr(bracketed.size());
            return search;
        }
    }
    search.stop = file.size();
    return search;
}

std::string KeyLineText(std::string_view key, std::string_view value) {
    std::string text = "[";
    text.append(key).append("]").append(value).append(kLineEnd);
    return text;
}

std::string NewSectionText(std::string_view name) {
    std::string text = "\r\n\r\n{";
    text.append(name).append("}\r\n<KEY>\r\n<LIST>\r\n");
    return text;
}

int64_t ParseLeadingDecimal(std::string_view text) {
    size_t position = SkipBlanks(text);
    bool negative = false;
    if (position < text.size() && (text[position] == '-' || text[position] == '+'))
        negative = text[position++] == '-';
    constexpr int64_t kLargest = INT64_MAX;
    int64_t value = 0;
    for (; position < text.size() && text[position] >= '0' && text[position] <= '9'; ++position) {
        const int digit = text[position] - '0';
        // The value sticks at the largest number instead of overflowing, so an overlong number
        // still fails the caller's range check. Negating it is safe from overflow too.
        value = value > (kLargest - digit) / 10 ? kLargest : value * 10 + digit;
    }
    return negative ? -value : value;
}

uint32_t ParseLeadingHex(std::string_view text) {
    uint32_t value = 0;
    for (size_t position = SkipBlanks(text); position < text.size(); ++position) {
        int digit = HexDigitValue(text[position]);
        // The first other character ends the number: "12G4" gives 0x12, and a text with no digits
        // gives 0.
        if (digit < 0)
            break;
        // Beyond 8 digits the upper bits drop out: "123456789" gives 0x23456789.
        value = value * 16U + static_cast<uint32_t>(digit);
    }
    return value;
}
