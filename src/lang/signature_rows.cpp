/*
 * Turns a keyword table entry into coloured hint pieces in three steps: its parameter texts are
 * cut at each "/", commas are spaced out, and each resulting text is cut into alternating runs of
 * words and separators. Main and optional alternatives are paired by position, and the pieces are
 * appended strictly left to right, since a row's text is just their concatenation.
 */
#include "lang/signature_rows.h"

#include "engine/keyword_table.h"

namespace {

// every "," becomes " ," so that the parameters stand apart
std::string SpacedCommas(const std::string& row) {
    std::string spaced;
    for (char c : row) {
        if (c == ',') {
            spaced += " ,";
        } else {
            spaced += c;
        }
    }
    return spaced;
}

bool IsWordBreak(char c) {
    return c == ' ' || c == ',';
}

// Splits a parameter text into words (in the parameter colour) and the blanks and commas
// between them (black).
void AddParameterPieces(std::vector<HintPiece>& pieces, const std::string& text,
                        HintPieceKind wordKind) {
    // Each pass takes the longest run of one class, so "x ,y" gives "x", " ," and "y". The byte at
    // `at` always matches its own class, so every run holds at least one byte and the loop ends.
    size_t at = 0;
    while (at < text.size()) {
        bool isBreak = IsWordBreak(text[at]);
        size_t end = at;
        while (end < text.size() && IsWordBreak(text[end]) == isBreak) {
            ++end;
        }
        pieces.push_back(
            {text.substr(at, end - at), isBreak ? HintPieceKind::Punctuation : wordKind});
        at = end;
    }
}

std::vector<HintPiece> LeadPieces(const KeywordEntry& entry, bool firstRow) {
    std::string returnPart = entry.returnText != nullptr ? std::string(entry.returnText) + " " : "";
    // Later rows carry the same text as the first row's return and name pieces, joined into one,
    // so their parameters line up beneath it.
    if (!firstRow) {
        return {{returnPart + entry.name, HintPieceKind::Lead}};
    }
    std::vector<HintPiece> pieces;
    if (!returnPart.empty()) {
        pieces.push_back({returnPart, HintPieceKind::ReturnType});
    }
    pieces.push_back({entry.name, HintPieceKind::Name});
    return pieces;
}

} // namespace

std::string HintRow::Text() const {
    std::string text;
    for (const HintPiece& piece : pieces) {
        text += piece.text;
    }
    return text;
}

std::vector<std::string> SplitAlternatives(const char* signature) {
    std::vector<std::string> rows;
    if (signature == nullptr || *signature == '\0') {
        return rows;
    }
    std::string text(signature);
    size_t from = 0;
    for (size_t slash = text.find('/'); slash != std::string::npos; slash = text.find('/', from)) {
        rows.push_back(text.substr(from, slash - from));
        from = slash + 1;
    }
    // The rest after the last slash is kept even when empty: "a/" gives "a" and "", so later
    // alternatives keep their positions.
    rows.push_back(text.substr(from));
    return rows;
}

std::vector<HintRow> BuildSignatureRows(const KeywordEntry& entry) {
    std::vector<std::string> mainRows = SplitAlternatives(entry.mainParams);
    std::vector<std::string> optionalRows = SplitAlternatives(entry.optionalParams);
    std::vector<HintRow> rows;
    for (size_t i = 0; i < mainRows.size(); ++i) {
        HintRow row{LeadPieces(entry, i == 0)};
        row.pieces.push_back({" ( ", HintPieceKind::Punctuation});
        AddParameterPieces(row.pieces, SpacedCommas(mainRows[i]), HintPieceKind::MainParam);
        // The main alternatives set the row count: a row without an optional counterpart ends
        // after its main parameters, and surplus optional alternatives are not shown.
        if (i < optionalRows.size()) {
            AddParameterPieces(row.pieces, " ," + SpacedCommas(optionalRows[i]),
                               HintPieceKind::OptionalParam);
        }
        row.pieces.push_back({" )", HintPieceKind::Punctuation});
        rows.push_back(std::move(row));
    }
    return rows;
}
