#pragma once

#include <cstdint>
#include <string>

class CFuncNode;
struct CalcSettings;
struct KeywordEntry;

// The operator functions (keyword group 10), selected by the node's keyword row: neg/negative,
// abs/absolute, plus, minus, times, divide, on numbers, complex numbers, points, row vectors and
// matrices. Called after the node's arguments are evaluated.
void EvaluateOperatorFunction(CFuncNode& node, const KeywordEntry* keyword, int32_t sentenceIndex,
                              const CalcSettings& settings, std::string& error);

// The operator functions on real numbers, for callers that evaluate a formula from plain numbers
// (the sampling of the variable functions): plus, minus, times and divide of two numbers, neg and
// abs of one. Each gives the number the operator stores for single-number arguments; where the
// operator reports a division by zero the number is not finite. One of the two is set.
// `which` names the operator, for callers that compute it inline.
enum class ScalarOperator { Negate, Absolute, Plus, Minus, Times, Divide };
struct ScalarOperatorFunction {
    double (*unary)(double a) = nullptr;
    double (*binary)(double a, double b) = nullptr;
    ScalarOperator which = ScalarOperator::Plus;
};

// The operator of a call node with its number of arguments; false for any other call.
bool FindScalarOperator(const CFuncNode& node, ScalarOperatorFunction& function);
