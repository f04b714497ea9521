#pragma once

// The few C++ library pieces that not every standard library we build with offers: floating-point
// std::to_chars and std::from_chars, std::make_unique_for_overwrite and std::bit_cast. Where the
// library has them, the names below are the library's own; otherwise (the C++ library of the
// WebAssembly build) each has one fallback, the conversions over the C library's, which are
// locale-free there and correctly rounded, so both builds give the same bytes. A translation unit
// that defines QUANTORA_COMPAT_FALLBACKS before the include gets the fallbacks in compat::fallback
// as well, so that a test can hold them against the library's own.

#include <charconv>
#include <cstring>
#include <memory>
#include <system_error>
#include <version>

#if !defined(__cpp_lib_to_chars) || !defined(__cpp_lib_smart_ptr_for_overwrite) ||                 \
    defined(QUANTORA_COMPAT_FALLBACKS)
#define QUANTORA_COMPAT_NEEDS_FALLBACKS 1
#endif

#if defined(QUANTORA_COMPAT_NEEDS_FALLBACKS)
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <type_traits>

namespace compat::fallback {

namespace detail {

inline std::to_chars_result CopyOut(char* first, char* last, const std::string& text) {
    if (text.size() > static_cast<std::size_t>(last - first))
        return {last, std::errc::value_too_large};
    std::memcpy(first, text.data(), text.size());
    return {first + text.size(), std::errc{}};
}

inline std::string Printed(const char* format, int precision, double value) {
    const int length = std::snprintf(nullptr, 0, format, precision, value);
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    std::snprintf(text.data(), text.size(), format, precision, value);
    text.resize(static_cast<std::size_t>(length));
    return text;
}

// The digits of |value| (no trailing zeros) and the decimal exponent of the first one.
struct Decimal {
    std::string digits;
    int exponent = 0;
};

inline Decimal ScientificDigits(double magnitude, int count) {
    const std::string text = Printed("%.*e", count - 1, magnitude);
    const std::size_t e = text.find('e');
    Decimal decimal;
    for (std::size_t i = 0; i < e; ++i) {
        if (text[i] != '.')
            decimal.digits += text[i];
    }
    decimal.exponent = std::atoi(text.c_str() + e + 1);
    return decimal;
}

inline double ValueOf(const Decimal& decimal) {
    const std::string text =
        decimal.digits + "e" +
        std::to_string(decimal.exponent - static_cast<int>(decimal.digits.size()) + 1);
    return std::strtod(text.c_str(), nullptr);
}

// One unit more or less in the last digit of a decimal of `count` digits.
inline Decimal Neighbour(const Decimal& decimal, int step) {
    uint64_t units = std::strtoull(decimal.digits.c_str(), nullptr, 10);
    units = step > 0 ? units + 1 : units - 1;
    Decimal next{std::to_string(units), decimal.exponent};
    next.exponent += static_cast<int>(next.digits.size()) - static_cast<int>(decimal.digits.size());
    return next;
}

inline void TrimZeros(Decimal& decimal) {
    while (decimal.digits.size() > 1 && decimal.digits.back() == '0')
        decimal.digits.pop_back();
}

// The fewest digits that read back as `magnitude`; among equally short ones the nearest. The
// nearest decimal of a length may miss while one a unit away still reads back: just above a power
// of two the gap below is half the gap above.
inline Decimal ShortestDigits(double magnitude) {
    for (int count = 1; count < 17; ++count) {
        Decimal nearest = ScientificDigits(magnitude, count);
        if (ValueOf(nearest) == magnitude) {
            TrimZeros(nearest);
            return nearest;
        }
        for (int step : {1, -1}) {
            Decimal other = Neighbour(nearest, step);
            if (other.digits != "0" && ValueOf(other) == magnitude) {
                TrimZeros(other);
                return other;
            }
        }
    }
    Decimal decimal = ScientificDigits(magnitude, 17);
    TrimZeros(decimal);
    return decimal;
}

inline std::string ScientificText(const Decimal& decimal) {
    std::string text = decimal.digits.substr(0, 1);
    if (decimal.digits.size() > 1)
        text += "." + decimal.digits.substr(1);
    const int exponent = decimal.exponent < 0 ? -decimal.exponent : decimal.exponent;
    text += decimal.exponent < 0 ? "e-" : "e+";
    if (exponent < 10)
        text += '0';
    return text + std::to_string(exponent);
}

inline std::string FixedText(const Decimal& decimal, double magnitude) {
    const int count = static_cast<int>(decimal.digits.size());
    if (decimal.exponent >= count - 1) // an integer: written exactly, not padded with zeros
        return Printed("%.*f", 0, magnitude);
    if (decimal.exponent >= 0)
        return decimal.digits.substr(0, static_cast<std::size_t>(decimal.exponent) + 1) + "." +
               decimal.digits.substr(static_cast<std::size_t>(decimal.exponent) + 1);
    return "0." + std::string(static_cast<std::size_t>(-decimal.exponent - 1), '0') +
           decimal.digits;
}

} // namespace detail

// The shortest text that reads back as value, in fixed or scientific style, whichever is
// shorter (fixed on a tie).
inline std::to_chars_result to_chars(char* first, char* last, double value) {
    if (!std::isfinite(value) || value == 0)
        return detail::CopyOut(first, last, detail::Printed("%.*g", 1, value));
    const double magnitude = std::fabs(value);
    const detail::Decimal decimal = detail::ShortestDigits(magnitude);
    const std::string fixed = detail::FixedText(decimal, magnitude);
    const std::string scientific = detail::ScientificText(decimal);
    const std::string sign = value < 0 ? "-" : "";
    return detail::CopyOut(first, last,
                           sign + (fixed.size() <= scientific.size() ? fixed : scientific));
}

// `precision` decimals in fixed style, as "%.*f" writes them.
inline std::to_chars_result to_chars(char* first, char* last, double value,
                                     std::chars_format format, int precision) {
    if (format != std::chars_format::fixed)
        return {last, std::errc::invalid_argument};
    return detail::CopyOut(first, last, detail::Printed("%.*f", precision, value));
}

namespace detail {

// The length of `word` at the start of [first, last), compared without case; 0 when it is not
// there.
inline std::size_t WordAt(const char* first, const char* last, const char* word) {
    const std::size_t length = std::strlen(word);
    if (static_cast<std::size_t>(last - first) < length)
        return 0;
    for (std::size_t i = 0; i < length; ++i) {
        if ((first[i] | 0x20) != word[i])
            return 0;
    }
    return length;
}

// "inf", "infinity" or "nan" with an optional "(...)", as the library reads them.
inline std::from_chars_result NonFinite(const char* first, const char* last, bool negative,
                                        double& value) {
    std::size_t length = WordAt(first, last, "infinity");
    if (length == 0)
        length = WordAt(first, last, "inf");
    if (length != 0) {
        value = negative ? -HUGE_VAL : HUGE_VAL;
        return {first + length, std::errc{}};
    }
    if (!WordAt(first, last, "nan"))
        return {nullptr, std::errc::invalid_argument};
    const char* end = first + 3;
    if (end != last && *end == '(') {
        const char* close = end + 1;
        while (close != last && (std::isalnum(static_cast<unsigned char>(*close)) || *close == '_'))
            ++close;
        if (close != last && *close == ')')
            end = close + 1;
    }
    value = negative ? -std::nan("") : std::nan("");
    return {end, std::errc{}};
}

} // namespace detail

// A fixed-style decimal: an optional minus, digits, an optional point and digits, no exponent and
// no hexadecimal; or an infinity or not-a-number word. A value beyond the range of doubles is
// result_out_of_range.
inline std::from_chars_result from_chars(const char* first, const char* last, double& value,
                                         std::chars_format format) {
    if (format != std::chars_format::fixed)
        return {first, std::errc::invalid_argument};
    const char* end = first;
    if (end != last && *end == '-')
        ++end;
    if (const std::from_chars_result word = detail::NonFinite(end, last, end != first, value);
        word.ptr != nullptr)
        return word;
    bool anyDigit = false;
    bool nonZero = false;
    bool point = false;
    for (; end != last; ++end) {
        if (*end >= '0' && *end <= '9') {
            anyDigit = true;
            nonZero = nonZero || *end != '0';
        } else if (*end == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (!anyDigit)
        return {first, std::errc::invalid_argument};
    const std::string text(first, end);
    const double parsed = std::strtod(text.c_str(), nullptr);
    if (std::isinf(parsed) || (parsed == 0 && nonZero))
        return {end, std::errc::result_out_of_range};
    value = parsed;
    return {end, std::errc{}};
}

// An array whose elements are left uninitialised, as the library's own would leave them.
template <class T>
requires std::is_unbounded_array_v<T> std::unique_ptr<T>
make_unique_for_overwrite(std::size_t count) {
    return std::unique_ptr<T>(new std::remove_extent_t<T>[count]);
}

} // namespace compat::fallback

#endif

namespace compat {

#if defined(__cpp_lib_to_chars)
using std::from_chars;
using std::to_chars;
#else
using fallback::from_chars;
using fallback::to_chars;
#endif

#if defined(__cpp_lib_smart_ptr_for_overwrite)
using std::make_unique_for_overwrite;
#else
using fallback::make_unique_for_overwrite;
#endif

#if defined(__cpp_lib_bit_cast)
using std::bit_cast;
#else
// The bits of one trivially copyable value as another of the same size.
template <class To, class From> To bit_cast(const From& from) noexcept {
    static_assert(sizeof(To) == sizeof(From), "bit_cast needs types of one size");
    To to;
    std::memcpy(&to, &from, sizeof to);
    return to;
}
#endif

} // namespace compat
