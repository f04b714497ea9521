#pragma once

#include <cstdint>
#include <string>

class CFuncNode;
struct CalcSettings;
struct KeywordEntry;

// Which argument an `if` takes, by the sign of its evaluated condition c (child 0):
// if(c, a, b) takes a when c is not 0, else b; if(c, a, b, d) takes a when c < 0, b when c = 0,
// d when c > 0. A condition that is not a number takes a. The node has 3 or 4 children.
int32_t SelectConditionBranch(const CFuncNode& node);

// `if` (keyword group 9): evaluates the selected branch only, then takes its value, of any kind.
// The evaluator has checked the argument count and the condition and has usually evaluated the
// branch already.
void EvaluateConditionFunction(CFuncNode& node, const KeywordEntry* keyword, int32_t sentenceIndex,
                               const CalcSettings& settings, std::string& error);
