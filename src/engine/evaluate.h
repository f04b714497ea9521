#pragma once

#include <cstdint>
#include <string>

class CFuncNode;
struct CalcSettings;

// Evaluates node and everything below it that it needs: arguments before the call that uses
// them, left to right; an `if` evaluates only its condition and the branch it selects; a
// variable function evaluates its own arguments. Each call is handed to the family of its
// keyword group. Returns at once when error is not empty, when node is already evaluated, or
// when it is a free name (a free name gets a value only from a variable function).
//
// The walk keeps its path on an explicit stack, so the depth of a tree never reaches the call
// stack. Only a family that evaluates a subtree itself (the variable functions) re-enters
// Evaluate; such nesting is bounded, see kMaxNestedEvaluations.
void Evaluate(CFuncNode& node, int32_t sentenceIndex, const CalcSettings& settings,
              std::string& error);

// How many evaluations may be active at once, one inside the other, before the sentence ends with
// "formulas are nested too deeply". Every level is a family that evaluates a formula argument
// itself, such as a series inside a series, so no formula a person writes comes close; the bound
// keeps the call stack far below its size.
inline constexpr int32_t kMaxNestedEvaluations = 1000;
