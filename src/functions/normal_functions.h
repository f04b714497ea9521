#pragma once

#include <cstdint>
#include <string>

class CFuncNode;
struct CalcSettings;
struct KeywordEntry;

// The normal and statistics functions (keyword group 3), called after the node's arguments are
// evaluated.
void EvaluateNormalFunction(CFuncNode& node, const KeywordEntry* keyword, int32_t sentenceIndex,
                            const CalcSettings& settings, std::string& error);
