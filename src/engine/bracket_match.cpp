#include "engine/bracket_match.h"

#include <algorithm>
#include <bit>

// While a "(" is open its entry links to the "(" open around it (stored as -2 - rank), so the
// entries themselves are the stack of open brackets.
BracketPartners::BracketPartners(std::string_view text) {
    words_.assign((text.size() + 63) / 64, Word{0, 0});
    closing_.reserve(static_cast<std::size_t>(std::count(text.begin(), text.end(), '(')));
    int32_t innermost = -1; // rank of the innermost open "(", or -1
    int32_t depth = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (i % 64 == 0)
            words_[i / 64].opensBefore = static_cast<int32_t>(closing_.size());
        if (text[i] == '(') {
            words_[i / 64].opens |= uint64_t{1} << (i % 64);
            closing_.push_back(-2 - innermost);
            innermost = static_cast<int32_t>(closing_.size()) - 1;
            maxDepth_ = std::max(maxDepth_, ++depth);
        } else if (text[i] == ')' && innermost >= 0) {
            // A ")" with nothing open closes nothing and leaves later brackets alone.
            int32_t& entry = closing_[static_cast<std::size_t>(innermost)];
            innermost = -2 - entry;
            entry = static_cast<int32_t>(i);
            --depth;
        }
    }
    while (innermost >= 0) { // never closed
        int32_t& entry = closing_[static_cast<std::size_t>(innermost)];
        innermost = -2 - entry;
        entry = -1;
    }
}

int32_t BracketPartners::Closing(int32_t pos) const {
    if (pos < 0)
        return -1;
    const auto index = static_cast<std::size_t>(pos) / 64;
    const uint64_t bit = uint64_t{1} << (static_cast<std::size_t>(pos) % 64);
    if (index >= words_.size() || (words_[index].opens & bit) == 0)
        return -1;
    const Word& word = words_[index];
    const int32_t rank = word.opensBefore + std::popcount(word.opens & (bit - 1));
    return closing_[static_cast<std::size_t>(rank)];
}
