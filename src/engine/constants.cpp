/*
 * Finds a name in a small fixed table by exact, case-sensitive comparison and hands out either its
 * double or its display text, which for e and pi has more digits than a double holds.
 */
#include "engine/constants.h"

namespace {

struct Constant {
    std::string_view name;
    double value;
    const char* text;
};

constexpr Constant kConstants[] = {
    {"e", 2.718281828459045, "2.718281828459045235360287471352"},
    {"pi", 3.141592653589793, "3.141592653589793238462643383279"},
    {"true", 1.0, "+1"},
    {"false", 0.0, "0"},
};

const Constant* FindConstant(std::string_view name) {
    for (const Constant& constant : kConstants) {
        if (constant.name == name)
            return &constant;
    }
    return nullptr;
}

} // namespace

bool ParseConstant(std::string_view token, double& value) {
    const Constant* constant = FindConstant(token);
    if (constant == nullptr)
        return false;
    // Written only on a match; otherwise the caller's variable keeps its content.
    value = constant->value;
    return true;
}

const char* ConstantText(std::string_view name) {
    const Constant* constant = FindConstant(name);
    return constant == nullptr ? nullptr : constant->text;
}
