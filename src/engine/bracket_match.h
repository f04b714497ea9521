#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

// For every "(" of text, the position of the ")" that closes it: the first one after it at which
// the counts of "(" and ")" since it are equal. Every other position, and a "(" that is never
// closed, holds -1. One pass with an explicit stack, so any nesting depth costs linear time and no
// call stack.
std::vector<int32_t> MatchBrackets(std::string_view text);
