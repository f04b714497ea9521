#pragma once

#include "lang/char_class.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The seven colour categories of the formula editor, in the order of the stored colour words.
enum class SyntaxColour : uint8_t {
    HeaderKeyword = 0,
    CommonKeyword = 1,
    NormalText = 2,
    String = 3,
    Number = 4,
    Symbol = 5,
    Comment = 6,
};

inline constexpr int kSyntaxColourCount = 7;

// Default colours as 0x00BBGGRR words, indexed by SyntaxColour.
inline constexpr std::array<uint32_t, kSyntaxColourCount> kDefaultSyntaxColours = {
    0x008000, // header keyword: green
    0x0000FF, // common keyword: red
    0x000000, // normal text: black
    0x000000, // string: black
    0x800080, // number: purple
    0xFF0000, // symbol: blue
    0x808080, // comment: grey
};

inline constexpr int kTabWidth = 4;

// Display column after a tab that starts at display column c.
inline int NextTabStop(int c) {
    return (c / kTabWidth + 1) * kTabWidth;
}

// Display column of byte index `byteIndex` in `line` (tabs expanded); a byte index past the end
// gives the display width of the whole line.
int DisplayColumnOf(std::string_view line, int byteIndex);

// The language's own identifier classes, for callers that hold bytes as unsigned char.
inline bool IsNameStart(unsigned char c) {
    return IsLetter(static_cast<char>(c));
}
inline bool IsNameChar(unsigned char c) {
    return IsWordChar(static_cast<char>(c));
}

// The words and symbol characters the scanner recognises. Both word lists and the symbol set are
// kept sorted in byte order and searched by bisection.
class SyntaxVocabulary {
public:
    void AddHeaderKeyword(std::string_view name);
    void AddCommonKeyword(std::string_view name);
    void SetSymbolChars(std::string_view symbols);

    bool IsHeaderKeyword(std::string_view word) const;
    bool IsCommonKeyword(std::string_view word) const;
    bool IsSymbolChar(char c) const;

    const std::vector<std::string>& HeaderKeywords() const { return headerKeywords; }
    const std::vector<std::string>& CommonKeywords() const { return commonKeywords; }
    const std::string& SymbolChars() const { return symbolChars; }

private:
    std::vector<std::string> headerKeywords;
    std::vector<std::string> commonKeywords;
    std::string symbolChars;
};

// One coloured piece of a line: `length` bytes from byte `begin`, drawn from display column
// `column`. A piece never holds a tab; blanks between pieces are not pieces.
struct SyntaxToken {
    int begin = 0;
    int length = 0;
    int column = 0;
    SyntaxColour colour = SyntaxColour::NormalText;

    bool operator==(const SyntaxToken&) const = default;
};

// Splits one line (no line break inside) into coloured pieces. The scanner is line-local: nothing
// carries over from one line to the next.
std::vector<SyntaxToken> ScanSyntaxLine(std::string_view line, const SyntaxVocabulary& vocabulary);

// After a one-byte change inside one line, the display column of `after` from which the rest of
// the row must be drawn again so that every piece whose colour may have changed is covered.
int RepaintColumnAfterEdit(std::string_view before, std::string_view after);
