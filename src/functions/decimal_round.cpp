#include "functions/decimal_round.h"

#include <charconv>
#include <cmath>
#include <string>

#include "compat/std_compat.h"

namespace {

// Enough fractional digits for the exact value of every double (the smallest needs 1074).
constexpr int kExactDigits = 1100;
// Places beyond the exact digits change nothing.
constexpr int kMaxDigits = kExactDigits - 1;

// Adds one unit in the last place of a decimal text of digits and at most one point.
void IncrementLastDigit(std::string& text) {
    for (size_t i = text.size(); i-- > 0;) {
        if (text[i] == '.')
            continue;
        if (text[i] != '9') {
            ++text[i];
            return;
        }
        text[i] = '0';
    }
    text.insert(text.begin(), '1');
}

} // namespace

double RoundHalfAwayFromZero(double x, int digits) {
    if (!std::isfinite(x) || digits > kMaxDigits)
        return x;
    if (digits < 0)
        digits = 0;
    // the exact decimal expansion of |x|, written without any locale
    char buffer[400 + kExactDigits];
    const std::to_chars_result written = compat::to_chars(
        buffer, buffer + sizeof buffer, std::fabs(x), std::chars_format::fixed, kExactDigits);
    std::string text(buffer, written.ptr);
    const size_t point = text.find('.');
    const size_t cut = point + 1 + static_cast<size_t>(digits);
    const bool up = text[cut] >= '5';
    text.resize(digits == 0 ? point : cut);
    if (up)
        IncrementLastDigit(text);
    double magnitude = 0.0;
    compat::from_chars(text.data(), text.data() + text.size(), magnitude, std::chars_format::fixed);
    return x < 0 ? -magnitude : magnitude;
}
