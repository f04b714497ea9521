#pragma once

#include <compare>
#include <string>
#include <string_view>
#include <vector>

// A place in the text: line index and byte column (0 .. line length).
struct TextPos {
    int line = 0;
    int column = 0;

    auto operator<=>(const TextPos&) const = default;
};

// One line of the formula text, without its line break.
class TextLine {
public:
    TextLine() = default;
    explicit TextLine(std::string bytes);

    const std::string& Bytes() const { return bytes; }
    int Length() const { return static_cast<int>(bytes.size()); }
    // Width in display columns, tabs expanded.
    int DisplayWidth() const { return displayWidth; }

    void Insert(int column, std::string_view text);
    void Erase(int column, int count);
    void Truncate(int column);
    void Append(std::string_view text);

private:
    void Measure();

    std::string bytes;
    int displayWidth = 0;
};

// The line store of the editor. The document is the lines joined by LF; there is always at least
// one line. Carriage returns and NUL bytes never enter the store.
class FormulaText {
public:
    FormulaText();

    int LineCount() const { return static_cast<int>(lines.size()); }
    const TextLine& Line(int index) const { return lines[index]; }
    const std::string& LineBytes(int index) const { return lines[index].Bytes(); }
    int LineLength(int index) const { return lines[index].Length(); }
    // Longest line in bytes and in display columns.
    int MaxLineLength() const { return maxLineLength; }
    int MaxLineWidth() const { return maxLineWidth; }

    void SetText(std::string_view text);
    std::string GetText() const;

    bool IsValid(TextPos pos) const;
    // The nearest valid position.
    TextPos Clamp(TextPos pos) const;
    TextPos End() const;
    // Text between two positions (in either order), lines joined by LF.
    std::string TextBetween(TextPos a, TextPos b) const;
    // True when `text` (LF standing for a line break) is found at `at`.
    bool TextStandsAt(TextPos at, std::string_view text) const;
    // Removes the text between two positions, joining the lines at either end.
    void Remove(TextPos a, TextPos b);
    // Inserts text at `at`, splitting lines at each LF; returns the position after it.
    TextPos Insert(TextPos at, std::string_view text);

private:
    void UpdateLongestLine();

    std::vector<TextLine> lines;
    int maxLineLength = 0;
    int maxLineWidth = 0;
};

// Removes the bytes the store never holds: CR and NUL.
std::string WithoutCarriageReturns(std::string_view text);

// Byte column of `line` nearest to the display position `position` (tabs expanded): a position
// inside a byte's span [a, b) gives the byte's column when nearer to a, the next column when at
// least as near to b; a position past the end gives the line's length.
int ColumnNearest(std::string_view line, double position);

// Position after `text` (LF standing for a line break) when it is inserted at `at`.
TextPos PositionAfter(TextPos at, std::string_view text);
