#pragma once

#include <cstdint>
#include <string>

class CFuncNode;
struct CalcSettings;

// Hands a call or list node whose arguments are ready to the family of its keyword group (a list
// goes to the vector family without a keyword row) and marks the node evaluated when the family
// reported nothing.
void Apply(CFuncNode& node, int32_t sentenceIndex, const CalcSettings& settings,
           std::string& error);
