#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>

// The offsets of the bracket at `offset` of the text and of the one that matches it, or nothing
// when no bracket stands there or it has no partner. The three kinds pair with each other, as the
// language reads them; brackets in strings and comments do not count.
std::optional<std::pair<int32_t, int32_t>> MatchBracketAt(std::string_view text, int32_t offset);
