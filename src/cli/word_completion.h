#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "lang/completion_rules.h"

// What Tab does to the word at the caret.
struct WordCompletion {
    WordSpan word;                    // the bytes of the line that the completion replaces
    std::string text;                 // the replacement; empty when there is none
    std::vector<std::string> choices; // when no replacement: the names the word may become
};

// Completes the word at the caret (the editor's word: the name characters before the caret and
// on past it) to a keyword or to one of `names`: to the one name that begins with it, or to the
// longest beginning that all such names share. When that adds nothing, the names are the choices.
WordCompletion CompleteWord(std::string_view line, int caret,
                            const std::vector<std::string>& names);
