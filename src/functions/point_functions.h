#pragma once

#include <cstdint>
#include <string>

class CFuncNode;
struct CalcSettings;
struct KeywordEntry;

// The point functions (keyword group 5): lengths, dot products, angles, areas, distances and
// polygon perimeters of points of any dimension. A point is a value of one row or one column;
// a number is a point of dimension 1.
void EvaluatePointFunction(CFuncNode& node, const KeywordEntry* keyword, int32_t sentenceIndex,
                           const CalcSettings& settings, std::string& error);

// Every child becomes one row of the node's args holding its numbers in order. Each child must
// be one row or one column ("point parameter is incorrect", E011-02) with as many numbers as the
// first ("point parameter is incompatible", E011-03). Returns false after reporting.
bool CollectPointArgs(CFuncNode& node, int32_t sentenceIndex, const CalcSettings& settings,
                      std::string& error);
