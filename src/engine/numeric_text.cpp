/*
 * Converts between number text and doubles, and holds the rounding, reduction and whole-number
 * tests built on them. Reading strips signs and blanks, cuts out one token and hands it to
 * ConvertDigits, which picks the prefixed integer or the decimal route. Writing goes through
 * FixedText, which prints in fixed notation and trims trailing zeros. Failure is signalled by a
 * flag or a fixed fallback value, not by an exception thrown here.
 */
#include "engine/numeric_text.h"

#include "lang/char_class.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

#include "compat/std_compat.h"
#include "lang/calc_settings.h"
#include "lang/text_buffer.h"

namespace {

constexpr uint64_t kUnsigned32Max = 4294967295u;
// The finest double has 1074 fractional digits: more decimals only add zeros, which are trimmed.
constexpr int32_t kMaxDecimals = 1074;
// Room for the integer digits of the largest double, sign and point.
constexpr int32_t kFixedTextRoom = 320;

bool IsTokenChar(char c) {
    return IsWordChar(c) || c == '.';
}

// The base of a prefix letter after a leading "0", or 0 when the letter is none.
int PrefixBase(char letter) {
    switch (letter) {
    case 'b':
        return 2;
    case 'q':
        return 4;
    case 'o':
        return 8;
    case 'u':
        return 10;
    case 'h':
    case 'x':
        return 16;
    default:
        return 0;
    }
}

// The value of c as a digit of base, or -1 when it is none.
int DigitValue(char c, int base) {
    int value = -1;
    if (IsDigit(c))
        value = c - '0';
    else if (c >= 'A' && c <= 'F')
        value = c - 'A' + 10;
    else if (c >= 'a' && c <= 'f')
        value = c - 'a' + 10;
    // Letters are decoded up to F whatever the base, and this bound rejects the ones too large:
    // "A" is 10, valid in base 16 but -1 in base 10.
    return value < base ? value : -1;
}

bool HasPrefix(std::string_view text) {
    return text.size() >= 2 && text[0] == '0' && PrefixBase(text[1]) != 0;
}

bool AllDigitsOfBase(std::string_view digits, int base) {
    // all_of is true for empty text, so the callers first make sure that at least one character
    // follows the prefix.
    return std::all_of(digits.begin(), digits.end(),
                       [base](char c) { return DigitValue(c, base) >= 0; });
}

// Digits of base as an unsigned 32-bit integer; a larger value saturates.
double UnsignedValue(std::string_view digits, int base) {
    uint64_t value = 0;
    // Clamping after each digit keeps value within 32 bits, so the next multiplication by at most
    // 16 cannot overflow 64 bits. Once saturated it stays so. The digits must already be checked
    // against base, since a -1 from DigitValue would spoil the sum.
    for (char c : digits)
        value = std::min<uint64_t>(value * base + DigitValue(c, base), kUnsigned32Max);
    return static_cast<double>(value);
}

// Decimal digits with an optional point, read as the nearest double. A value too large for a
// double gives infinity and one too small gives 0, as the C library's conversion does.
double DecimalValue(std::string_view text) {
    double value = 0.0;
    auto [end, error] =
        compat::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
    (void)end;
    // The range error is the same for both directions, so the integer part decides: a nonzero
    // digit before the point means too large, while a text like "0.00...01" has none and becomes
    // 0.
    if (error == std::errc::result_out_of_range) {
        std::string_view whole = text.substr(0, text.find('.'));
        bool large = whole.find_first_not_of('0') != std::string_view::npos;
        return large ? std::numeric_limits<double>::infinity() : 0.0;
    }
    return error == std::errc{} ? value : 0.0;
}

void TrimFraction(std::string& text) {
    // Without a point the trailing zeros are significant: "100" must not shrink to "1".
    if (text.find('.') == std::string::npos)
        return;
    while (!text.empty() && text.back() == '0')
        text.pop_back();
    if (!text.empty() && text.back() == '.')
        text.pop_back();
}

// x with `decimals` fractional digits, as "%.Nf" writes it in the C locale ("%+.Nf" when
// forceSign is set), trailing zeros and point removed.
std::string FixedText(double x, int32_t decimals, bool forceSign) {
    decimals = std::clamp(decimals, 0, kMaxDecimals);
    std::string text(static_cast<std::size_t>(kFixedTextRoom + decimals), '\0');
    // Index 0 is reserved for a plus sign and the number is written from index 1. A negative
    // number brings its own "-", so the reserved character is then erased, as it is when no sign
    // is forced.
    char* first = text.data() + 1;
    auto result =
        compat::to_chars(first, text.data() + text.size(), x, std::chars_format::fixed, decimals);
    text.resize(static_cast<std::size_t>(result.ptr - text.data()));
    if (forceSign && *first != '-')
        text[0] = '+';
    else
        text.erase(0, 1);
    TrimFraction(text);
    return text;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Literals

double ParseNumberLiteral(std::string_view text, bool& ok) {
    ok = false;
    std::size_t pos = 0;
    int minusCount = 0;
    // Signs and blanks may be mixed: "- -5" counts two minuses and gives 5, "-+5" counts one and
    // gives -5.
    while (pos < text.size() && (text[pos] == '+' || text[pos] == '-' || text[pos] == ' ')) {
        minusCount += text[pos] == '-';
        ++pos;
    }
    // The token has to start with a digit, so ".5" is refused while "0.5" and "5." are read.
    if (pos == text.size() || !IsDigit(text[pos]))
        return 0.0;
    const std::size_t tokenBegin = pos;
    int32_t dotCount = 0;
    while (pos < text.size() && IsTokenChar(text[pos])) {
        dotCount += text[pos] == '.';
        ++pos;
    }
    if (dotCount >= 2)
        return 0.0;
    const std::string_view token = text.substr(tokenBegin, pos - tokenBegin);
    if (text.find_first_not_of(' ', pos) != std::string_view::npos)
        return 0.0;
    const double value = ConvertDigits(token, dotCount, ok);
    if (!ok)
        return 0.0;
    return minusCount % 2 == 1 ? -value : value;
}

double ConvertDigits(std::string_view token, int32_t dotCount, bool& ok) {
    ok = false;
    // "0x" alone or "0x1.5" does not qualify here and falls through to the decimal route, where
    // the letter makes it fail.
    if (token.size() >= 3 && dotCount == 0 && HasPrefix(token)) {
        const int base = PrefixBase(token[1]);
        const std::string_view digits = token.substr(2);
        if (!AllDigitsOfBase(digits, base))
            return 0.0;
        ok = true;
        return UnsignedValue(digits, base);
    }
    // The decimal part ends at the first character that is neither digit nor point. Only blanks
    // may follow, so "12ab" leaves ok false.
    const std::size_t numberEnd = token.find_first_not_of("0123456789.");
    const std::string_view number = token.substr(0, numberEnd);
    if (numberEnd != std::string_view::npos &&
        token.find_first_not_of(' ', numberEnd) != std::string_view::npos)
        return 0.0;
    ok = true;
    return DecimalValue(number);
}

bool IsNumberLiteral(std::string_view text) {
    if (text.empty())
        return false;
    // A prefix settles the matter: "0b12" is refused here and not tried as a decimal. Signs and
    // blanks are refused too, unlike in ParseNumberLiteral.
    if (HasPrefix(text))
        return text.size() >= 3 && AllDigitsOfBase(text.substr(2), PrefixBase(text[1]));
    if (text.find_first_not_of("0123456789.") != std::string_view::npos)
        return false;
    return std::count(text.begin(), text.end(), '.') < 2;
}

// ---------------------------------------------------------------------------------------------
// Writing numbers

std::string FullPrecisionText(double x) {
    return FixedText(x, 32, false);
}

bool ReplaceWithNumber(CTextBuffer& text, int32_t begin, int32_t end, double x) {
    if (!std::isfinite(x))
        return false;
    return text.Replace(begin, end, FullPrecisionText(x));
}

std::string FormatNumber(double x, const CalcSettings& settings) {
    const bool showSign = settings.showSign;
    const char* zero = showSign ? "+0" : "0";
    if (x == 0.0 || std::isnan(x))
        return zero;
    std::string text = FixedText(x, settings.floatPrecision, showSign);
    // Rounding can leave a bare sign: -0.001 with two decimals is written "-0.00" and trimmed to
    // "-0".
    return text == "-0" ? zero : text;
}

std::string FormatSigned(double x, int32_t precision) {
    if (x == 0.0)
        return "+0";
    return FixedText(x, precision, true);
}

std::string FractionText(double x, int32_t precision) {
    return FixedText(x, precision, false);
}

// ---------------------------------------------------------------------------------------------
// Rounding, reduction and integer tests

int32_t RoundToInt(double x) {
    constexpr int64_t kLowest = std::numeric_limits<int32_t>::min();
    constexpr int64_t kHighest = std::numeric_limits<int32_t>::max();
    // Only a value strictly between -2^31 - 1 and 2^31 truncates to a 32-bit integer.
    if (!(x > -2147483649.0 && x < 2147483648.0))
        return static_cast<int32_t>(kLowest);
    // The cast truncates toward zero, and the remaining fraction decides the step: 2.5 leaves
    // exactly 0.5 and stays 2, 2.75 becomes 3, -2.75 becomes -3.
    int64_t whole = static_cast<int32_t>(x);
    const double fraction = x - static_cast<double>(whole);
    if (fraction > 0.5)
        ++whole;
    else if (fraction < -0.5)
        --whole;
    // The step above can leave the 32-bit range, as 2147483647.75 does by reaching 2147483648; the
    // 64-bit whole holds that value so it can be caught here.
    if (whole < kLowest || whole > kHighest)
        return static_cast<int32_t>(kLowest);
    return static_cast<int32_t>(whole);
}

void ReduceBelow(double base, double& x) {
    double removed = 0.0;
    SplitBelow(base, x, removed);
}

void SplitBelow(double base, double& x, double& removed) {
    const double before = x;
    // With base 360, x = 725 divides to about 2.014, whose fraction times 360 gives about 5, and
    // removed becomes about 720. If the condition fails, x is kept and removed is 0 for finite x.
    if (x >= base && base > 0.0 && x >= 0.0) {
        double whole = 0.0;
        x = std::modf(x / base, &whole) * base;
    }
    removed = before - x;
}

void ReduceAbove(double base, double& x) {
    double removed = 0.0;
    SplitAbove(base, x, removed);
}

void SplitAbove(double base, double& x, double& removed) {
    const double before = x;
    // With base -360, x = -725 becomes about -5. x = -720 is a whole multiple and becomes -360,
    // not 0, so removed is -360.
    if (x < base) {
        double whole = 0.0;
        const double fraction = std::modf(x / base, &whole);
        x = fraction == 0.0 ? base : fraction * base;
    }
    removed = before - x;
}

bool IsWhole(double x) {
    double whole = 0.0;
    // modf gives an infinity a zero fraction, so infinities count as whole, while a NaN does not.
    // IsWholeInRange shuts infinities out by its bounds; IsWholeNonNegative lets positive infinity
    // through.
    return std::modf(x, &whole) == 0.0;
}

bool IsWholeNonNegative(double x, bool atLeastOne) {
    return IsWhole(x) && x >= 0.0 && (!atLeastOne || x >= 1.0);
}

bool IsWholeInRange(double x, int32_t lo, int32_t hi) {
    return IsWhole(x) && x >= lo && x <= hi;
}

char DigitChar(int32_t digit) {
    if (digit >= 0 && digit <= 9)
        return static_cast<char>('0' + digit);
    if (digit >= 10 && digit <= 15)
        return static_cast<char>('A' + digit - 10);
    return '0';
}
