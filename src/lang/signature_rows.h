#pragma once

#include <string>
#include <vector>

struct KeywordEntry;

// What a piece of a parameter hint row is, which decides its colour.
enum class HintPieceKind {
    Lead,          // blank space as wide as the return type and name of the first row
    ReturnType,    // the result word and the blank after it
    Name,          // the keyword itself
    Punctuation,   // " ( ", " )", the commas and the blanks between words
    MainParam,     // a word of the main parameters
    OptionalParam, // a word of the parameters that may follow
};

struct HintPiece {
    std::string text;
    HintPieceKind kind;

    bool operator==(const HintPiece&) const = default;
};

// One row of the hint: the pieces drawn left to right.
struct HintRow {
    std::vector<HintPiece> pieces;

    // The row's text as drawn, a lead counting as its text.
    std::string Text() const;
};

// The rows of a keyword's parameter hint, one for each "/" alternative of its main parameters.
// The first row starts with the return word (when there is one) and the name, the others with a
// lead of the same width; then " ( ", the alternative's main and optional parameters with every
// "," written " ," (the optional ones led by " ,"), and " )". A keyword without main parameters
// has no rows.
std::vector<HintRow> BuildSignatureRows(const KeywordEntry& entry);

// The "/" alternatives of a signature text; none for an empty or missing text.
std::vector<std::string> SplitAlternatives(const char* signature);
