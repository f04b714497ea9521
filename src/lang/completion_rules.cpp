/*
 * Decides which bytes of a line the completion list or the keyword help works on, and which typed
 * characters complete a keyword.
 */
#include "lang/completion_rules.h"

#include <algorithm>

#include "engine/keyword_table.h"
#include "lang/char_class.h"

namespace {

// The union of what the keyword groups accept in AcceptsCharacter; the two must change together.
constexpr std::string_view kAcceptCharacters = ":(+-*/,;)";
constexpr std::string_view kAfterConstant = "+-*/,;)";

bool IsOneOf(std::string_view set, char c) {
    return c != '\0' && set.find(c) != std::string_view::npos;
}

} // namespace

WordSpan WordAtCaret(std::string_view line, int caretColumn) {
    int size = static_cast<int>(line.size());
    int caret = std::clamp(caretColumn, 0, size);
    // Only the byte before the caret counts: in "ab+cd", column 3 gives the empty span {3, 3},
    // though a word starts there, and column 4 gives {3, 5}.
    if (caret == 0 || !IsWordChar(line[caret - 1])) {
        return {caret, caret};
    }
    int begin = caret - 1;
    while (begin > 0 && IsWordChar(line[begin - 1])) {
        --begin;
    }
    int end = caret;
    while (end < size && IsWordChar(line[end])) {
        ++end;
    }
    return {begin, end};
}

bool IsAcceptCharacter(char c) {
    return IsOneOf(kAcceptCharacters, c);
}

bool AcceptsCharacter(const KeywordEntry& entry, char c) {
    if (c == '\0') {
        return true;
    }
    switch (entry.group) {
    case kGroupHeader:
        return c == ':';
    case kGroupConstant:
        return IsOneOf(kAfterConstant, c);
    default:
        return c == '(';
    }
}

WordSpan IdentifierAroundCaret(std::string_view line, int caretColumn) {
    int size = static_cast<int>(line.size());
    // Both ends start at the caret and move apart, so a word that only begins there is found too:
    // column 3 of "ab+cd" gives {3, 5}.
    int begin = std::clamp(caretColumn, 0, size);
    int end = begin;
    while (begin > 0 && IsWordChar(line[begin - 1])) {
        --begin;
    }
    while (end < size && IsWordChar(line[end])) {
        ++end;
    }
    return {begin, end};
}
