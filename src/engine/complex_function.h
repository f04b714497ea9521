#pragma once

#include <cstdint>
#include <string>

class CFuncNode;
struct CalcSettings;
struct KeywordEntry;

// complex(re, im) (keyword group 11): a complex number from two numbers; an imaginary part of 0
// gives the plain number re.
void EvaluateComplexFunction(CFuncNode& node, const KeywordEntry* keyword, int32_t sentenceIndex,
                             const CalcSettings& settings, std::string& error);
