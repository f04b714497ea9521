#pragma once

#include <cstdint>
#include <string>

class CFuncNode;
struct CalcSettings;
struct KeywordEntry;

// The vector functions (keyword group 6) and the bracketed list without a name, for which
// keyword is nullptr: the list becomes a point (a column of its numbers), or, with a single
// argument, a copy of that argument of any shape that is one row or one column.
void EvaluateVectorFunction(CFuncNode& node, const KeywordEntry* keyword, int32_t sentenceIndex,
                            const CalcSettings& settings, std::string& error);
