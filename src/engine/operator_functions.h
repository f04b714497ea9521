#pragma once

#include <cstdint>
#include <string>

class CFuncNode;
struct CalcSettings;
struct KeywordEntry;

// The operator functions (keyword group 10), selected by the node's name: neg/negative,
// abs/absolute, plus, minus, times, divide, on numbers, complex numbers, points, row vectors and
// matrices. Called after the node's arguments are evaluated.
void EvaluateOperatorFunction(CFuncNode& node, const KeywordEntry* keyword, int32_t sentenceIndex,
                              const CalcSettings& settings, std::string& error);
