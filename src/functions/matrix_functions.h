#pragma once

#include <cstdint>
#include <string>

class CFuncNode;
struct CalcSettings;
struct KeywordEntry;

// The matrix functions (keyword group 7): matrix, determinant, transpose, minor, inverse, adjugate,
// rank.
void EvaluateMatrixFunction(CFuncNode& node, const KeywordEntry* keyword, int32_t sentenceIndex,
                            const CalcSettings& settings, std::string& error);
