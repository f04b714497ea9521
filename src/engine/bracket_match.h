#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

// For every "(" of a text, the position of the ")" that closes it: the first one after it at which
// the counts of "(" and ")" since it are equal; -1 for a "(" that is never closed. One pass with an
// explicit stack, so any nesting depth costs linear time and no call stack.
//
// The partners are kept per "(", not per byte: a bit per byte marks the "(", and with the count
// of "(" before every 64 bytes the rank of a "(" (and so its partner) takes one population count.
class BracketPartners {
public:
    explicit BracketPartners(std::string_view text);

    // The partner of the "(" at pos; -1 when it is never closed or pos held no "(" in the text.
    int32_t Closing(int32_t pos) const;
    // The most brackets open at once.
    int32_t MaxDepth() const { return maxDepth_; }

private:
    // 64 bytes of the text: bit i of `opens` tells whether byte i is a "("
    struct Word {
        uint64_t opens;
        int32_t opensBefore; // the "(" in the words before it
    };

    std::vector<Word> words_;
    std::vector<int32_t> closing_; // per "(" in text order: its partner or -1
    int32_t maxDepth_ = 0;
};
