#include "engine/bracket_match.h"

std::vector<int32_t> MatchBrackets(std::string_view text) {
    std::vector<int32_t> closing(text.size(), -1);
    std::vector<int32_t> open;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '(') {
            open.push_back(static_cast<int32_t>(i));
        } else if (text[i] == ')' && !open.empty()) {
            // A ")" with nothing open closes nothing and leaves later brackets alone.
            closing[static_cast<size_t>(open.back())] = static_cast<int32_t>(i);
            open.pop_back();
        }
    }
    return closing;
}
