#pragma once

#include <string>

#include "engine/calc_value.h"
#include "lang/calc_settings.h"

// The rows of a vector, matrix or complex number as aligned cells: every column right-aligned on
// its decimal point, cells joined by ",", each row after the first on a new line that starts with
// blankPrefix so that all rows stand in the value column. Empty when the value has no elements.
std::string FormatValueRows(const CCalcValue& value, const CalcSettings& settings,
                            const std::string& blankPrefix);
