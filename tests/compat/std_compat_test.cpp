// The fallbacks of the compatibility header against the library's own conversions: the build that
// uses them must give the same bytes as this one.

#define QUANTORA_COMPAT_FALLBACKS 1
#include "compat/std_compat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

// The text is cut at written.ptr, since std::to_chars writes no terminating NUL. 64 bytes are
// ample: the shortest form of a double takes at most 24 characters, as in
// -2.2250738585072014e-308.
std::string Shortest(double x, bool fallback) {
    char text[64];
    const std::to_chars_result written = fallback ? compat::fallback::to_chars(text, text + 64, x)
                                                  : std::to_chars(text, text + 64, x);
    return std::string(text, written.ptr);
}

std::string Fixed(double x, int decimals, bool fallback) {
    std::string text(1200, '\0');
    char* end = text.data() + text.size();
    const std::to_chars_result written =
        fallback
            ? compat::fallback::to_chars(text.data(), end, x, std::chars_format::fixed, decimals)
            : std::to_chars(text.data(), end, x, std::chars_format::fixed, decimals);
    return std::string(text.data(), written.ptr);
}

// clang-format off
std::vector<double> EdgeValues() {
    constexpr double kLowest = std::numeric_limits<double>::denorm_min();
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    const double quietNan = std::nan("");
    // Some literals matter for how they round: 9007199254740993.0 is 2^53 + 1, which no double
    // holds, so it becomes 9007199254740992. The negated zero, infinity and NaN are here because
    // the sign has to show in the text as well.
    return {0.0, -0.0, 1.0, -1.0, 0.1, 1.0 / 3, 2.0 / 3, 100, 1e15, 1e16, 1.5e16, 1e21, 1e22, 1e23,
            123456789012345678901.0, 9007199254740993.0, 72057594037927936.0, 2e-7, 0.001, 1e-5,
            5e-324, kLowest * 3, std::numeric_limits<double>::min(),
            std::numeric_limits<double>::max(), std::ldexp(1.0, 1000), std::ldexp(1.0, -1000),
            std::ldexp(1.0, 60), 4.35, 2.5, -0.125, kInfinity, -kInfinity, quietNan, -quietNan};
}
// clang-format on

// Bit patterns spread over every exponent, and whole powers of two, where the decimal gap below a
// value is half the gap above it.
std::vector<double> SpreadValues() {
    std::vector<double> values;
    // The seed is fixed and the generator's sequence is laid down by the standard, so a failing
    // value comes back on the next run.
    std::mt19937_64 random(20261218);
    for (int i = 0; i < 20000; ++i) {
        uint64_t bits = random();
        double x;
        std::memcpy(&x, &bits, sizeof x);
        // Infinities and NaNs share the all-ones exponent and are dropped here, about one pattern
        // in 2048; EdgeValues supplies them instead.
        if (std::isfinite(x))
            values.push_back(x);
    }
    // Both ends are included: 2^-1074 is the smallest subnormal and 2^1023 the largest power of
    // two a double holds.
    for (int e = -1074; e <= 1023; ++e)
        values.push_back(std::ldexp(1.0, e));
    for (int i = 0; i < 2000; ++i)
        values.push_back(static_cast<double>(random() % 1000000) / 1000.0);
    return values;
}

TEST(StdCompat, ShortestTextMatchesTheLibrary) {
    for (double x : EdgeValues())
        EXPECT_EQ(Shortest(x, true), Shortest(x, false)) << x;
    // ASSERT stops at the first mismatch, where EXPECT could print a failure for each of some
    // 24000 values.
    for (double x : SpreadValues())
        ASSERT_EQ(Shortest(x, true), Shortest(x, false)) << x;
}

TEST(StdCompat, FixedTextMatchesTheLibrary) {
    for (double x : EdgeValues()) {
        // 1074 decimals are what the smallest subnormal needs to be written out exactly.
        for (int decimals : {0, 1, 2, 5, 17, 32, 340, 1074})
            EXPECT_EQ(Fixed(x, decimals, true), Fixed(x, decimals, false)) << x << " " << decimals;
    }
    for (double x : SpreadValues())
        ASSERT_EQ(Fixed(x, 20, true), Fixed(x, 20, false)) << x;
}

TEST(StdCompat, FixedTextThatDoesNotFitIsRefused) {
    char text[4];
    // 12345 needs five characters and the buffer has four, so both overloads must report the
    // error.
    EXPECT_EQ(compat::fallback::to_chars(text, text + 4, 12345.0, std::chars_format::fixed, 0).ec,
              std::errc::value_too_large);
    EXPECT_EQ(compat::fallback::to_chars(text, text + 4, 12345.0).ec, std::errc::value_too_large);
}

TEST(StdCompat, FixedReadingMatchesTheLibrary) {
    const std::string huge = "1" + std::string(400, '0');
    const std::string tiny = "0." + std::string(400, '0') + "1";
    // This is 5e-321, still above the smallest subnormal of about 4.9e-324, while the 1e-401 of
    // `tiny` lies below all doubles.
    const std::string subnormal = "0." + std::string(320, '0') + "5";
    // clang-format off
    const std::vector<std::string> texts = {
        "0", "12", "12.5", "-3.25", ".5", "5.", "007.100", "1e5", "0x1F", "inf", "-Infinity",
        "nan", "nan(12)", "+1", "", ".", "-", "1.2.3", "0.1", "3.14159265358979323846264", huge,
        tiny, subnormal, "9007199254740993", "2.2250738585072011e-308"};
    // clang-format on
    for (const std::string& text : texts) {
        double mine = -7;
        double theirs = -7;
        const char* first = text.data();
        const char* last = first + text.size();
        const auto a = compat::fallback::from_chars(first, last, mine, std::chars_format::fixed);
        const auto b = std::from_chars(first, last, theirs, std::chars_format::fixed);
        EXPECT_EQ(a.ec, b.ec) << text;
        // The stopping place counts too: in the fixed format "1e5" is read as 1 and leaves the
        // pointer at offset 1, before the exponent.
        EXPECT_EQ(a.ptr - first, b.ptr - first) << text;
        if (a.ec == std::errc{}) {
            // Comparing bytes tells -0.0 from 0.0 and lets a NaN equal itself, neither of which ==
            // would do.
            EXPECT_EQ(std::memcmp(&mine, &theirs, sizeof mine), 0) << text;
        }
    }
}

TEST(StdCompat, OverwriteArrayHoldsItsLength) {
    auto block = compat::fallback::make_unique_for_overwrite<char[]>(5);
    std::memcpy(block.get(), "abcd", 5);
    EXPECT_STREQ(block.get(), "abcd");
}

} // namespace
