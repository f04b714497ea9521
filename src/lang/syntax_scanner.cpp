#include "lang/syntax_scanner.h"

#include <algorithm>

namespace {

bool IsBlank(unsigned char c) {
    return c == ' ' || c == '\t';
}

void InsertSorted(std::vector<std::string>& words, std::string_view name) {
    auto at = std::lower_bound(words.begin(), words.end(), name);
    if (at == words.end() || *at != name) {
        words.insert(at, std::string(name));
    }
}

bool ContainsSorted(const std::vector<std::string>& words, std::string_view word) {
    return std::binary_search(words.begin(), words.end(), word);
}

// Walks one line left to right and collects its coloured pieces.
class LineScanner {
public:
    LineScanner(std::string_view line, const SyntaxVocabulary& vocabulary)
        : line(line), vocabulary(vocabulary) {}

    std::vector<SyntaxToken> Scan() {
        while (pos < Size()) {
            ScanOne();
        }
        return std::move(tokens);
    }

private:
    int Size() const { return static_cast<int>(line.size()); }
    unsigned char At(int i) const { return static_cast<unsigned char>(line[i]); }

    void ScanOne() {
        unsigned char c = At(pos);
        if (c == ' ') {
            ++pos;
            ++column;
        } else if (c == '\t') {
            ++pos;
            column = NextTabStop(column);
        } else if (c == '/' && pos + 1 < Size() && At(pos + 1) == '/') {
            // comment: everything to the end of the line
            AddTextWithTabs(Size(), SyntaxColour::Comment);
        } else if (c == '/') {
            // a lone slash never joins a symbol run
            AddToken(pos + 1, SyntaxColour::Symbol);
        } else if (c == '"') {
            ScanString();
        } else if (IsNameStart(c)) {
            ScanName();
        } else if (IsDigit(static_cast<char>(c))) {
            // number: letters, digits, underscores and dots after the first digit
            AddToken(RunEnd(pos, [](unsigned char b) { return IsNameChar(b) || b == '.'; }),
                     SyntaxColour::Number);
        } else if (vocabulary.IsSymbolChar(static_cast<char>(c))) {
            int end = RunEnd(pos, [this](unsigned char b) {
                return b != '/' && vocabulary.IsSymbolChar(static_cast<char>(b));
            });
            AddToken(end, SyntaxColour::Symbol);
        } else {
            AddToken(pos + 1, SyntaxColour::NormalText);
        }
    }

    // string: to the next double quote inclusive, or to the end of the line
    void ScanString() {
        auto close = line.find('"', pos + 1);
        int end = close == std::string_view::npos ? Size() : static_cast<int>(close) + 1;
        AddTextWithTabs(end, SyntaxColour::String);
    }

    // name: a common keyword, a header keyword when a colon follows, or plain text
    void ScanName() {
        int end = RunEnd(pos, IsNameChar);
        std::string_view word = line.substr(pos, end - pos);
        SyntaxColour colour = SyntaxColour::NormalText;
        if (vocabulary.IsCommonKeyword(word)) {
            colour = SyntaxColour::CommonKeyword;
        } else if (vocabulary.IsHeaderKeyword(word) && ColonFollows(end)) {
            colour = SyntaxColour::HeaderKeyword;
        }
        AddToken(end, colour);
    }

    bool ColonFollows(int from) const {
        while (from < Size() && IsBlank(At(from))) {
            ++from;
        }
        return from < Size() && At(from) == ':';
    }

    template <typename Pred> int RunEnd(int from, Pred belongs) const {
        int end = from + 1;
        while (end < Size() && belongs(At(end))) {
            ++end;
        }
        return end;
    }

    void AddToken(int end, SyntaxColour colour) {
        tokens.push_back({pos, end - pos, column, colour});
        column += end - pos;
        pos = end;
    }

    // Comments and strings may hold tabs: each tab ends the current piece and moves the column.
    void AddTextWithTabs(int end, SyntaxColour colour) {
        while (pos < end) {
            if (At(pos) == '\t') {
                ++pos;
                column = NextTabStop(column);
                continue;
            }
            int pieceEnd = pos;
            while (pieceEnd < end && At(pieceEnd) != '\t') {
                ++pieceEnd;
            }
            AddToken(pieceEnd, colour);
        }
    }

    std::string_view line;
    const SyntaxVocabulary& vocabulary;
    std::vector<SyntaxToken> tokens;
    int pos = 0;
    int column = 0;
};

int FirstDifference(std::string_view a, std::string_view b) {
    auto common = std::min(a.size(), b.size());
    auto diff = std::mismatch(a.begin(), a.begin() + common, b.begin());
    return static_cast<int>(diff.first - a.begin());
}

bool NameCharAt(std::string_view text, int i) {
    return i < static_cast<int>(text.size()) && IsNameChar(static_cast<unsigned char>(text[i]));
}

int StartOfNameRun(std::string_view text, int i) {
    while (i > 0 && NameCharAt(text, i - 1)) {
        --i;
    }
    return i;
}

} // namespace

int DisplayColumnOf(std::string_view line, int byteIndex) {
    int end = std::min(byteIndex, static_cast<int>(line.size()));
    int column = 0;
    for (int i = 0; i < end; ++i) {
        column = line[i] == '\t' ? NextTabStop(column) : column + 1;
    }
    return column;
}

void SyntaxVocabulary::AddHeaderKeyword(std::string_view name) {
    InsertSorted(headerKeywords, name);
}

void SyntaxVocabulary::AddCommonKeyword(std::string_view name) {
    InsertSorted(commonKeywords, name);
}

void SyntaxVocabulary::SetSymbolChars(std::string_view symbols) {
    symbolChars.assign(symbols);
    std::sort(symbolChars.begin(), symbolChars.end());
}

bool SyntaxVocabulary::IsHeaderKeyword(std::string_view word) const {
    return ContainsSorted(headerKeywords, word);
}

bool SyntaxVocabulary::IsCommonKeyword(std::string_view word) const {
    return ContainsSorted(commonKeywords, word);
}

bool SyntaxVocabulary::IsSymbolChar(char c) const {
    return std::binary_search(symbolChars.begin(), symbolChars.end(), c);
}

std::vector<SyntaxToken> ScanSyntaxLine(std::string_view line, const SyntaxVocabulary& vocabulary) {
    return LineScanner(line, vocabulary).Scan();
}

int RepaintColumnAfterEdit(std::string_view before, std::string_view after) {
    int start = FirstDifference(before, after);
    // a changed byte inside a name or number run can recolour the whole run
    if (NameCharAt(before, start) || NameCharAt(after, start)) {
        start = StartOfNameRun(after, start);
    }
    // a slash just before the change may join or leave a comment start
    if (start > 0 && after[start - 1] == '/') {
        --start;
    }
    // a word followed only by blanks up to the change is a header keyword or not by what comes
    // next, so it is drawn again too
    int word = start;
    while (word > 0 && IsBlank(static_cast<unsigned char>(after[word - 1]))) {
        --word;
    }
    if (word > 0 && NameCharAt(after, word - 1)) {
        int run = StartOfNameRun(after, word);
        if (IsNameStart(static_cast<unsigned char>(after[run]))) {
            start = run;
        }
    }
    return DisplayColumnOf(after, start);
}
