#pragma once

#include <string>
#include <string_view>
#include <vector>

// One sentence of a typed or loaded text, as the user wrote it.
struct SourceSentence {
    std::string text; // from its first non-white byte through its ";", comments kept
    std::string name; // the name before "=", as the front end recognises it; empty when none
};

// Whether the text waits for more lines: after comments are removed, something other than white
// follows its last ";" (or it has no ";" and is not white).
bool NeedsMoreLines(std::string_view text);

// Cuts a text into its sentences at each ";" outside strings, as the front end does, keeping
// each sentence's raw text. Sentences that are only white are left out; a comment after the last
// ";" stays with the sentence before it. Text after the last ";" (possible only inside a string
// that is never closed) becomes a sentence of its own.
std::vector<SourceSentence> SplitSourceSentences(std::string_view text);
