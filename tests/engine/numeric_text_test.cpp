/*
 * Checks the conversions between text and double in both directions, and the small helpers for
 * rounding, reduction and whole numbers. Most tests run a table and compare exactly, without a
 * tolerance, so a change in the last digit shows. Two tests draw random values from fixed seeds
 * and take strtod and snprintf of the C library as the reference. Another repeats a few
 * conversions under a locale with a decimal comma, because the texts must keep the point there.
 */
#include "engine/numeric_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>

#include "engine/comma_locale.h"
#include "lang/calc_settings.h"
#include "lang/text_buffer.h"

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
// NaN is unequal to itself, so it serves only as input here and never as an expected value.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// RoundToInt returns this both for a true -2147483648 and for values it cannot represent, so the
// result alone does not tell the two apart.
constexpr int32_t kLowest = std::numeric_limits<int32_t>::min();

struct LiteralCase {
    const char* text;
    bool ok;
    double value;
};

// The prefix letter sets the base: b is 2, q is 4, o is 8, u is 10, h and x are 16, so 0q33 is 3 *
// 4 + 3 = 15. Prefix letters must be lower case, though hexadecimal digits may be either. Prefixed
// values stop at 4294967295 instead of wrapping. Signs may repeat and each minus flips the result,
// so +-+5 is -5. Leading zeros alone do not mean octal: 007 is 7.
const LiteralCase kLiteralCases[] = {
    {"0b101", true, 5},
    {"0q33", true, 15},
    {"0o17", true, 15},
    {"0u42", true, 42},
    {"0x1F", true, 31},
    {"0h1f", true, 31},
    {"0xFFFFFFFF", true, 4294967295.0},
    {"0xFFFFFFFFF", true, 4294967295.0},
    {"0u99999999999999999999999", true, 4294967295.0},
    {"0b0", true, 0},
    {"42", true, 42},
    {"12.5", true, 12.5},
    {"1.", true, 1},
    {"007", true, 7},
    {"0", true, 0},
    {"0.1", true, 0.1},
    {"-5", true, -5},
    {"--5", true, 5},
    {"+-+5", true, -5},
    {" - 0x10  ", true, -16},
    {"3   ", true, 3},
    {"0b", false, 0},
    {"0b2", false, 0},
    {"0q4", false, 0},
    {"0o8", false, 0},
    {"0uA", false, 0},
    {"0xG", false, 0},
    {"0X1F", false, 0},
    {"0B1", false, 0},
    {"0d5", false, 0},
    {"0x1.5", false, 0},
    {"1e5", false, 0},
    {"1.2.3", false, 0},
    {"1_000", false, 0},
    {"2x", false, 0},
    {".5", false, 0},
    {"", false, 0},
    {"-", false, 0},
    {"   ", false, 0},
    {"x1", false, 0},
    {"5 6", false, 0},
    {"5)", false, 0},
};

TEST(ParseNumberLiteral, ReadsEveryFormOfTheLiteralTable) {
    for (const LiteralCase& c : kLiteralCases) {
        // Starting from the opposite of the expected answer exposes a call that leaves ok unset.
        bool ok = !c.ok;
        double value = ParseNumberLiteral(c.text, ok);
        EXPECT_EQ(ok, c.ok) << '"' << c.text << '"';
        EXPECT_EQ(value, c.value) << '"' << c.text << '"';
    }
}

TEST(ParseNumberLiteral, ReadsOnlyInsideTheRange) {
    std::string text = "12;34";
    bool ok = false;
    // The view ends before the semicolon but no terminator stands there, so the parser must stop
    // by length.
    EXPECT_EQ(ParseNumberLiteral(std::string_view(text).substr(0, 2), ok), 12);
    EXPECT_TRUE(ok);
}

TEST(ParseNumberLiteral, DecimalsAreTheNearestDouble) {
    // Compared with the C library's conversion, which this process runs in the C locale.
    std::mt19937_64 random(7);
    for (int i = 0; i < 2000; ++i) {
        std::string text = std::to_string(random() % 100000000);
        text += '.';
        // With up to 24 decimals the text has far more digits than a double can hold, so simply
        // adding up digits would sometimes miss the nearest double. Zero decimals leave a bare
        // trailing point, which is valid too.
        int decimals = static_cast<int>(random() % 25);
        for (int d = 0; d < decimals; ++d)
            text += static_cast<char>('0' + random() % 10);
        bool ok = false;
        EXPECT_EQ(ParseNumberLiteral(text, ok), std::strtod(text.c_str(), nullptr)) << text;
        EXPECT_TRUE(ok);
    }
}

TEST(ParseNumberLiteral, OutOfRangeDecimalsGiveInfinityOrZero) {
    bool ok = false;
    // Overflow still counts as a valid literal: ok stays true, so a caller that needs a finite
    // number must test the value itself.
    EXPECT_EQ(ParseNumberLiteral("1" + std::string(400, '0'), ok), kInf);
    EXPECT_TRUE(ok);
    EXPECT_EQ(ParseNumberLiteral("0." + std::string(400, '0') + "1", ok), 0.0);
    EXPECT_TRUE(ok);
    // This is 1e-310, below the smallest normal double but still representable with fewer bits, so
    // it must not become zero.
    std::string subnormal = "0." + std::string(309, '0') + "1";
    EXPECT_EQ(ParseNumberLiteral(subnormal, ok), std::strtod(subnormal.c_str(), nullptr));
}

TEST(ConvertDigits, AcceptsTrailingBlanksAfterDecimals) {
    bool ok = false;
    EXPECT_EQ(ConvertDigits("25  ", 0, ok), 25);
    EXPECT_TRUE(ok);
    // Blanks may follow the digits but not split them. The ok left true by the call above must be
    // cleared here.
    EXPECT_EQ(ConvertDigits("2 5", 0, ok), 0);
    EXPECT_FALSE(ok);
    // A prefix is only a prefix without a point.
    EXPECT_EQ(ConvertDigits("0x1", 1, ok), 0);
    EXPECT_FALSE(ok);
}

TEST(IsNumberLiteral, AcceptsLiteralsAndRejectsTheRest) {
    struct Case {
        const char* text;
        bool expected;
    };
    // This test is not the same as what ParseNumberLiteral accepts: a sign is no part of the
    // literal here, so -1 is refused, and a lone point passes.
    const Case cases[] = {
        {"0x1F", true}, {"12.5", true}, {".", true},      {"0b1", true}, {"007", true},
        {"1.", true},   {"0x", false},  {"1.2.3", false}, {"", false},   {"0x1G", false},
        {"0X1", false}, {"0d5", false}, {"1e5", false},   {"-1", false}, {"0q4", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsNumberLiteral(c.text), c.expected) << '"' << c.text << '"';
}

TEST(ReplaceWithNumber, WritesFullPrecisionTrimmed) {
    struct Case {
        double x;
        const char* expected;
    };
    // Up to 32 decimals are written, then trailing zeros and a bare point are cut. A value too
    // small for them, such as 1e-40, becomes 0, and a negative one keeps its sign as -0.
    const Case cases[] = {
        {3, "a3b"},
        {0.25, "a0.25b"},
        {-1.5, "a-1.5b"},
        {100, "a100b"},
        {0.1, "a0.10000000000000000555111512312578b"},
        {1.0 / 3, "a0.33333333333333331482961625624739b"},
        {1e20, "a100000000000000000000b"},
        {1e-40, "a0b"},
        {-1e-40, "a-0b"},
    };
    for (const Case& c : cases) {
        CTextBuffer text("a<pi>b");
        // The range is half open: 1 to 5 covers the four characters of <pi> and leaves a and b
        // standing.
        EXPECT_TRUE(ReplaceWithNumber(text, 1, 5, c.x));
        EXPECT_EQ(text.View(), c.expected);
    }
}

TEST(ReplaceWithNumber, RefusesNonFiniteValues) {
    for (double x : {kInf, -kInf, kNaN}) {
        CTextBuffer text("e+1");
        // On refusal the text stays as it was, so the return value is the only sign that nothing
        // was replaced.
        EXPECT_FALSE(ReplaceWithNumber(text, 0, 1, x));
        EXPECT_EQ(text.View(), "e+1");
    }
}

TEST(ReplaceWithNumber, WritesTheLargestDouble) {
    CTextBuffer text("x");
    ASSERT_TRUE(ReplaceWithNumber(text, 0, 1, std::numeric_limits<double>::max()));
    // The largest double is about 1.8e308, which takes 309 digits before the point, so one
    // character grows into 309.
    EXPECT_EQ(text.Length(), 309);
    EXPECT_EQ(text.View().substr(0, 6), "179769");
}

struct FormatCase {
    double x;
    int32_t precision;
    bool showSign;
    const char* expected;
};

// Rounding works on the stored binary value. The exact ties 0.125 and 2.5 go to the even digit,
// giving 0.12 and 2, while -1.005 is stored slightly nearer to zero and gives -1. Whatever rounds
// to zero loses its minus sign, NaN is shown as zero, infinities stay visible, and a negative
// precision acts as 0.
const FormatCase kFormatCases[] = {
    {3.14159, 2, false, "3.14"},
    {2.5, 2, false, "2.5"},
    {100, 2, false, "100"},
    {-0.001, 2, false, "0"},
    {0, 2, false, "0"},
    {-0.0, 2, false, "0"},
    {kNaN, 2, false, "0"},
    {2.5, 2, true, "+2.5"},
    {-0.001, 2, true, "+0"},
    {0.001, 2, true, "+0"},
    {0, 2, true, "+0"},
    {kNaN, 2, true, "+0"},
    {-2.5, 2, true, "-2.5"},
    {100, 0, false, "100"},
    {2.7, 0, false, "3"},
    {2.5, 0, false, "2"},
    {0.125, 2, false, "0.12"},
    {-1.005, 2, false, "-1"},
    {1e21, 3, false, "1000000000000000000000"},
    {0.1, 32, false, "0.10000000000000000555111512312578"},
    {kInf, 2, true, "+inf"},
    {-kInf, 2, false, "-inf"},
    {1.75, -3, false, "2"},
};

TEST(FormatNumber, FollowsPrecisionAndSign) {
    for (const FormatCase& c : kFormatCases) {
        CalcSettings settings;
        settings.floatPrecision = c.precision;
        settings.showSign = c.showSign;
        EXPECT_EQ(FormatNumber(c.x, settings), c.expected)
            << c.x << " precision " << c.precision << " sign " << c.showSign;
    }
}

TEST(FormatNumber, MatchesCFormattingForManyValues) {
    std::mt19937_64 random(11);
    std::uniform_real_distribution<double> mantissa(-1.0, 1.0);
    for (int i = 0; i < 3000; ++i) {
        // The exponent runs from -60 to 59, so the values reach from far below the last shown
        // decimal up to 18 digits before the point.
        double x = std::ldexp(mantissa(random), static_cast<int>(random() % 120) - 60);
        int32_t precision = static_cast<int32_t>(random() % 33);
        char text[512];
        std::snprintf(text, sizeof text, "%+.*f", precision, x);
        std::string expected = text;
        // Precision 0 writes no point, and trimming zeros then would turn 100 into 1.
        if (expected.find('.') != std::string::npos) {
            expected.erase(expected.find_last_not_of('0') + 1);
            if (expected.back() == '.')
                expected.pop_back();
        }
        // snprintf keeps the minus of a value that rounds to zero, FormatNumber does not.
        if (expected == "-0")
            expected = "+0";
        // showSign keeps its default, which must be on to match the plus sign in the reference.
        CalcSettings settings;
        settings.floatPrecision = precision;
        ASSERT_EQ(FormatNumber(x, settings), expected) << x << " precision " << precision;
    }
}

TEST(FormatSigned, AlwaysShowsTheSign) {
    struct Case {
        double x;
        int32_t precision;
        const char* expected;
    };
    // Unlike FormatNumber, this keeps the minus of a negative value that rounds to zero: -0.001
    // gives -0. Only a true zero, of either sign, gives +0.
    const Case cases[] = {
        {0, 2, "+0"},      {-0.0, 2, "+0"},  {1.5, 2, "+1.5"}, {-1.25, 1, "-1.2"},
        {-0.001, 2, "-0"}, {0.001, 2, "+0"}, {10, 0, "+10"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatSigned(c.x, c.precision), c.expected) << c.x;
}

TEST(NumberText, IgnoresADecimalCommaLocale) {
    ScopedCommaLocale locale;
    // Without such a locale the checks below would pass and prove nothing.
    if (!locale.Available())
        GTEST_SKIP() << "no locale with a decimal comma";
    bool ok = false;
    // strtod follows the locale and would stop at the point here, returning 2.
    EXPECT_EQ(ParseNumberLiteral("2.5", ok), 2.5);
    EXPECT_TRUE(ok);
    EXPECT_EQ(ParseNumberLiteral("0.1", ok), 0.1);
    CalcSettings settings;
    // The default settings show two decimals and the sign.
    EXPECT_EQ(FormatNumber(3.14159, settings), "+3.14");
    EXPECT_EQ(FormatSigned(-1.5, 3), "-1.5");
    CTextBuffer text("pi");
    EXPECT_TRUE(ReplaceWithNumber(text, 0, 2, 0.25));
    EXPECT_EQ(text.View(), "0.25");
}

TEST(RoundToInt, RoundsTiesTowardZero) {
    struct Case {
        double x;
        int32_t expected;
    };
    // Only exact ties go toward zero, so 2.5 gives 2 but 2.6 gives 3. The range applies to the
    // rounded value: 2147483647.4 still fits because it rounds down to the largest integer.
    const Case cases[] = {
        {0.5, 0},
        {0.51, 1},
        {-0.51, -1},
        {2.5, 2},
        {-2.5, -2},
        {2.6, 3},
        {-2.6, -3},
        {-0.4, 0},
        {2147483647.0, 2147483647},
        {2147483647.4, 2147483647},
        {-2147483647.6, kLowest},
        {-2147483648.0, kLowest},
        {-2147483648.4, kLowest},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RoundToInt(c.x), c.expected) << c.x;
}

// Converting a double outside the range of int32_t, or a NaN, is undefined in C++, so these values
// must be caught before the cast.
TEST(RoundToInt, UnrepresentableValuesGiveTheLowestInteger) {
    // Includes values whose rounding, not their truncation, leaves the 32-bit range.
    for (double x : {2147483647.6, 2147483648.0, -2147483648.6, -2147483649.0, 1e300, -1e300, kInf,
                     -kInf, kNaN})
        EXPECT_EQ(RoundToInt(x), kLowest) << x;
}

TEST(Reduce, BelowTakesTheRemainderOfNonNegativeValues) {
    struct Case {
        double base;
        double x;
        double reduced;
    };
    // Only a positive base reduces, and only values that are not negative: 19 with base 8 gives 3,
    // while -3 stays. The last row needs more than 32 bits: 3 * 2^32 + 7 leaves 7.
    const Case cases[] = {
        {8, 19, 3}, {8, 5, 5},   {8, -3, -3},  {8, 16, 0},
        {8, 8, 0},  {0, 19, 19}, {-8, 19, 19}, {4294967296.0, 4294967296.0 * 3 + 7, 7},
    };
    for (const Case& c : cases) {
        double x = c.x;
        ReduceBelow(c.base, x);
        EXPECT_EQ(x, c.reduced) << c.base << ' ' << c.x;
        double split = c.x;
        // The start value -1 matches no expected part, so SplitBelow must write removed even when
        // nothing is taken off and it is 0.
        double removed = -1;
        SplitBelow(c.base, split, removed);
        EXPECT_EQ(split, c.reduced);
        EXPECT_EQ(removed, c.x - c.reduced);
    }
}

TEST(Reduce, AboveFoldsValuesBelowTheBase) {
    struct Case {
        double base;
        double x;
        double reduced;
    };
    // A multiple of the base folds onto the base and not onto zero: -16 with base -8 gives -8, and
    // 0 with base 8 gives 8.
    const Case cases[] = {
        {-8, -19, -3}, {-8, -16, -8}, {-8, -8, -8}, {-8, -3, -3}, {-8, 5, 5}, {8, 3, 3}, {8, 0, 8},
    };
    for (const Case& c : cases) {
        double x = c.x;
        ReduceAbove(c.base, x);
        EXPECT_EQ(x, c.reduced) << c.base << ' ' << c.x;
        double split = c.x;
        double removed = -1;
        SplitAbove(c.base, split, removed);
        EXPECT_EQ(split, c.reduced);
        // The removed part carries a sign: -19 splits into -3 and -16, and 0 with base 8 into 8
        // and -8.
        EXPECT_EQ(removed, c.x - c.reduced);
    }
}

TEST(IntegerTests, TellWholeNumbers) {
    EXPECT_TRUE(IsWhole(3));
    EXPECT_TRUE(IsWhole(-3));
    EXPECT_TRUE(IsWhole(0));
    EXPECT_FALSE(IsWhole(2.5));
    EXPECT_FALSE(IsWhole(kNaN));
    // The flag true excludes zero, false admits it.
    EXPECT_FALSE(IsWholeNonNegative(0, true));
    EXPECT_TRUE(IsWholeNonNegative(0, false));
    EXPECT_TRUE(IsWholeNonNegative(1, true));
    EXPECT_FALSE(IsWholeNonNegative(-1, false));
    EXPECT_FALSE(IsWholeNonNegative(1.5, false));
    // Both ends belong to the range.
    EXPECT_TRUE(IsWholeInRange(12, 1, 12));
    EXPECT_TRUE(IsWholeInRange(1, 1, 12));
    EXPECT_FALSE(IsWholeInRange(13, 1, 12));
    EXPECT_FALSE(IsWholeInRange(0, 1, 12));
    EXPECT_FALSE(IsWholeInRange(6.5, 1, 12));
}

TEST(DigitChar, WritesDigitsUpToHexadecimal) {
    const std::string digits = "0123456789ABCDEF";
    for (int32_t d = 0; d < 16; ++d)
        EXPECT_EQ(DigitChar(d), digits[static_cast<std::size_t>(d)]);
    // A digit outside 0 to 15 gives the character 0, so the result does not reveal a wrong
    // argument.
    EXPECT_EQ(DigitChar(16), '0');
    EXPECT_EQ(DigitChar(-1), '0');
}

} // namespace
