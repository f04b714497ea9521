#include "editor/bracket_pair.h"

#include <vector>

namespace {

bool IsOpening(char c) {
    return c == '(' || c == '[' || c == '{';
}

bool IsClosing(char c) {
    return c == ')' || c == ']' || c == '}';
}

// Past a string that opens at `p`, or past a comment's line; p itself when neither starts there.
std::size_t SkipQuoted(std::string_view text, std::size_t p) {
    if (text[p] == '"') {
        const std::size_t close = text.find('"', p + 1);
        return close == std::string_view::npos ? text.size() : close + 1;
    }
    if (text[p] == '/' && p + 1 < text.size() && text[p + 1] == '/') {
        const std::size_t lineFeed = text.find('\n', p);
        return lineFeed == std::string_view::npos ? text.size() : lineFeed;
    }
    return p;
}

} // namespace

// One walk from the start: the stack holds the open brackets; the pair is found when the bracket
// at `offset` is closed, or closes one.
std::optional<std::pair<int32_t, int32_t>> MatchBracketAt(std::string_view text, int32_t offset) {
    if (offset < 0 || static_cast<std::size_t>(offset) >= text.size())
        return std::nullopt;
    const char at = text[static_cast<std::size_t>(offset)];
    if (!IsOpening(at) && !IsClosing(at))
        return std::nullopt;
    std::vector<int32_t> open;
    std::size_t p = 0;
    while (p < text.size()) {
        const std::size_t skipped = SkipQuoted(text, p);
        if (skipped != p) {
            if (static_cast<std::size_t>(offset) < skipped && static_cast<std::size_t>(offset) >= p)
                return std::nullopt; // the bracket stands in a string or a comment
            p = skipped;
            continue;
        }
        const int32_t here = static_cast<int32_t>(p);
        if (IsOpening(text[p])) {
            open.push_back(here);
        } else if (IsClosing(text[p])) {
            if (open.empty()) {
                if (here == offset)
                    return std::nullopt;
            } else {
                const int32_t partner = open.back();
                open.pop_back();
                if (here == offset || partner == offset)
                    return std::make_pair(partner, here);
            }
        }
        ++p;
    }
    return std::nullopt;
}
