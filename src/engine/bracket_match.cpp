#include "engine/bracket_match.h"

#include <algorithm>
#include <bit>

BracketPartners::BracketPartners(std::string_view text) {
    const std::size_t words = (text.size() + 63) / 64;
    opens_.assign(words, 0);
    opensBefore_.assign(words, 0);
    closing_.reserve(static_cast<std::size_t>(std::count(text.begin(), text.end(), '(')));
    std::vector<int32_t> open; // ranks of the "(" still open
    int32_t rank = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (i % 64 == 0)
            opensBefore_[i / 64] = rank;
        if (text[i] == '(') {
            opens_[i / 64] |= uint64_t{1} << (i % 64);
            open.push_back(rank++);
            closing_.push_back(-1);
            maxDepth_ = std::max(maxDepth_, static_cast<int32_t>(open.size()));
        } else if (text[i] == ')' && !open.empty()) {
            // A ")" with nothing open closes nothing and leaves later brackets alone.
            closing_[static_cast<std::size_t>(open.back())] = static_cast<int32_t>(i);
            open.pop_back();
        }
    }
}

int32_t BracketPartners::Closing(int32_t pos) const {
    if (pos < 0)
        return -1;
    const auto word = static_cast<std::size_t>(pos) / 64;
    const uint64_t bit = uint64_t{1} << (static_cast<std::size_t>(pos) % 64);
    if (word >= opens_.size() || (opens_[word] & bit) == 0)
        return -1;
    const int32_t rank = opensBefore_[word] + std::popcount(opens_[word] & (bit - 1));
    return closing_[static_cast<std::size_t>(rank)];
}
