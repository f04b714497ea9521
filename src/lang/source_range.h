#pragma once

#include <cstdint>

// Where a sentence stands in the formula text it was split from: byte offsets into that text and
// the 1-based line and byte column of its first byte. The white at both ends (blanked comments
// included) is left out, so the range starts at the sentence's first written byte.
struct SourceRange {
    int32_t begin = 0; // offset of the first byte
    int32_t end = 0;   // offset just past the last byte
    int32_t line = 1;
    int32_t column = 1;
};
