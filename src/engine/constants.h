#pragma once

#include <string_view>

// The constants e, pi, true and false. The whole token must be the name: "pie" and "epsilon" are
// not constants. Returns whether token is one, with its number in value.
bool ParseConstant(std::string_view token, double& value);

// The value of a constant as the keyword list shows it, or nullptr for any other name.
const char* ConstantText(std::string_view name);
