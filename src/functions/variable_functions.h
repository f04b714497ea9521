#pragma once

#include <cstdint>
#include <string>

class CFuncNode;
struct CalcSettings;
struct KeywordEntry;

// The variable functions (keyword group 8). Called before the node's arguments are evaluated: the
// family evaluates them itself, the formula argument once per sample.
void EvaluateVariableFunction(CFuncNode& node, const KeywordEntry* keyword, int32_t sentenceIndex,
                              const CalcSettings& settings, std::string& error);
