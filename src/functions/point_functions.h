#pragma once

#include <cstdint>
#include <string>

class CFuncNode;
struct CalcSettings;
struct KeywordEntry;

// The point functions (keyword group 5): lengths, products, angles, areas and distances of points.
void EvaluatePointFunction(CFuncNode& node, const KeywordEntry* keyword, int32_t sentenceIndex,
                           const CalcSettings& settings, std::string& error);
