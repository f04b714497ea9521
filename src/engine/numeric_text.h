#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class CTextBuffer;
struct CalcSettings;

// Conversions between numbers and text, and the small numeric tests shared by the families.
// All number text is independent of the process locale: the decimal point is always ".".

// Reads a number literal: optional leading "+", "-" and blanks (an odd count of "-" negates), a
// decimal literal or one of 0b 0q 0o 0u 0h 0x followed by digits, then only blanks. ok is false
// and the result 0 for anything else.
double ParseNumberLiteral(std::string_view text, bool& ok);
// Converts one literal token that holds dotCount "." characters. Prefixed digits convert as an
// unsigned 32-bit integer (saturating at 4294967295).
double ConvertDigits(std::string_view token, int32_t dotCount, bool& ok);
// True when text is a prefixed literal with at least one valid digit, or only decimal digits and
// at most one ".".
bool IsNumberLiteral(std::string_view text);

// Replaces [begin, end) of text by x written with 32 decimals, trailing zeros and point removed.
// False (text unchanged) when x is not finite.
bool ReplaceWithNumber(CTextBuffer& text, int32_t begin, int32_t end, double x);
// x written at full precision as ReplaceWithNumber writes it ("%.32f" trimmed).
std::string FullPrecisionText(double x);

// Result text of x with the precision and sign settings; zero, not-a-number and a rounded-away
// negative all give "0" ("+0" with the sign shown).
std::string FormatNumber(double x, const CalcSettings& settings);
// x with an explicit sign and `precision` decimals, trailing zeros and point removed.
std::string FormatSigned(double x, int32_t precision);
// x with `precision` decimals, trailing fractional zeros and a bare point removed; a sign only
// when x is negative.
std::string FractionText(double x, int32_t precision);

// Rounds to the nearest integer, ties toward zero. A value whose result does not fit in 32 bits,
// or a not-a-number, gives INT32_MIN.
int32_t RoundToInt(double x);

// When 0 <= x, 0 < base and base <= x: x becomes x modulo base. removed receives the change.
void ReduceBelow(double base, double& x);
void SplitBelow(double base, double& x, double& removed);
// When x < base: x becomes the remainder of x / base times base, or base when x is a whole
// multiple of base. removed receives the change.
void ReduceAbove(double base, double& x);
void SplitAbove(double base, double& x, double& removed);

bool IsWhole(double x);
bool IsWholeNonNegative(double x, bool atLeastOne);
bool IsWholeInRange(double x, int32_t lo, int32_t hi);

// "0".."9" for 0..9, "A".."F" for 10..15, "0" otherwise.
char DigitChar(int32_t digit);
