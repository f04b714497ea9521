// Syntax colouring for the web page's editor: the window's line scanner over every line.
#include <string_view>
#include <vector>

#include "engine/keyword_table.h"
#include "lang/syntax_scanner.h"
#include "web_api.h"

namespace {

// Flat triples of the last qw_colour_text call; the next call overwrites them.
std::vector<int32_t> colourData;

// The vocabulary the window's editor gets at start-up: headers, every other keyword, symbols.
const SyntaxVocabulary& Vocabulary() {
    // Built on the first call and then kept, so the keyword table is read once and must be
    // complete before any text is coloured.
    static const SyntaxVocabulary vocabulary = [] {
        SyntaxVocabulary words;
        const KeywordTable& table = g_keywordTable;
        for (int32_t i = 0; i < table.count; ++i) {
            const KeywordEntry& entry = *table.entries[i];
            if (entry.group == kGroupHeader)
                words.AddHeaderKeyword(entry.name);
            else
                words.AddCommonKeyword(entry.name);
        }
        words.SetSymbolChars(table.symbolChars);
        return words;
    }();
    return vocabulary;
}

} // namespace

int32_t qw_colour_text(const char* text, int32_t length) {
    colourData.clear();
    const std::string_view whole(text, static_cast<size_t>(length));
    size_t lineBegin = 0;
    // The comparison includes the end position, so a last empty line is scanned too. For "ab\n",
    // size 3, lines begin at 0 and 3; substr(3, 0) is still valid, and the next begin, 4, ends the
    // loop.
    while (lineBegin <= whole.size()) {
        size_t lineEnd = whole.find('\n', lineBegin);
        if (lineEnd == std::string_view::npos)
            lineEnd = whole.size();
        const std::string_view line = whole.substr(lineBegin, lineEnd - lineBegin);
        for (const SyntaxToken& token : ScanSyntaxLine(line, Vocabulary())) {
            // The scanner sees one line at a time, so its positions are moved by the line's start:
            // a token at 2 in a line beginning at 3 is reported at 5.
            colourData.push_back(static_cast<int32_t>(lineBegin) + token.begin);
            colourData.push_back(token.length);
            colourData.push_back(static_cast<int32_t>(token.colour));
        }
        lineBegin = lineEnd + 1;
    }
    // Three numbers were pushed per token, so the division is exact.
    return static_cast<int32_t>(colourData.size() / 3);
}

const int32_t* qw_colour_data() {
    return colourData.data();
}
