#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct LocusCurve;

// The label of an extreme value: a forced sign, `precision` decimals, trailing zeros and point
// removed; 0 is "+0".
std::string PlotLabel(double value, int32_t precision);

// Where the sampling of a polar or parametric curve stopped early: "Last angle: a or b*pi" (b the
// angle in units of pi) or "Last parameter: a". Empty for any other curve.
std::string StoppedText(const LocusCurve& curve, int32_t precision);

// The label precision of the main window's precision text, read as a decimal integer: leading
// blanks, an optional sign, then digits; text that is no number gives 0, and a number beyond the
// 32-bit range its nearest bound.
int32_t PrecisionFromText(std::string_view text);
