#pragma once

#include <string_view>

struct KeywordEntry;

// The bytes [begin, end) of one line that the completion list replaces; begin == end when there
// is no word.
struct WordSpan {
    int begin = 0;
    int end = 0;

    bool Empty() const { return begin == end; }
    bool operator==(const WordSpan&) const = default;
};

// The word at the caret: the run of name characters that holds the byte before the caret,
// reaching forward past the caret. No word (an empty span at the caret) at column 0 or after a
// byte that is no name character.
WordSpan WordAtCaret(std::string_view line, int caretColumn);

// The characters that, typed while the list is open, first try to accept the selected keyword.
bool IsAcceptCharacter(char c);

// Whether the keyword accepts being completed by typing `c` (0 for Enter or a double click,
// which every keyword accepts): a header only ":", a constant one of "+-*/,;)", any other keyword
// only "(".
bool AcceptsCharacter(const KeywordEntry& entry, char c);

// The keyword help's word when nothing is selected: the run of name characters on both sides of
// the caret (empty when the caret touches none).
WordSpan IdentifierAroundCaret(std::string_view line, int caretColumn);
