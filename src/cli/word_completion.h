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
// on past it) to a keyword or to one of `names`, or, right after the ":" that starts a line, to
// one of `commands`: to the one candidate that begins with it, or to the longest beginning that
// all candidates share. When that adds nothing, the candidates are the choices; after a lone ":"
// they are all the commands.
WordCompletion CompleteWord(std::string_view line, int caret, const std::vector<std::string>& names,
                            const std::vector<std::string>& commands);
