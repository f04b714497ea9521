#pragma once

#include <cstdint>
#include <string>

class CFuncNode;
struct CalcSettings;
struct KeywordEntry;

// The variable functions (keyword group 8): series, product, equation_root, the integrals and the
// locus functions. Called before the node's arguments are evaluated: the handler checks and
// evaluates the range arguments itself and evaluates the formula argument once per sample, with
// the variable (argument 1) bound to the sample's value.
void EvaluateVariableFunction(CFuncNode& node, const KeywordEntry* keyword, int32_t sentenceIndex,
                              const CalcSettings& settings, std::string& error);
