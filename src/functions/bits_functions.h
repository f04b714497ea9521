#pragma once

#include <cstdint>
#include <string>

class CFuncNode;
struct CalcSettings;
struct KeywordEntry;

// The bits functions (keyword group 2): word limits, bitwise operations and shifts at a word size.
void EvaluateBitsFunction(CFuncNode& node, const KeywordEntry* keyword, int32_t sentenceIndex,
                          const CalcSettings& settings, std::string& error);
