#pragma once

// Formula text in, result text out, for the tests of the variable and locus functions.

#include <string>
#include <string_view>

#include "lang/calc_settings.h"
#include "locus/locus_curve.h"
#include "output/calculate_text.h"

namespace variable_calc {

// The result lines without the blanks and tabs that end them, joined by "\n".
inline std::string TrimmedLines(std::string_view text) {
    std::string lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(start, end - start);
        while (!line.empty() && (line.back() == ' ' || line.back() == '\t'))
            line.remove_suffix(1);
        if (!lines.empty())
            lines += '\n';
        lines += line;
        start = end + 1;
    }
    return lines;
}

// Calculates a whole formula text with the given float precision; the locus curves go to curves.
inline std::string Calc(const std::string& text, int precision, LocusCurveList& curves,
                        CalcSettings settings = CalcSettings()) {
    settings.floatPrecision = precision;
    settings.locusCurves = &curves;
    CalculationOutput output;
    CalculateText(text, settings, output);
    return TrimmedLines(output.resultText);
}

inline std::string Calc(const std::string& text, int precision = 10) {
    LocusCurveList curves;
    return Calc(text, precision, curves);
}

} // namespace variable_calc
