#pragma once

#include <cstdint>
#include <string>

struct LocusCurve;

// "<position>-<kind>.csv" for the curve at 1-based position of its list, kind "xy", "polar" or
// "param".
std::string CurveCsvFileName(int32_t position, const LocusCurve& curve);

// The curve's points as comma-separated text: the line "x,y,pen_up", then one line per point with
// its coordinates written exactly (the shortest text that reads back as the same double) and
// its pen-up as 0 or 1. Lines end in LF; the text does not depend on the locale.
std::string CurveCsvText(const LocusCurve& curve);
