#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/func_node.h"
#include "functions/variable_member.h"

struct CalcSettings;

// One call of a variable function after its arguments passed the checks: what every member
// algorithm works from.
struct VariableCall {
    CFuncNode& node; // the call; its value receives the result
    VariableMember member;
    int32_t sentenceIndex;
    const CalcSettings& settings;
    std::string_view variable; // the name the formula is evaluated in
    double left;               // argument 2
    double step;               // h: argument 3 for series and product, else (right - left) / n
    int32_t steps;             // n >= 1
    double option;             // -1 when not given
    std::string& error;

    // The formula argument: argument 5, the X formula of a parametric member.
    CFuncNode& Formula() const { return node.Child(4); }
    // The Y formula of a parametric member: argument 6.
    CFuncNode& SecondFormula() const { return node.Child(5); }
};
