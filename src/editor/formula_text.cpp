/*
 * Keeps a text as lines and edits it by position. Text is cut at each LF: the first and last
 * pieces merge with the lines already there, and those between become lines of their own. Each
 * change to a line measures its display width again, and each edit of the store ends with a scan
 * of all lines for the greatest length and width. The edits do not check their positions, so
 * callers pass valid ones.
 */
#include "editor/formula_text.h"

#include <algorithm>

#include "lang/syntax_scanner.h"

namespace {

// Splits at each LF; n line breaks give n + 1 pieces.
std::vector<std::string_view> SplitLines(std::string_view text) {
    // The pieces are views into the caller's buffer, which must outlive them. Empty text gives one
    // empty piece.
    std::vector<std::string_view> pieces;
    size_t start = 0;
    for (;;) {
        size_t lf = text.find('\n', start);
        if (lf == std::string_view::npos) {
            pieces.push_back(text.substr(start));
            return pieces;
        }
        pieces.push_back(text.substr(start, lf - start));
        start = lf + 1;
    }
}

} // namespace

std::string WithoutCarriageReturns(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c != '\r' && c != '\0') {
            out.push_back(c);
        }
    }
    return out;
}

// Walks the spans from the left, since the width of a tab depends on the column it starts in. In
// "abcd", 2.4 gives column 2, while 2.5 gives 3 because the strict comparison sends a tie to the
// right.
int ColumnNearest(std::string_view line, double position) {
    int start = 0;
    for (int k = 0; k < static_cast<int>(line.size()); ++k) {
        int end = line[k] == '\t' ? NextTabStop(start) : start + 1;
        if (position < end) {
            return position - start < end - position ? k : k + 1;
        }
        start = end;
    }
    return static_cast<int>(line.size());
}

TextPos PositionAfter(TextPos at, std::string_view text) {
    size_t lastBreak = text.rfind('\n');
    if (lastBreak == std::string_view::npos) {
        return {at.line, at.column + static_cast<int>(text.size())};
    }
    int breaks = static_cast<int>(std::count(text.begin(), text.end(), '\n'));
    return {at.line + breaks, static_cast<int>(text.size() - lastBreak - 1)};
}

TextLine::TextLine(std::string bytes) : bytes(std::move(bytes)) {
    Measure();
}

void TextLine::Insert(int column, std::string_view text) {
    bytes.insert(static_cast<size_t>(column), text);
    Measure();
}

void TextLine::Erase(int column, int count) {
    bytes.erase(static_cast<size_t>(column), static_cast<size_t>(count));
    Measure();
}

void TextLine::Truncate(int column) {
    bytes.resize(static_cast<size_t>(column));
    Measure();
}

void TextLine::Append(std::string_view text) {
    bytes.append(text);
    Measure();
}

void TextLine::Measure() {
    displayWidth = DisplayColumnOf(bytes, Length());
}

FormulaText::FormulaText() : lines(1) {}

void FormulaText::SetText(std::string_view text) {
    std::string clean = WithoutCarriageReturns(text);
    lines.clear();
    // The pieces point into the cleaned copy, so it must live until the loop ends. At least one
    // piece comes back, so the store is not left without a line.
    for (std::string_view piece : SplitLines(clean)) {
        lines.emplace_back(std::string(piece));
    }
    UpdateLongestLine();
}

std::string FormulaText::GetText() const {
    std::string out;
    for (int i = 0; i < LineCount(); ++i) {
        if (i > 0) {
            out.push_back('\n');
        }
        out += lines[i].Bytes();
    }
    return out;
}

bool FormulaText::IsValid(TextPos pos) const {
    return pos.line >= 0 && pos.line < LineCount() && pos.column >= 0 &&
           pos.column <= LineLength(pos.line);
}

TextPos FormulaText::Clamp(TextPos pos) const {
    int line = std::clamp(pos.line, 0, LineCount() - 1);
    return {line, std::clamp(pos.column, 0, LineLength(line))};
}

TextPos FormulaText::End() const {
    return {LineCount() - 1, LineLength(LineCount() - 1)};
}

std::string FormulaText::TextBetween(TextPos a, TextPos b) const {
    TextPos from = std::min(a, b);
    TextPos to = std::max(a, b);
    if (from.line == to.line) {
        return LineBytes(from.line).substr(from.column, to.column - from.column);
    }
    std::string out = LineBytes(from.line).substr(from.column);
    for (int i = from.line + 1; i < to.line; ++i) {
        out.push_back('\n');
        out += LineBytes(i);
    }
    out.push_back('\n');
    out += LineBytes(to.line).substr(0, to.column);
    return out;
}

bool FormulaText::TextStandsAt(TextPos at, std::string_view text) const {
    if (!IsValid(at)) {
        return false;
    }
    std::vector<std::string_view> pieces = SplitLines(text);
    if (at.line + static_cast<int>(pieces.size()) > LineCount()) {
        return false;
    }
    for (size_t i = 0; i < pieces.size(); ++i) {
        std::string_view line = LineBytes(at.line + static_cast<int>(i));
        size_t from = i == 0 ? static_cast<size_t>(at.column) : 0;
        bool last = i + 1 == pieces.size();
        // every piece but the last must reach the end of its line
        if (line.substr(from, last ? pieces[i].size() : std::string_view::npos) != pieces[i]) {
            return false;
        }
    }
    return true;
}

void FormulaText::Remove(TextPos a, TextPos b) {
    TextPos from = std::min(a, b);
    TextPos to = std::max(a, b);
    TextLine& first = lines[from.line];
    if (from.line == to.line) {
        first.Erase(from.column, to.column - from.column);
    } else {
        std::string tail = LineBytes(to.line).substr(to.column);
        first.Truncate(from.column);
        first.Append(tail);
        lines.erase(lines.begin() + from.line + 1, lines.begin() + to.line + 1);
    }
    UpdateLongestLine();
}

TextPos FormulaText::Insert(TextPos at, std::string_view text) {
    std::vector<std::string_view> pieces = SplitLines(text);
    // This reference must not be used after the new lines go in, since growing the vector may move
    // its elements.
    TextLine& line = lines[at.line];
    if (pieces.size() == 1) {
        line.Insert(at.column, text);
        UpdateLongestLine();
        return {at.line, at.column + static_cast<int>(text.size())};
    }
    std::string tail = line.Bytes().substr(at.column);
    line.Truncate(at.column);
    line.Append(pieces.front());
    std::vector<TextLine> added;
    added.reserve(pieces.size() - 1);
    for (size_t i = 1; i < pieces.size(); ++i) {
        added.emplace_back(std::string(pieces[i]));
    }
    // Taken before the tail joins, so the result points just behind the inserted text. Putting
    // "x\ny" at column 1 of "ab" leaves "ax" and "yb" and returns column 1 of the second line.
    int endColumn = added.back().Length();
    added.back().Append(tail);
    lines.insert(lines.begin() + at.line + 1, std::make_move_iterator(added.begin()),
                 std::make_move_iterator(added.end()));
    UpdateLongestLine();
    return {at.line + static_cast<int>(pieces.size()) - 1, endColumn};
}

// Starts from zero because an edit may have shortened the line that held a maximum.
void FormulaText::UpdateLongestLine() {
    maxLineLength = 0;
    maxLineWidth = 0;
    for (const TextLine& line : lines) {
        maxLineLength = std::max(maxLineLength, line.Length());
        maxLineWidth = std::max(maxLineWidth, line.DisplayWidth());
    }
}
