#pragma once

#include <functional>
#include <string_view>

#include "output/calculate_text.h"

// How the window calculates a text: CalculateText, or a stand-in that tests give the window. It
// runs on a worker thread; a long one looks at settings.progress->StopRequested().
using CalculateFunction = std::function<CalculationStatus(
    std::string_view text, const CalcSettings& settings, CalculationOutput& output)>;
