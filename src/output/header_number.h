#pragma once

#include <string>
#include <string_view>

#include "lang/calc_settings.h"
#include "output/output_record.h"

// Writes the number of a numeric record as its sentence header asks: decimal, decimal with " %",
// or the word of the system bits in a base with its prefix ("0h000000FF"). Sets the trim, truncate
// or ignore-format note of the record.
void FormatHeaderNumber(std::string_view header, const CalcSettings& settings,
                        const ExactIntLimits& limits, double number, OutputRecord& record);

// The digits of a whole value 0 <= value < modulus in base (2 to 16), most significant first,
// padded with "0" to as many digits as modulus - 1 has in that base.
std::string FormatDigits(double modulus, int base, double value);

// The text inside a trim note: the removed amount as a count of signed word sizes, "2 of -128".
std::string TrimText(double removed, const CalcSettings& settings);
